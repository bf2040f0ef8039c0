/*
 * Sends text through the printer and report file devices and compares what arrives in real files,
 * first with the devices alone and then through ReportOutput. ReportOutput picks its device from
 * the session's output device number: 2 is the parallel printer, 3 the serial one, 4 the company's
 * report file and 0 the screen. When a device fails, a message appears on the fake console and
 * waits for a key, so a test types its keys before the report runs. The PDF printer is tested with
 * small shell scripts in place of the PDF program.
 */
#include "report/report_devices.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "report/report_output.hpp"
#include "report_test_support.hpp"
#include "temp_drives.hpp"

namespace arbill {
namespace {

using testing::ReportScreen;
using testing::ReportSession;
using testing::TempDrives;
namespace ses = layout::ses;

// The session is a reference into the segment, so segment must stay declared before it. Members
// are built in the order of their declaration.
class ReportDevices : public ::testing::Test {
 protected:
  std::string home_file(const std::string& name) { return drives.home() + "/" + name; }
  // A file that is not there reads as an empty string, so a comparison with the expected text
  // fails instead of the reading.
  std::string read_home(const std::string& name) {
    std::ifstream in(home_file(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  TempDrives drives;
  ReportSession segment;
  Session& session = segment.session();
  ReportScreen screen;
};

TEST_F(ReportDevices, PrinterFileIsAppendedTo) {
  std::ofstream(home_file("lpt1.txt")) << "earlier\n";
  PrinterFileDevice printer(home_file("lpt1.txt"));
  EXPECT_EQ(printer.send("AB\r\n"), 0);
  EXPECT_EQ(printer.close(), 0);
  // The second send has to open the file again for appending. If it opened the file afresh, only
  // "CD" would be left of the three lines.
  EXPECT_EQ(printer.send("CD\r\n"), 0) << "opens again";
  printer.close();
  EXPECT_EQ(read_home("lpt1.txt"), "earlier\nAB\r\nCD\r\n");
}

TEST_F(ReportDevices, PrinterInAMissingDirectoryIsNotReady) {
  // Making the device does not fail. The missing directory shows at the first send, and for the
  // serial printer already when its status is asked.
  PrinterFileDevice printer(home_file("nowhere/lpt1.txt"));
  EXPECT_NE(printer.send("AB"), 0);
  SerialPrinterDevice serial(home_file("nowhere/com1.txt"), 1200);
  EXPECT_NE(serial.status(), 0);
}

TEST_F(ReportDevices, SerialPrinterReadyWhenItCanBeWritten) {
  SerialPrinterDevice serial(home_file("com1.txt"), 9600);
  EXPECT_EQ(serial.status(), 0);
  EXPECT_EQ(serial.send("AB\r"), 0);
  serial.close();
  EXPECT_EQ(read_home("com1.txt"), "AB\r");
}

TEST_F(ReportDevices, PipeFeedsTheCommand) {
  // The leading bar marks a command, and the rest is left to a shell, which handles the quotes and
  // the redirection. The file may be read only after close has returned, since cat may still be
  // writing before that.
  auto printer = printer_device("|cat >> '" + home_file("piped.txt") + "'");
  EXPECT_EQ(printer->send("AB\r\n"), 0);
  EXPECT_EQ(printer->send("CD\r\n"), 0);
  EXPECT_EQ(printer->close(), 0) << "the command is waited for";
  EXPECT_EQ(read_home("piped.txt"), "AB\r\nCD\r\n");
}

TEST_F(ReportDevices, CommandThatFailsIsNotReady) {
  auto printer = printer_device("|exit 3");
  // Short output may reach the pipe before the command ends; then the close
  // tells.
  int sent = printer->send("AB");
  int closed = printer->close();
  EXPECT_TRUE(sent != 0 || closed != 0);
}

TEST_F(ReportDevices, CommandThatStopsReadingDoesNotEndTheProgram) {
  auto printer = printer_device("|exit 0");
  // The text is 1,048,576 bytes, while a Linux pipe holds 65,536 by default, so the write must
  // meet the closed end. By default the signal for that would end the test program, but here send
  // has to return an error. The close still gives 0, because the command itself ended with 0.
  EXPECT_NE(printer->send(std::string(1 << 20, 'x')), 0) << "more than a pipe holds";
  EXPECT_EQ(printer->close(), 0);
}

TEST_F(ReportDevices, ReportFileOfTheCompanyFollowsEarlierReports) {
  session.set_ses(ses::kOutputDevice, 4);
  // Each round makes a report of its own on the same session, so the second must open the existing
  // file and add to its end.
  for (const char* title : {"First", "Second"}) {
    ReportOutput report(session, screen.ui, "Acme");
    report.open();
    report.put_line(title);
    report.end_report();
  }
  EXPECT_EQ(drives.read('C', "A-ACME01.RPT"), "First\r\nSecond\r\n");
}

TEST_F(ReportDevices, ParallelPrinterOfTheInstallation) {
  // The printer's directory has to exist beforehand, as the device makes the file but not the
  // directory.
  std::filesystem::create_directories(home_file("printer"));
  session.set_ses(ses::kOutputDevice, 2);
  ReportOutput report(session, screen.ui, "Acme");
  report.open();
  report.put_line("AB");
  report.end_report();
  EXPECT_EQ(read_home("printer/lpt1.txt"), "AB\r\n");
}

TEST_F(ReportDevices, SerialPrinterOfTheInstallationMissingGivesTheScreen) {
  session.set_ses(ses::kOutputDevice, 3);  // no printer/ directory in this home
  // One Enter answers each of the three messages. After the third the report goes on with
  // destination 0, the screen, rather than failing.
  screen.console.type("{ENTER}{ENTER}{ENTER}");
  ReportOutput report(session, screen.ui, "Acme");
  report.open();
  EXPECT_EQ(report.destination(), 0);
  EXPECT_EQ(screen.console.messages.size(), 3u);
}

// ---- the PDF printer ----

// A PDF program that keeps what it is given, or one that fails.
class PdfPrinter : public ReportDevices {
 protected:
  PdfPrinter() { std::filesystem::create_directories(home_file("pdf")); }
  // Writes the script and gives back its path. The temporary stream is closed before the script is
  // run, as Linux refuses to execute a file that is still open for writing. Each call replaces the
  // script of the call before, because the path is the same.
  std::string program(const std::string& body) {
    std::string path = home_file("arbill-pdf");
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
  }
  // A script that stores its whole input in the file "stream", which stream() reads back. That
  // file exists only if the program was really started, and some tests rely on this.
  std::string keeping() { return program("cat > '" + home_file("stream") + "'"); }
  print_stream::Job job(const std::string& folder = "pdf") {
    print_stream::Job job;
    job.folder = home_file(folder);
    job.company = "ACME01";
    job.command = 34;
    return job;
  }
  print_stream::Stream stream() {
    std::string problem;
    auto read = print_stream::read_stream(read_home("stream"), problem);
    EXPECT_TRUE(read) << problem;
    return read.value_or(print_stream::Stream{});
  }
};

TEST_F(PdfPrinter, GivesTheProgramTheCharactersAndMarksInOrder) {
  PdfPrinterDevice printer(job(), keeping());
  // Called before anything is sent, because the job record that carries both values must be the
  // first in the stream.
  printer.paginate_as(60, 2);
  EXPECT_EQ(printer.send("Heading\n\r"), 0);
  printer.begin_label();
  // More than goes down the pipe at once.
  std::string lines;
  // The lines come to 113,890 bytes: 17 characters of text and 2 of line end in each of the 5000,
  // and 18,890 digits. That is more than the 65,536 bytes a Linux pipe holds by default, so send
  // has to go on while the program reads.
  for (int n = 0; n < 5000; ++n) lines += "   Customer line " + std::to_string(n) + "\n\r";
  EXPECT_EQ(printer.send(lines), 0);
  print_stream::Form form;
  form.lines = 42;
  printer.begin_form(form);
  EXPECT_EQ(printer.send("Form\n\r"), 0);
  EXPECT_EQ(printer.close(), 0) << "the program is waited for";

  print_stream::Stream read = stream();
  EXPECT_EQ(read.job.folder, home_file("pdf"));
  EXPECT_EQ(read.job.command, 34);
  EXPECT_EQ(read.job.lines_per_page, 60);
  EXPECT_EQ(read.job.line_end_option, 2);
  std::string characters;
  std::vector<std::string> order;
  for (const auto& piece : read.pieces) {
    if (piece.kind == print_stream::Piece::Kind::kCharacters) {
      // A long text may arrive in several pieces, and how it is cut is not fixed. Neighbouring
      // character pieces therefore count once in the order, and their text is joined for the
      // comparison below.
      if (order.empty() || order.back() != "characters") order.push_back("characters");
      characters += piece.characters;
    } else {
      order.push_back(piece.kind == print_stream::Piece::Kind::kLabel ? "label" : "form");
    }
  }
  EXPECT_EQ(order,
            (std::vector<std::string>{"characters", "label", "characters", "form", "characters"}));
  EXPECT_EQ(characters, "Heading\n\r" + lines + "Form\n\r");
}

TEST_F(PdfPrinter, AFolderThatIsNotThereIsNotReady) {
  PdfPrinterDevice printer(job("nowhere"), keeping());
  // The folder is checked before the program is started, so the error comes at the first send.
  // With no program to wait for, close has nothing to report.
  EXPECT_NE(printer.send("AB\r\n"), 0);
  EXPECT_EQ(printer.close(), 0);
  EXPECT_FALSE(std::filesystem::exists(home_file("stream"))) << "no program was started";
}

TEST_F(PdfPrinter, AReportThatPrintsNothingStartsNoProgram) {
  PdfPrinterDevice printer(job(), keeping());
  // The program is started by the first thing printed and not by making the device, so closing an
  // unused one leaves no file behind.
  EXPECT_EQ(printer.close(), 0);
  EXPECT_FALSE(std::filesystem::exists(home_file("stream")));
}

// The files could not be made: the operator is told at the end of the
// report. The control characters of the printer configuration are not
// sent to it.
TEST_F(PdfPrinter, AProgramThatFailsIsNotReadyAtTheEnd) {
  session.set_ses(ses::kControlCount, 2);
  session.set_ses(ses::kControlCharacters, 27);
  session.set_ses(ses::kControlCharacters + 1, 69);
  // Both scripts read all their input, so sending succeeds either way. Only the exit status, seen
  // when the report closes the device, tells them apart.
  for (const char* body : {"cat > /dev/null; exit 3", "exec cat > /dev/null"}) {
    bool fails = std::string(body).find("exit 3") != std::string::npos;
    std::string path = program(body);
    screen.console.type("{ENTER}");
    screen.console.messages.clear();
    // The last argument makes the device in place of the choice by number, so the report gets a
    // PDF printer with this script whatever the session says.
    ReportOutput report(session, screen.ui, "Acme",
                        [&](int) { return std::make_unique<PdfPrinterDevice>(job(), path); });
    report.open();
    report.put_line("AB");
    report.end_report();
    EXPECT_EQ(screen.console.messages, fails ? std::vector<std::string>{"Error: Printer Not Ready"}
                                             : std::vector<std::string>{})
        << body;
  }
  ReportOutput report(session, screen.ui, "Acme",
                      [&](int) { return std::make_unique<PdfPrinterDevice>(job(), keeping()); });
  report.open();
  report.put_line("AB");
  report.end_report();
  ASSERT_EQ(stream().pieces.size(), 1u);
  // The two control characters set above, 27 and 69, would stand ahead of "AB" if they had been
  // sent.
  EXPECT_EQ(stream().pieces[0].characters, "AB\r\n");
}

// Either printer of the installation may be the PDF printer.
TEST(PdfPrinterOfTheInstallation, IsEitherPrinter) {
  for (const char* conf : {"printer_parallel = pdf:pdf\n", "printer_serial = pdf:pdf\n"}) {
    TempDrives drives(std::string("drive A = a kind=2\ndrive C = c kind=2\n") + conf);
    ReportSession segment;
    bool serial = std::string(conf).find("serial") != std::string::npos;
    // The parallel printer is device 2 and the serial one device 3. Making one of them the PDF
    // printer must leave the other an ordinary printer, which lays out no pages itself.
    EXPECT_TRUE(report_device(serial ? 3 : 2, segment.session())->lays_out_pages()) << conf;
    EXPECT_FALSE(report_device(serial ? 2 : 3, segment.session())->lays_out_pages()) << conf;
  }
}

TEST(ReportFileOnAFullDisk, RestOfTheReportOnTheScreen) {
  TempDrives drives("drive A = a kind=2\ndrive C = c kind=2 capacity=2048\n");
  ReportSession segment;
  Session& session = segment.session();
  session.set_ses(ses::kOutputDevice, 4);
  ReportScreen screen;
  screen.console.type("{ENTER}");
  ReportOutput report(session, screen.ui, "Acme");
  report.open();
  // The report is 4,790 bytes: ten lines of 47 and ninety of 48, line ends included. At most 42
  // whole lines, 2,006 bytes, fit into the 2,048, so the disk fills up partway through.
  for (int n = 0; n < 100; ++n)
    report.put_line("Customer line " + std::to_string(n) + std::string(30, '.'));
  report.end_report();
  EXPECT_EQ(screen.console.messages, std::vector<std::string>{"Error: Data Disk is Full"});
  EXPECT_EQ(report.destination(), 0);
  // The change to the screen is also stored in the session, not just in this report.
  EXPECT_EQ(session.ses(ses::kOutputDevice), 0);
  std::string file = drives.read('C', "A-ACME01.RPT");
  EXPECT_LE(file.size(), 2048u);
  EXPECT_EQ(file.substr(0, 16), "Customer line 0.");
  EXPECT_EQ(file.back(), '\n') << "no half line in the file";
  EXPECT_NE(screen.row(22).find("Customer line 99"), std::string::npos);
}

// A report far larger than the write buffers: its large pieces go to the
// file as they are. On a drive with room the file holds every line; on one
// that fills up within the report it holds whole lines up to its capacity,
// and the rest reaches the screen.
TEST(ReportFileOfManyPieces, HoldsEveryLineOrWholeLinesUpToTheCapacity) {
  // The 4000 lines come to 198,890 bytes, about twice the capacity of the small drive. The same
  // report is thus written once in full and once cut off partway.
  struct Case {
    const char* drive;
    bool fills_up;
  } cases[] = {{"drive C = c kind=2\n", false}, {"drive C = c kind=2 capacity=98304\n", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drive);
    TempDrives drives(std::string("drive A = a kind=2\n") + c.drive);
    ReportSession segment;
    Session& session = segment.session();
    session.set_ses(ses::kOutputDevice, 4);
    ReportScreen screen;
    if (c.fills_up) screen.console.type("{ENTER}");
    ReportOutput report(session, screen.ui, "Acme");
    report.open();
    std::string all;
    for (int n = 0; n < 4000; ++n) {
      std::string line = "Customer line " + std::to_string(n) + std::string(30, '.');
      report.put_line(line);
      all += line + "\r\n";
    }
    report.end_report();
    std::string file = drives.read('C', "A-ACME01.RPT");
    if (!c.fills_up) {
      EXPECT_EQ(file, all);
      EXPECT_TRUE(screen.console.messages.empty());
      continue;
    }
    EXPECT_EQ(screen.console.messages, std::vector<std::string>{"Error: Data Disk is Full"});
    EXPECT_LE(file.size(), 98304u);
    // Most of the space has to be used. A file that stopped after the first 65,536 bytes would
    // fail here, even if it held whole lines.
    EXPECT_GT(file.size(), 65536u);
    // What is in the file must be the start of the report, byte for byte. With the line end
    // checked next, this shows that no line was lost, doubled or cut.
    EXPECT_EQ(all.substr(0, file.size()), file);
    EXPECT_EQ(file.back(), '\n') << "no half line in the file";
    EXPECT_NE(screen.row(22).find("Customer line 3999"), std::string::npos);
  }
}

// Blank lines put in one call go to the report file as the same number put
// one by one: their bytes for each line end and blank-line setting, the line
// count, and an END typed among them ending the report at the same line.
TEST(ReportFileBlankLines, ManyAtOnceAsOneByOne) {
  struct Case {
    int cr_lf_option;
    int line_advance;
    int margin;
    int polls_before_end;  // -1: no END
  } cases[] = {{0, 0, 0, -1}, {1, 0, 3, -1}, {2, 1, 0, -1}, {1, 1, 2, -1},
               {1, 0, 0, 4},  {0, 1, 3, 1},  {1, 0, 0, 20}};
  struct Outcome {
    std::string file;
    int line_counter = 0;
    bool stopped = false;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cr_lf_option << " " << c.line_advance << " "
                                      << c.margin << " " << c.polls_before_end);
    // Runs the same short report on drives, a session and a screen of its own, so nothing carries
    // over between the two runs. They differ only in how the seven blank lines are put.
    auto run = [&c](bool at_once) {
      TempDrives drives;
      ReportSession segment;
      Session& session = segment.session();
      session.set_ses(ses::kOutputDevice, 4);
      session.set_ses(ses::kCrLfOption, c.cr_lf_option);
      session.set_ses(ses::kLineAdvance, c.line_advance);
      session.set_ses(ses::kLeftMargin, c.margin);
      ReportScreen screen;
      Outcome outcome;
      {
        ReportOutput report(session, screen.ui, "Acme");
        report.open();
        if (c.polls_before_end >= 0) {
          // Each -1 is a poll that finds no key. The two codes after them are the single key press
          // that ends the report.
          for (int k = 0; k < c.polls_before_end; ++k) screen.console.poll_keys.push_back(-1);
          screen.console.poll_keys.insert(screen.console.poll_keys.end(), {0, 59});  // F1
        }
        try {
          report.put_line("AB");
          if (at_once) {
            report.put_blank_lines(7);
          } else {
            for (int k = 0; k < 7; ++k) report.put_blank_line();
          }
          report.put_line("CD");
          report.put_blank_lines(0);
        } catch (const ReportStopped&) {
          // The stop is caught here so that the line count and the file up to that point can still
          // be compared.
          outcome.stopped = true;
        }
        outcome.line_counter = report.line_counter();
        report.end_report();
      }
      outcome.file = drives.read('C', "A-ACME01.RPT");
      return outcome;
    };
    Outcome one_by_one = run(false), at_once = run(true);
    EXPECT_EQ(at_once.file, one_by_one.file);
    EXPECT_EQ(at_once.line_counter, one_by_one.line_counter);
    EXPECT_EQ(at_once.stopped, one_by_one.stopped);
    // Nine lines are put, "AB", seven blank ones and "CD", with a poll for each. An END after 4
    // polls or after 1 therefore stops the report, while one after 20 is never reached. This also
    // guards against two runs that agree only because neither stopped.
    EXPECT_EQ(one_by_one.stopped, c.polls_before_end >= 0 && c.polls_before_end < 9);
  }
}

}  // namespace
}  // namespace arbill
