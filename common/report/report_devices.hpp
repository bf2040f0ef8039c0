// The places a report's characters go besides the screen: the printer on the
// parallel port (a file appended to, a device, "|command" piped to, or
// "pdf:folder", the PDF printer), the printer on the serial port (a file or
// a tty set to the baud rate, or the PDF printer) and the report file on the
// data drive.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "dos_files.hpp"
#include "report/print_stream.hpp"

namespace arbill {

class Session;

class ReportDevice {
 public:
  virtual ~ReportDevice() = default;
  // Readies the device when the report opens; 0, or the error that keeps it
  // from taking characters.
  virtual int open() { return 0; }
  // The printer status asked before the report starts; 0 = ready.
  virtual int status() { return 0; }
  // Sends the characters; 0 when all of them went, else a status or error
  // number. A device that failed opens itself again on the next send.
  virtual int send(std::string_view characters) = 0;
  virtual int close() = 0;

  // A printer that lays out pages of its own (the PDF printer) is told how
  // the report paginates, and where each form and each label begins; it
  // has no use for the control characters of a printer of paper.
  virtual bool lays_out_pages() const { return false; }
  virtual void paginate_as(int /*lines_per_page*/, int /*line_end_option*/) {}
  virtual void begin_form(const print_stream::Form& /*form*/) {}
  virtual void begin_label() {}
};

// A file appended to, or a printer device. The status codes are the host's
// error numbers.
class PrinterFileDevice : public ReportDevice {
 public:
  explicit PrinterFileDevice(std::string path) : path_(std::move(path)) {}
  ~PrinterFileDevice() override;
  int send(std::string_view characters) override;
  int close() override;

 protected:
  // Opens the path when it is not open yet; 0 or the error number.
  virtual int open_path();
  int fd_ = -1;
  std::string path_;
};

// A serial printer: a tty is set to the baud rate; it is ready when its
// device can be opened and written.
class SerialPrinterDevice : public PrinterFileDevice {
 public:
  SerialPrinterDevice(std::string path, int baud_rate)
      : PrinterFileDevice(std::move(path)), baud_rate_(baud_rate) {}
  int status() override;

 protected:
  int open_path() override;

 private:
  int baud_rate_;
};

// "|command": the report's characters are the command's standard input.
class PrinterPipeDevice : public ReportDevice {
 public:
  explicit PrinterPipeDevice(std::string command) : command_(std::move(command)) {}
  ~PrinterPipeDevice() override;
  int send(std::string_view characters) override;
  int close() override;

 private:
  FILE* pipe_ = nullptr;
  std::string command_;
};

// The report file A-<code>.RPT, opened for appending; DOS error numbers.
class ReportFileDevice : public ReportDevice {
 public:
  explicit ReportFileDevice(std::string dos_name) : dos_name_(std::move(dos_name)) {}
  int open() override;
  int send(std::string_view characters) override;
  int close() override;

 private:
  dos::AppendFile file_;
  std::string dos_name_;
};

// "pdf:folder": the PDF printer. What the report sends, with the marks of
// its forms and labels, waits here and goes in large pieces through a pipe
// to the PDF program (arbill-pdf, beside the program printing), started with
// the first piece; once the report ends and the pipe is closed, the program
// lays out the pages and makes the files in the folder. The folder must be
// there to be written: a report sent to a folder that is not fails as a
// printer that is not ready.
constexpr std::string_view kPdfPrinterPrefix = "pdf:";

class PdfPrinterDevice : public ReportDevice {
 public:
  // The job without its pagination, which the report gives; program is the
  // path of the PDF program.
  PdfPrinterDevice(print_stream::Job job, std::string program)
      : job_(std::move(job)), program_(std::move(program)) {}
  ~PdfPrinterDevice() override;
  int send(std::string_view characters) override;
  int close() override;
  bool lays_out_pages() const override { return true; }
  void paginate_as(int lines_per_page, int line_end_option) override;
  void begin_form(const print_stream::Form& form) override;
  void begin_label() override;

 private:
  void end_characters();
  int pass_on();  // what waits goes down the pipe, the program started first
  int start_program();
  int wait_for_program();

  print_stream::Job job_;
  std::string program_;
  std::string characters_;  // sent since the last record
  std::string records_;     // records not yet down the pipe
  pid_t child_ = -1;
  int pipe_ = -1;
  bool folder_checked_ = false;
};

// The device of a printer setting: "|command" pipes, anything else is a path.
std::unique_ptr<ReportDevice> printer_device(const std::string& setting);

// The device the installation and the session name for a destination
// (2 parallel, 3 serial, 4 report file); nullptr for the screen. Either
// printer may be the PDF printer.
std::unique_ptr<ReportDevice> report_device(int destination, const Session& session);

}  // namespace arbill
