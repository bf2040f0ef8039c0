// The places a report's characters go besides the screen: the printer on the
// parallel port (a file appended to, a device, or "|command" piped to), the
// printer on the serial port (a file or a tty set to the baud rate) and the
// report file on the data drive.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "dos_files.hpp"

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

// The device of a printer setting: "|command" pipes, anything else is a path.
std::unique_ptr<ReportDevice> printer_device(const std::string& setting);

// The device the installation and the session name for a destination
// (2 parallel, 3 serial, 4 report file); nullptr for the screen.
std::unique_ptr<ReportDevice> report_device(int destination, const Session& session);

}  // namespace arbill
