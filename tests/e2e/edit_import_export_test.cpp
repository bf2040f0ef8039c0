// Import and export of G/L accounts, repetitive charges and customers as
// CSV files, on the screen of edit accounts and with `arbill import` and
// `arbill export`: a file with one bad row imports nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "edit_support.hpp"
#include "lock_support.hpp"

namespace arbill::e2e {
namespace {

// The import reads these files and the export must give the same bytes back, so they are kept in
// the export's own form: CRLF line ends, a header row first, records in number order.
const std::string kAccounts = "number,name\r\n1100,Accounts Receivable\r\n4000,Sales\r\n";
// Charge 7 posts to account 4000, which kAccounts holds, so the two files agree when they are
// imported together.
const std::string kCharges = "code,description,account,amount\r\n7,Monthly Service,4000,25.00\r\n";
// The header names 24 columns, and a customer row must have as many fields, empty ones included. A
// column added here needs a field in each of the customer rows below.
const std::string kCustomersHeader =
    "number,name,address1,address2,address3,telephone,finance_charge,billing_type,"
    "minimum_payment,charge_code,category,aged_0,aged_1,aged_2,aged_3,unaged,"
    "finance_charges_ytd,charges_ytd,high_balance,billed_ytd,billed_life,past_due_ytd,"
    "past_due_life,last_transaction\r\n";
// The name is quoted because it holds a comma; unquoted, it would split in two and shift the
// fields after it. Billing type F goes with a minimum payment of 50.00 and an empty charge code.
const std::string kSmith =
    "12,\"Smith Hardware, Inc.\",1 Elm St,,Austin TX,512/555-1234,Y,F,50.00,,RT,100.00,20.00,"
    "0.00,0.00,5.00,1.25,300.00,450.00,3,14,1,2,01/15/1986\r\n";
// The other shape of customer: type P leaves the minimum payment empty and names charge 7 from
// kCharges instead. The last field is empty too, a customer with no last transaction date, so the
// row ends in a comma.
const std::string kJones =
    "20,Jones Dental,9 Oak Ave,,,555-9876,N,P,,7,MD,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0,0,"
    "0,0,\r\n";
// Q is no billing type, and it is the one field of this row the import is expected to complain of;
// the empty fields and zero amounts pass.
const std::string kBadRow =
    "30,Cash Only Co,,,,,Y,Q,,,,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0,0,0,0,\r\n";

// Puts the three files on drive C under the names the screen offers for company ACME01, so a test
// can accept them with Enter alone. Only the customers text varies from test to test.
void put_csv_files(const TestInstallation& installation, const std::string& customers) {
  installation.write_text("disks/c/ACME01GL.CSV", kAccounts);
  installation.write_text("disks/c/ACME01RC.CSV", kCharges);
  installation.write_text("disks/c/ACME01CU.CSV", customers);
}

// The import screen with the file names offered, "OK? Y", and what follows.
const std::string kImportKeys = "6{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{SNAP}{ENTER}";
const std::string kExportKeys = "7{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{SNAP}{ENTER}";

// Keeps the lines of the A-ACME01.X section that begin with "  list ", in the order of the dump.
// rfind with position 0 looks only at the start of the line, so the same words further along do
// not count.
std::vector<std::string> list_lines(const std::string& dump) {
  std::vector<std::string> lines;
  for (const auto& line : dump_section(dump, "A-ACME01.X"))
    if (line.rfind("  list ", 0) == 0) lines.push_back(line);
  return lines;
}

// A round trip: the files are imported, the stored books are checked through a dump, then the
// screen exports them and the results are compared byte for byte with what went in.
TEST(EditImportExport, TheScreenImportsGoodFilesAndTheScreenExportWritesThemBack) {
  TestInstallation installation(menu_conf());
  make_company(installation);
  put_csv_files(installation, kCustomersHeader + kSmith + kJones);
  RunResult run = installation.run(edit_accounts_keys() + kImportKeys + "{F1}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  // The snap is taken by index below, so a run that took none has to stop the test here.
  ASSERT_FALSE(run.snaps.empty());
  const Snap& report = run.snaps[0];
  EXPECT_EQ(report.row(4), centred(" Import Accounts ")) << report.text();
  EXPECT_EQ(report.at(10, 36, 12), "ACME01GL.CSV");
  // The sentence is 58 characters and 60 are compared, so the two blanks also show that nothing
  // follows it. One charge is worded in the singular.
  EXPECT_EQ(report.at(16, 10, 60),
            "Imported 2 G/L accounts, 1 repetitive charge, 2 customers.  ");
  EXPECT_EQ(messages_of(run), std::vector<std::string>{});

  std::string dump = company_dump(installation);
  // The three lists share one run of positions, each starting where the one before ends: two
  // accounts take 1-2, the charge 3, the customers 4-5.
  EXPECT_EQ(list_lines(dump),
            (std::vector<std::string>{"  list 0 G/L accounts: positions 1-2, keys 1100 4000",
                                      "  list 1 repetitive charges: positions 3-3, keys 7",
                                      "  list 2 customers: positions 4-5, keys 12 20"}));
  std::vector<std::string> customers = dump_section(dump, "A-ACME01.CL");
  ASSERT_GE(customers.size(), 13u) << dump;
  EXPECT_EQ(customers[3], "    name \"Smith Hardware, Inc.\"");
  // Amounts are stored in cents and not in the order of the CSV columns: 100.00 and 20.00 come
  // first as 10000 and 2000, while unaged, 5.00, stands before the year's figures in the file but
  // last here, as 500.
  EXPECT_EQ(customers[11], "    amounts 10000 2000 0 0 125 30000 45000 0 0 500");

  // Exported again, the files read as they were written; the two files
  // still there hold an export's header rows, and are written over once
  // the operator agrees.
  std::filesystem::remove(installation.drive_dir('C') + "/ACME01GL.CSV");
  // The same installation is used again, so this export reads the books the import has just
  // filled. The first snap catches the question, and Y is typed only after it.
  run = installation.run(edit_accounts_keys() + "7{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{SNAP}" +
                         "Y{ENTER}{SNAP}{ENTER}{F1}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  ASSERT_GE(run.snaps.size(), 2u);
  // Only the two files still on the drive are named; the accounts file was removed above and needs
  // no agreement. The N at the end is there before the test types its answer.
  EXPECT_EQ(run.snaps[0].at(16, 10, 62),
            "Replace the earlier export ACME01RC.CSV, ACME01CU.CSV? (Y/N) N")
      << run.snaps[0].text();
  EXPECT_EQ(run.snaps[1].at(16, 10, 64),
            "Exported 2 G/L accounts, 1 repetitive charge, 2 customers.      ")
      << run.snaps[1].text();
  // The accounts file was made anew and the other two written over, and all three must equal the
  // text imported. That covers the line ends, the two decimals, the quotes round the one name with
  // a comma, and the empty fields.
  EXPECT_EQ(installation.read_text("disks/c/ACME01GL.CSV"), kAccounts);
  EXPECT_EQ(installation.read_text("disks/c/ACME01RC.CSV"), kCharges);
  EXPECT_EQ(installation.read_text("disks/c/ACME01CU.CSV"), kCustomersHeader + kSmith + kJones);
}

// The bad row stands between two good ones, and the accounts and charges files are good
// throughout, so anything stored from a row or file read before or after it would show up as a
// change.
TEST(EditImportExport, AFileWithOneBadRowImportsNothingAndSaysWhere) {
  TestInstallation installation(menu_conf());
  make_company(installation);
  put_csv_files(installation, kCustomersHeader + kSmith + kBadRow + kJones);
  // Taken after the company is made and before the import runs, so the comparison at the end
  // covers just what the import does.
  std::map<std::string, std::string> before = company_files(installation);
  RunResult run = installation.run(edit_accounts_keys() + kImportKeys + "{F1}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(messages_of(run), std::vector<std::string>{"Nothing Imported"}) << all_snaps(run);
  const Snap& shown = run.snaps[0];
  EXPECT_EQ(shown.at(16, 2, 52), "Nothing was imported. The files have these problems:");
  EXPECT_EQ(shown.at(17, 4, 61),
            "ACME01CU.CSV line 3, field billing_type: must be A, F, P or V");
  // An empty row after the first problem shows that the good rows and the empty fields of the bad
  // row raised none of their own.
  EXPECT_EQ(shown.row(18), "");
  EXPECT_EQ(company_files(installation), before);
}

// A problem longer than a row goes on over the rows after it, indented,
// nothing of it cut at the edge of the screen.
TEST(EditImportExport, AProblemLongerThanARowIsShownWhole) {
  // An accounts header over a customer row makes the import quote the whole header it wanted,
  // which is far longer than a screen row.
  TestInstallation installation(menu_conf());
  make_company(installation);
  put_csv_files(installation, "number,name\r\n" + kSmith);
  RunResult run = installation.run(edit_accounts_keys() + kImportKeys + "{F1}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  const Snap& shown = run.snaps[0];
  // The message quotes the header without its line end, so the CRLF is cut off the constant before
  // the comparison.
  std::string header = kCustomersHeader.substr(0, kCustomersHeader.find_last_not_of("\r\n") + 1);
  const std::string lead = "ACME01CU.CSV line 1: the header row must be";
  EXPECT_EQ(shown.row(17), "    " + lead) << shown.text();
  // The header is 260 characters. After an indent of six a row of 80 has room for 74, so at least
  // four rows are needed, and rows 18 to 22 give five.
  std::string rest;
  int row = 18;
  // The loop stops at the first row without the six blanks of a continuation. The counter is
  // declared outside it because the row it stops at is checked afterwards.
  for (; row < 23 && shown.row(row).rfind("      ", 0) == 0; ++row) {
    EXPECT_LE(shown.row(row).size(), 80u);
    // The pieces are joined with nothing between them, so a character dropped, repeated or added
    // where the text was broken makes the result differ from the header.
    rest += shown.row(row).substr(6);
  }
  EXPECT_EQ(rest, header) << shown.text();
  EXPECT_EQ(shown.row(row), "") << "nothing after it";
}

// With no file on the drive the screen gives a message instead of a count of zeros. With one file
// there, the import goes ahead and the two missing ones count as 0.
TEST(EditImportExport, MissingFilesAreLeftOutAndNoneAtAllIsSaid) {
  TestInstallation installation(menu_conf());
  make_company(installation);
  RunResult run = installation.run(edit_accounts_keys() + kImportKeys + "{F1}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  EXPECT_EQ(messages_of(run), std::vector<std::string>{"No Import Files"});
  // Only the accounts file is added, to the same company, which the first run left without
  // accounts.
  installation.write_text("disks/c/ACME01GL.CSV", kAccounts);
  run = installation.run(edit_accounts_keys() + kImportKeys + "{F1}");
  EXPECT_EQ(run.snaps[0].at(16, 10, 59),
            "Imported 2 G/L accounts, 0 repetitive charges, 0 customers.")
      << run.snaps[0].text();
}

TEST(EditImportExport, TheCommandLineImportChecksEveryRowFirst) {
  TestInstallation installation(menu_conf());
  make_company(installation);
  // These files lie outside the drive folder and under names of the test's own: the command takes
  // a path for each file, where the screen offers names made from the company code.
  installation.write_text("gl.csv", kAccounts);
  installation.write_text("rc.csv", kCharges);
  installation.write_text("bad.csv", kCustomersHeader + kSmith + kBadRow + kJones);
  installation.write_text("good.csv", kCustomersHeader + kSmith + kJones);
  std::string drive = installation.drive_dir('C');
  std::map<std::string, std::string> before = company_files(installation);

  ToolResult bad = run_tool(installation, {"import", "--drive-dir", drive, "--code", "acme01",
                                           "--customers", installation.path("bad.csv"),
                                           "--accounts", installation.path("gl.csv"), "--charges",
                                           installation.path("rc.csv")});
  // The exit statuses this test pins down: 3 for bad rows, 4 for a locked company, 0 for success,
  // 1 for a command that names no file, and 2 for a company that does not exist.
  EXPECT_EQ(bad.status, 3);
  // The text is compared whole, so the good accounts and charges files must add no line. The file
  // is named by the path given on the command line, not by its bare name as on the screen.
  EXPECT_EQ(bad.errors, installation.path("bad.csv") +
                            " line 3, field billing_type: must be A, F, P or V\n"
                            "arbill import: nothing imported\n");
  EXPECT_EQ(company_files(installation), before);

  // A company a live session holds is left alone, and so is one whose lock
  // its ended session left behind.
  std::vector<std::string> accounts_import = {"import",
                                              "--drive-dir",
                                              drive,
                                              "--code",
                                              "ACME01",
                                              "--accounts",
                                              installation.path("gl.csv")};
  {
    // Both halves of this block expect status 4 and differ in the message: while the session lives
    // the company is in use, and after die() the lock is still there but is reported as left by an
    // ended session.
    CompanyHeldElsewhere session(drive, "ACME01");
    ToolResult locked = run_tool(installation, accounts_import);
    EXPECT_EQ(locked.status, 4);
    EXPECT_EQ(locked.errors,
              "arbill import: company ACME01 is in use (a session or a tool holds it); nothing "
              "imported\n");
    session.die();
    ToolResult ended = run_tool(installation, accounts_import);
    EXPECT_EQ(ended.status, 4);
    EXPECT_EQ(ended.errors,
              "arbill import: company ACME01 is locked by a session that has ended "
              "(A-ACME01.LOK in " +
                  drive +
                  "); clear it with GO at the locked screen, or remove the file; "
                  "nothing imported\n");
  }
  // Does by hand what the message above tells the operator to do. With the lock still there, the
  // good import below would be refused as the last one was.
  std::filesystem::remove(drive + "/A-ACME01.LOK");
  EXPECT_EQ(company_files(installation), before);

  // The same accounts and charges files as in the refused import, now beside a customers file
  // without the bad row. The options come in another order than before.
  ToolResult good = run_tool(installation, {"import", "--drive-dir", drive, "--code", "ACME01",
                                            "--accounts", installation.path("gl.csv"), "--charges",
                                            installation.path("rc.csv"), "--customers",
                                            installation.path("good.csv")});
  EXPECT_EQ(good.status, 0) << good.errors;
  EXPECT_EQ(good.out, "imported 2 G/L accounts, 1 repetitive charge, 2 customers into ACME01\n");
  EXPECT_EQ(list_lines(company_dump(installation)).size(), 3u);

  // Only customers are asked for, so the output speaks of customers alone, and the file must match
  // the text imported.
  ToolResult exported = run_tool(installation, {"export", "--drive-dir", drive, "--code", "ACME01",
                                                "--customers", installation.path("out.csv")});
  EXPECT_EQ(exported.status, 0) << exported.errors;
  EXPECT_EQ(exported.out, "exported 2 customers to " + installation.path("out.csv") + "\n");
  EXPECT_EQ(installation.read_text("out.csv"), kCustomersHeader + kSmith + kJones);

  // An import given a drive and a company but no file to read is a usage error, not an import of
  // nothing.
  ToolResult usage = run_tool(installation, {"import", "--drive-dir", drive, "--code", "ACME01"});
  EXPECT_EQ(usage.status, 1);
  ToolResult missing = run_tool(installation, {"export", "--drive-dir", drive, "--code", "NONE01",
                                               "--accounts", installation.path("x.csv")});
  EXPECT_EQ(missing.status, 2);
}

// The screen export writes no company or program file, nothing that is not
// an earlier export, and no earlier export the operator does not agree to
// replace: nothing at all is written then.
TEST(EditImportExport, TheScreenExportWritesOnlyNewFilesAndEarlierExports) {
  struct Case {
    const char* name;
    const char* customers_file;  // typed over ACME01CU.CSV
    const char* answer;          // keys after "OK?"
    const char* message;         // "" when the question is asked instead
  } cases[] = {
      {"the customer file", "A-ACME01.CL", "", "Company or Program File Name: A-ACME01.CL"},
      {"another company's journal", "A-OTHER1.J", "", "Company or Program File Name: A-OTHER1.J"},
      {"a general-accounting file", "G-GENACC.S", "", "Company or Program File Name: G-GENACC.S"},
      {"the lock", "A-ACME01.LOK", "", "Company or Program File Name: A-ACME01.LOK"},
      {"the report file", "A-ACME01.RPT", "", "Company or Program File Name: A-ACME01.RPT"},
      {"an end-of-period work file", "ARACME01.CL", "",
       "Company or Program File Name: ARACME01.CL"},
      {"the system configuration", "02SYCNF.TXM", "", "Company or Program File Name: 02SYCNF.TXM"},
      {"the screen configuration", "99CPCNF.TXM", "", "Company or Program File Name: 99CPCNF.TXM"},
      {"a program", "02POSTS.EXE", "", "Company or Program File Name: 02POSTS.EXE"},
      {"a file of the operator's", "NOTES.TXT", "", "File Is Not an Earlier Export: NOTES.TXT"},
      {"an earlier export, not replaced", "OLD.CSV", "N{ENTER}", ""},
  };
  // Each case has its own installation, so a file made or changed by one cannot decide the outcome
  // of the next.
  for (const auto& c : cases) {
    TestInstallation installation(menu_conf());
    make_company(installation);
    installation.write_text("disks/c/NOTES.TXT", "my own notes\r\n");
    installation.write_text("disks/c/OLD.CSV", kAccounts);
    std::map<std::string, std::string> before = company_files(installation);
    // The G/L and charge files left out, the customers file typed over.
    RunResult run = installation.run(edit_accounts_keys() + "7{ENTER} {ENTER} {ENTER}" +
                                     c.customers_file + "{ENTER}{ENTER}" + c.answer + "{SNAP}");
    ASSERT_FALSE(run.snaps.empty()) << c.name;
    // An empty message marks the case where the replace question comes up and is answered N. No
    // error is expected there, and only the files are checked.
    if (*c.message) {
      EXPECT_EQ(message_of(run.snaps[0]),
                std::string("Error: ") + c.message + " - Nothing Exported")
          << c.name << run.snaps[0].text();
    }
    EXPECT_EQ(company_files(installation), before) << c.name;
    EXPECT_EQ(installation.read_text("disks/c/NOTES.TXT"), "my own notes\r\n") << c.name;
    EXPECT_EQ(installation.read_text("disks/c/OLD.CSV"), kAccounts) << c.name;
    std::string target = c.customers_file;
    // A name that no file had before, such as A-OTHER1.J, must still have none. Names already
    // present are left out: company files, the two files written above and the configuration
    // files, which the installation may hold itself.
    if (before.count(target) == 0 && target != "NOTES.TXT" && target != "OLD.CSV" &&
        target.find(".TXM") == std::string::npos) {
      EXPECT_FALSE(installation.exists("disks/c/" + target)) << c.name << ": a file was made";
    }
  }
}

// The files of one export are written as a set: an error while the second
// is written leaves none of them.
TEST(EditImportExport, TheScreenExportWritesItsFilesAllOrNone) {
  TestInstallation installation(menu_conf());
  make_company(installation);
  std::map<std::string, std::string> before = company_files(installation);
  // The fault setting makes the second write fail with error 5, at a point where the first file
  // has already been dealt with.
  RunResult run = installation.run(edit_accounts_keys() + "7{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}",
                                   false, {"ARBILL_FAULT=02EDIT write 2 5"});
  EXPECT_NE(all_snaps(run).find("Terminal error 5 at line"), std::string::npos) << all_snaps(run);
  // The first file is checked as well as the second: had it been put under its own name as soon as
  // it was written, it would still be here.
  for (const char* file : {"ACME01GL.CSV", "ACME01RC.CSV", "ACME01CU.CSV"})
    EXPECT_FALSE(installation.exists(std::string("disks/c/") + file)) << file;
  EXPECT_EQ(company_files(installation), before);
}

// On the command line too; the files an export was stopped writing are
// hidden beside their names, and go with the next export into the folder,
// which leaves other programs' hidden files alone.
TEST(EditImportExport, TheCommandLineExportWritesItsFilesAllOrNone) {
  TestInstallation installation(menu_conf());
  make_company(installation);
  // A hidden file that is not the export's, in the folder the export cleans. It has to outlive the
  // failed, the killed and the finished run.
  installation.write_text("out/.~lock.gl.csv#", "a spreadsheet's lock");
  std::vector<std::string> args = {"export",
                                   "--drive-dir",
                                   installation.drive_dir('C'),
                                   "--code",
                                   "ACME01",
                                   "--accounts",
                                   installation.path("out/gl.csv"),
                                   "--customers",
                                   installation.path("out/cu.csv")};
  // Lists the names that begin with a dot. A directory is read in no fixed order, so the checks
  // below compare either a list of one name or just the size.
  auto hidden_in_out = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(installation.path("out")))
      if (entry.path().filename().string()[0] == '.') names.push_back(entry.path().filename());
    return names;
  };
  // The write fails but the program goes on running, so it can remove its own unfinished files
  // before it ends.
  ToolResult failed = run_tool(installation, args, {"ARBILL_FAULT=export write 2 5"});
  EXPECT_EQ(failed.status, 4);
  EXPECT_NE(failed.errors.find("the files cannot be written in " + installation.path("out") +
                               ": error 5; nothing exported"),
            std::string::npos)
      << failed.errors;
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(hidden_in_out(), std::vector<std::string>{".~lock.gl.csv#"});

  // Killed outright, the program cannot clean up. The status is 128 plus signal 9, that is 137,
  // and three hidden files remain: the spreadsheet's lock and the two unfinished ones.
  ToolResult killed = run_tool(installation, args, {"ARBILL_FAULT=export write 2 kill"});
  EXPECT_EQ(killed.status, 128 + 9);
  EXPECT_EQ(hidden_in_out().size(), 3u) << "the two files beside their names";
  for (const char* file : {"out/gl.csv", "out/cu.csv"}) EXPECT_FALSE(installation.exists(file));

  // The company's lock the stopped export left is removed, as its message says.
  std::filesystem::remove(installation.path("disks/c/A-ACME01.LOK"));
  // The same command without the fault. It needs no --replace, since the stopped runs left nothing
  // under the final names.
  ToolResult done = run_tool(installation, args);
  EXPECT_EQ(done.status, 0) << done.errors;
  EXPECT_TRUE(installation.exists("out/gl.csv"));
  EXPECT_TRUE(installation.exists("out/cu.csv"));
  EXPECT_EQ(hidden_in_out(), std::vector<std::string>{".~lock.gl.csv#"});
}

// On the command line the same rule holds for every file named, a name
// reached through a link included; --replace is the operator's agreement.
TEST(EditImportExport, TheCommandLineExportWritesOnlyNewFilesAndEarlierExports) {
  TestInstallation installation(menu_conf());
  make_company(installation);
  put_csv_files(installation, kCustomersHeader + kSmith + kJones);
  // Only the accounts are imported, which is enough: the exports below ask for nothing else, and a
  // good one must equal kAccounts.
  ASSERT_EQ(
      run_tool(installation, {"import", "--drive-dir", installation.drive_dir('C'), "--code",
                              "ACME01", "--accounts", installation.path("disks/c/ACME01GL.CSV")})
          .status,
      0);
  std::string drive = installation.drive_dir('C');
  installation.write_text("notes.txt", "my own notes\n");
  ::symlink((drive + "/A-ACME01.CL").c_str(), installation.path("innocent.csv").c_str());
  // An earlier export, and two more names that lead to it.
  installation.write_text("earlier.csv", kAccounts);
  ::symlink(installation.path("earlier.csv").c_str(), installation.path("linked.csv").c_str());
  ::link(installation.path("earlier.csv").c_str(), installation.path("second.csv").c_str());
  // Exports the accounts to one path, without --replace unless the caller asks for it, so both
  // sides of the rule go through the same command.
  auto export_to = [&](const std::string& path, bool replace = false) {
    std::vector<std::string> args = {"export", "--drive-dir", drive, "--code",
                                     "ACME01", "--accounts",  path};
    if (replace) args.push_back("--replace");
    return run_tool(installation, args);
  };
  std::map<std::string, std::string> before = company_files(installation);
  // The reason is the part of the message between the command's name and "; nothing exported",
  // which the loop puts round it.
  struct Refusal {
    std::string path;
    std::string why;
  } refusals[] = {
      {drive + "/A-ACME01.CL",
       drive + "/A-ACME01.CL is named as a company or program file (A-ACME01.CL)"},
      {drive + "/A-NEWCO1.S",
       drive + "/A-NEWCO1.S is named as a company or program file (A-NEWCO1.S)"},
      {installation.path("disks/a/02SYCNF.TXM"),
       installation.path("disks/a/02SYCNF.TXM") +
           " is named as a company or program file (02SYCNF.TXM)"},
      {installation.path("innocent.csv"),
       installation.path("innocent.csv") + " is named as a company or program file (A-ACME01.CL)"},
      {installation.path("notes.txt"),
       installation.path("notes.txt") + " exists and was not written by an export"},
      {installation.path("linked.csv"),
       installation.path("linked.csv") +
           " is not a plain file (a link, or a second name of another file)"},
      {installation.path("second.csv"),
       installation.path("second.csv") +
           " is not a plain file (a link, or a second name of another file)"},
      {installation.path("gl..csv"),
       installation.path("gl..csv") + ": a file name holding \"..\" or \"\\\" cannot be written"},
  };
  for (const auto& refusal : refusals) {
    // Every refusal is tried with --replace, which shows that the operator's agreement lifts none
    // of them. innocent.csv is refused for the name its link leads to, A-ACME01.CL.
    ToolResult result = export_to(refusal.path, true);
    EXPECT_EQ(result.status, 1) << refusal.path;
    EXPECT_EQ(result.errors, "arbill export: " + refusal.why + "; nothing exported\n");
  }
  EXPECT_EQ(company_files(installation), before);
  EXPECT_EQ(installation.read_text("notes.txt"), "my own notes\n");
  // linked.csv and second.csv both lead to this file, so a write through either name would have
  // changed it.
  EXPECT_EQ(installation.read_text("earlier.csv"), kAccounts);
  EXPECT_FALSE(installation.exists("disks/c/A-NEWCO1.S"));
  EXPECT_FALSE(installation.exists("gl..csv"));

  // A new name needs no agreement. The second export to it is refused, because the file is now an
  // earlier export, and the third passes with --replace.
  ToolResult made = export_to(installation.path("gl.csv"));
  EXPECT_EQ(made.status, 0) << made.errors;
  EXPECT_EQ(installation.read_text("gl.csv"), kAccounts);
  ToolResult again = export_to(installation.path("gl.csv"));
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.errors, "arbill export: " + installation.path("gl.csv") +
                              " holds an earlier export: give --replace to write over it\n");
  EXPECT_EQ(export_to(installation.path("gl.csv"), true).status, 0);
  EXPECT_EQ(installation.read_text("gl.csv"), kAccounts);

  // Accounts and charges sent to one path would overwrite each other, so the command is refused
  // and not even the first is written.
  ToolResult twice = run_tool(
      installation, {"export", "--drive-dir", drive, "--code", "ACME01", "--accounts",
                     installation.path("two.csv"), "--charges", installation.path("two.csv")});
  EXPECT_EQ(twice.status, 1);
  EXPECT_FALSE(installation.exists("two.csv"));
}

// The files of an export into two folders go in as one company write over
// both. Stopped dead at each of its renames, the export leaves either
// folder's files as before or, once its write was decided, as a set that
// the next export or backup into either folder finishes: both files in
// place, the earlier export replaced keeping its permissions, and nothing
// of the write left but each folder's identity.
TEST(EditImportExport, AnExportCutOffIsFinishedByTheNextExportOrBackupIntoAFolder) {
  // Folder one holds an earlier export, a bare header with mode 0600, and folder two has no
  // customers file. The write therefore has one file to replace and one to make.
  auto arrange = [](const TestInstallation& installation) {
    make_company(installation);
    put_csv_files(installation, kCustomersHeader + kSmith + kJones);
    std::vector<std::string> args = {"import",
                                     "--drive-dir",
                                     installation.drive_dir('C'),
                                     "--code",
                                     "ACME01",
                                     "--accounts",
                                     installation.path("disks/c/ACME01GL.CSV"),
                                     "--charges",
                                     installation.path("disks/c/ACME01RC.CSV"),
                                     "--customers",
                                     installation.path("disks/c/ACME01CU.CSV")};
    ToolResult imported = run_tool(installation, args);
    // A fatal assertion leaves only the lambda, not the test that called it, and can be used here
    // because the lambda returns nothing.
    ASSERT_EQ(imported.status, 0) << imported.errors;
    std::filesystem::create_directories(installation.path("one"));
    std::filesystem::create_directories(installation.path("two"));
    installation.write_text("one/gl.csv", "number,name\n");
    ::chmod(installation.path("one/gl.csv").c_str(), 0600);
  };
  auto export_args = [](const TestInstallation& installation) {
    return std::vector<std::string>{"export",
                                    "--drive-dir",
                                    installation.drive_dir('C'),
                                    "--code",
                                    "ACME01",
                                    "--accounts",
                                    installation.path("one/gl.csv"),
                                    "--customers",
                                    installation.path("two/cu.csv"),
                                    "--replace"};
  };
  // The renames of a clean run, and the one that decides.
  TestInstallation clean(menu_conf());
  // An undisturbed run comes first. Its files are the pattern for a finished export, and its trace
  // tells how many renames there are to stop at.
  arrange(clean);
  ToolResult done =
      run_tool(clean, export_args(clean), {"ARBILL_FAULT_TRACE=" + clean.path("trace.txt")});
  ASSERT_EQ(done.status, 0) << done.errors;
  std::string accounts = clean.read_text("one/gl.csv"), customers = clean.read_text("two/cu.csv");
  // When the mark is read, deciding takes the count of renames so far. With two renames, the mark
  // and three more, deciding is 2 and renames 5: a kill at 3, 4 or 5 must be finished later, one
  // at 1 or 2 must not.
  int renames = 0, deciding = 0;
  std::istringstream trace(clean.read_text("trace.txt"));
  for (std::string line; std::getline(trace, line);) {
    if (line.rfind("export step rename ", 0) == 0) ++renames;
    if (line == "export mark decided") deciding = renames;
  }
  // There must be renames on both sides of the decision, or the loop below would pass without
  // trying one of its two outcomes.
  ASSERT_GT(renames, deciding);
  ASSERT_GT(deciding, 0);

  auto hidden_in = [](const TestInstallation& installation, const char* folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(installation.path(folder)))
      if (entry.path().filename().string()[0] == '.') names.push_back(entry.path().filename());
    return names;
  };
  // Counts from 1, as the fault setting does. A fresh installation is arranged each time because
  // the kill leaves the folders half way.
  for (int rename = 1; rename <= renames; ++rename) {
    SCOPED_TRACE("killed at rename " + std::to_string(rename));
    TestInstallation installation(menu_conf());
    arrange(installation);
    std::string kill = "ARBILL_FAULT=export rename " + std::to_string(rename) + " kill";
    // Status 137 proves that the kill took place; a run that ended normally would leave nothing to
    // recover.
    ASSERT_EQ(run_tool(installation, export_args(installation), {kill}).status, 128 + 9);
    // The lock the stopped export left is removed, as its message says.
    std::filesystem::remove(installation.path("disks/c/A-ACME01.LOK"));
    // A backup into the first folder, an export into the second: one of
    // them next, the other after it.
    auto next_into = [&](const char* folder) {
      // Neither command writes gl.csv or cu.csv itself: the backup makes an archive and the export
      // a charges file. If those two turn up complete, they come from finishing the write that was
      // cut off.
      std::vector<std::string> args =
          std::string(folder) == "one"
              ? std::vector<std::string>{"backup",
                                         "--code",
                                         "ACME01",
                                         "--drive-dir",
                                         installation.drive_dir('C'),
                                         "--to",
                                         installation.path("one/acme01.tar.gz")}
              : std::vector<std::string>{
                    "export", "--drive-dir", installation.drive_dir('C'),    "--code",
                    "ACME01", "--charges",   installation.path("two/rc.csv")};
      ToolResult next = run_tool(installation, args);
      EXPECT_EQ(next.status, 0) << folder << ": " << next.errors;
    };
    // Odd renames are followed first by the backup into one, even ones by the export into two, so
    // the finishing is tried from either folder and by either command.
    const char* first = rename % 2 == 1 ? "one" : "two";
    next_into(first);
    // Both folders are checked after only one of the next commands has run: working in one folder
    // must finish the other as well.
    if (rename > deciding) {
      EXPECT_EQ(installation.read_text("one/gl.csv"), accounts);
      EXPECT_EQ(installation.read_text("two/cu.csv"), customers);
      struct stat info {};
      ASSERT_EQ(::stat(installation.path("one/gl.csv").c_str(), &info), 0);
      // The mask drops the file type bits and leaves the permissions. 0600 was set on the old
      // file, so the new one must have taken it over.
      EXPECT_EQ(info.st_mode & 0777, 0600u) << "the permissions of the earlier export";
    } else {
      // Before the decision the old header-only file stands as it was, and the customers file,
      // which had no earlier version, must not appear.
      EXPECT_EQ(installation.read_text("one/gl.csv"), "number,name\n");
      EXPECT_FALSE(installation.exists("two/cu.csv"));
    }
    // What a write not decided left in a folder goes with the next into it.
    next_into(std::string(first) == "one" ? "two" : "one");
    // Checked only once both folders have had a command run into them, since an undecided write's
    // leftovers go with the next write into their own folder.
    for (const char* folder : {"one", "two"})
      for (const std::string& name : hidden_in(installation, folder))
        EXPECT_EQ(name, ".~DISK") << folder;
  }
}

}  // namespace
}  // namespace arbill::e2e
