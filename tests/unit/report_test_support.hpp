// What the report layer's tests share: a session segment laid out as the
// supervisor and the queue runner lay it out, a screen whose console notes
// every message shown while it waits for a key, and a printer that keeps
// what it was sent and fails when told to.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fake_console.hpp"
#include "report/report_output.hpp"
#include "scratch_segment.hpp"
#include "session.hpp"
#include "session_block.hpp"

namespace arbill::testing {

// A fresh segment of a plain installation with the link record and the
// session record, filled with the printer values of a plain printer.
class ReportSession {
 public:
  ReportSession() {
    map_scratch_segment(segment_, "arbill-report");
    session_ = std::make_unique<Session>(segment_);
    lay_out();
  }
  Session& session() { return *session_; }

  void set_printer_id(const std::string& text) {
    session_->set_ses(layout::ses::kPrinterIdLength, static_cast<int>(text.size()));
    session_->set_ses_text(layout::ses::kPrinterId, text, 70);
  }

 private:
  void lay_out() {
    using namespace layout;
    Session& s = *session_;
    lay_out_session_block(s, Installation{});
    s.allocate_record(kLinkRecordSize);
    s.allocate_record(ses::kSize);

    s.set_ses_text(ses::kCompanyCode, "ACME01", 6);
    s.set_ses_text(ses::kAsOfDate, "12/31/89", 8);
    s.set_ses_text(ses::kTodayDate, "01/02/90", 8);
    s.set_ses(ses::kDataDrive, 'C');
    s.set_ses(ses::kOutputDevice, 2);
    s.set_ses(ses::kPrinterType, 2);
    s.set_ses(ses::kLinesPerPage, 66);
    s.set_ses(ses::kPrinterValue2, 6);
    s.set_ses(ses::kCrLfOption, 1);
    s.set_ses(ses::kTopOfForm, 1);
    s.set_ses_word(ses::kBaudRate, 1200);
  }

  Segment segment_;
  std::unique_ptr<Session> session_;
};

// A console that notes the message row and row 23 each time a key is read,
// so a test sees what the screen said while it waited.
class MessageConsole : public FakeConsole {
 public:
  explicit MessageConsole(ScreenBuffer& screen, int width) : screen_(screen), width_(width) {}
  int read_char() override {
    std::string row = screen_.row_bytes(24, width_);
    if (row.find("Error:") != std::string::npos) messages.push_back(trimmed(row));
    rows_23.push_back(screen_.row_bytes(23, width_));
    return FakeConsole::read_char();
  }
  std::vector<std::string> messages;  // message lines shown while waiting
  std::vector<std::string> rows_23;   // row 23 at every key read

 private:
  static std::string trimmed(const std::string& row) {
    size_t first = row.find_first_not_of(' ');
    size_t last = row.find_last_not_of(' ');
    return first == std::string::npos ? "" : row.substr(first, last - first + 1);
  }
  ScreenBuffer& screen_;
  int width_;
};

struct ReportScreen {
  explicit ReportScreen(int width = 80)
      : console(screen, width), ui(screen, console, settings(width)) {}
  static ScreenSettings settings(int width) {
    ScreenSettings s;
    s.width = width;
    return s;
  }
  std::string row(int r) { return screen.row_bytes(r, ui.width()); }
  MemoryScreen screen;
  MessageConsole console;
  Ui ui;
};

// What a captured printer was sent and how it is to fail.
struct CapturedPrinter {
  std::string sent;
  int send_failures = 0;    // the next sends that fail
  int send_status = 5;      // the status they fail with
  int status_failures = 0;  // the next status checks that say "not ready"
  int close_error = 0;
  // When not negative, the characters the printer takes in all: a send
  // that would go beyond fails with send_status (a data disk filling up).
  long room = -1;
  int sends = 0;  // sends taken
  int opens = 0;
  int closes = 0;
  std::vector<int> destinations;  // asked for by the report layer
};

class CapturingDevice : public ReportDevice {
 public:
  explicit CapturingDevice(CapturedPrinter& printer) : printer_(printer) {}
  int open() override {
    ++printer_.opens;
    return 0;
  }
  int status() override {
    if (printer_.status_failures > 0) {
      --printer_.status_failures;
      return printer_.send_status;
    }
    return 0;
  }
  int send(std::string_view characters) override {
    if (printer_.send_failures > 0) {
      --printer_.send_failures;
      return printer_.send_status;
    }
    if (printer_.room >= 0 &&
        static_cast<long>(printer_.sent.size() + characters.size()) > printer_.room)
      return printer_.send_status;
    printer_.sent += characters;
    ++printer_.sends;
    return 0;
  }
  int close() override {
    ++printer_.closes;
    return printer_.close_error;
  }

 private:
  CapturedPrinter& printer_;
};

inline ReportOutput::DeviceFactory capture_into(CapturedPrinter& printer) {
  return [&printer](int destination) {
    printer.destinations.push_back(destination);
    return std::make_unique<CapturingDevice>(printer);
  };
}

// The lines of printer output with CR LF line ends.
inline std::vector<std::string> printed_lines(const std::string& sent) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = sent.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(sent.substr(start, at - start));
  if (start < sent.size()) lines.push_back(sent.substr(start));
  return lines;
}

}  // namespace arbill::testing
