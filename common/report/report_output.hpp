// Report output: a report opened on the run's destination (screen, printer or
// the report file), lines composed column by column, pages with headings and
// a footer, the operator's END, FLUSH, STOP and GO keys, and the retries and
// fall-back to the screen when a printer or the data disk fails.
//
// A command opens the report, sets its heading, asks for room before each
// group of lines, composes a line with place / centre / right_align and puts
// it. The operator keys are polled before every line and by poll(); once the
// operator has ended the report, the poll throws ReportStopped, and the
// command goes to its normal end: end_report() prints the termination footer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_devices.hpp"

namespace arbill {

class Session;
class Ui;

// Output device codes of the session record.
namespace report_destination {
constexpr int kScreen = 0;
constexpr int kParallelAlias = 1;  // taken as the parallel printer
constexpr int kParallel = 2;
constexpr int kSerial = 3;
constexpr int kReportFile = 4;
}  // namespace report_destination

// How the operator ended a report.
namespace report_stop {
constexpr int kRunning = 0;
constexpr int kEnded = 1;    // END
constexpr int kFlushed = 2;  // FLUSH: the rest of the queue is dropped too
}  // namespace report_stop

// What the page heading shows besides the company name.
struct ReportHeading {
  std::string title;
  std::string subtitle;      // a second centred line when not empty
  std::string date;          // after "As of "; empty: the session's as-of date
  int page_end_column = 70;  // where "Page n" ends
  int rule_width = 74;       // the line of hyphens under the heading
  bool blank_line = true;    // the blank line after the date line
  std::vector<std::string> column_headings;
  bool show_column_headings = true;  // false on summary pages
};

// Thrown by the key poll once the operator has ended the report.
class ReportStopped : public std::exception {
 public:
  explicit ReportStopped(int stop_state) : stop_state_(stop_state) {}
  int stop_state() const { return stop_state_; }
  const char* what() const noexcept override { return "report ended by the operator"; }

 private:
  int stop_state_;
};

class ReportOutput {
 public:
  // Makes the device of a destination (2, 3 or 4); tests capture with it.
  using DeviceFactory = std::function<std::unique_ptr<ReportDevice>(int destination)>;

  static constexpr int kLineWidth = 72;
  static constexpr double kStartScrollDelay = 0.125;
  static constexpr double kSlowestScrollDelay = 8;
  static constexpr int kScreenAreaTop = 3;  // first row of the scrolling report area

  // The devices of the installation and the session.
  ReportOutput(Session& session, Ui& ui, std::string company_name);
  ReportOutput(Session& session, Ui& ui, std::string company_name, DeviceFactory devices);
  ~ReportOutput();
  ReportOutput(const ReportOutput&) = delete;
  ReportOutput& operator=(const ReportOutput&) = delete;

  // Reads the printer values of the session, checks the serial printer,
  // sends the control characters to a printer, opens the report file and
  // shows the printing keys.
  void open();
  // Ends the report: footer and eject when a heading was printed, then the
  // printer or report file is closed.
  void end_report();
  // Starts another report on the same output (the journal listings print
  // one journal after another): no page printed yet, the footer taken again
  // from the session, and running again after the operator ended the last.
  void restart();

  // The heading Start page prints.
  void set_heading(ReportHeading heading) { heading_ = std::move(heading); }
  ReportHeading& heading() { return heading_; }
  void set_company_name(std::string name) { company_name_ = std::move(name); }

  // The line being composed; put_line() sends it and starts the next empty.
  std::string& line() { return line_; }
  // The text starting at column c (1 = first): the line is padded with
  // blanks or cut to c - 1 characters first.
  void place(int column, std::string_view text);
  // Placed at the column that centres it within the line width.
  void centre(std::string_view text);
  // The text ending at column c.
  void right_align(int column, std::string_view text);
  void put_line();
  void put_line(std::string_view text);  // text at column 1, then put
  void put_blank_line();
  // count blank lines, as many put_blank_line() would put them.
  void put_blank_lines(int count);

  // Starts a new page first when n more lines would pass the last body line.
  void need_room(int lines);
  // Ejects the current page unless at its top, prints the heading, counts the page.
  void start_page();
  void page_eject();

  // A printer that lays out its own pages (the PDF printer) draws the form
  // under the lines that follow, or puts them on the next label of its
  // sheet; any other destination prints the lines alone.
  void begin_form(const print_stream::Form& form);
  void begin_label();

  // The operator keys; long loops call it between records. Throws
  // ReportStopped once the operator has ended the report.
  void poll();

  // Labels print without the left margin (0 for every destination); -1 goes
  // back to the margin of the destination.
  void set_left_margin(int margin) { margin_override_ = margin; }
  // The widest line the report prints (a statement form's 78 characters):
  // on the screen its margin is made narrower, down to none, so that such a
  // line shows whole.
  void set_widest_line(int width) { widest_line_ = width; }
  void set_footer(std::string text) { footer_ = std::move(text); }
  void reset_footer();  // the printer identification line of the session
  // The first row of the scrolling report area on the screen.
  void set_screen_area_top(int row) { screen_area_top_ = row; }
  // The printing keys on the key-label line, again after a command's own
  // dialog used the line between reports.
  void draw_printing_keys();

  int destination() const { return destination_; }
  int left_margin() const;
  int lines_per_page() const { return lines_per_page_; }
  int last_body_line() const { return last_body_line_; }
  int line_counter() const { return line_counter_; }
  int page_number() const { return page_number_; }
  int stop_state() const { return stop_state_; }
  bool stopped() const { return stop_state_ != report_stop::kRunning; }
  const std::string& footer() const { return footer_; }
  double scroll_delay() const { return scroll_delay_; }

 private:
  void load_settings();
  void check_serial_printer();
  void open_report_file();
  void print(const std::string& text);
  void flush_report_file();
  bool send_to_device(std::string_view characters);
  void printing_failed(int status);
  void move_to_screen();
  void close_device();
  void screen_line(const std::string& text);
  void scroll_report_area(int rows);
  void print_heading();
  void print_footer();
  int read_operator_key();
  void show_printing_help();
  void keep_line(std::string_view text);
  void save_kept();
  void view_kept();
  void record_report_outcome() const;
  void wait_while_stopped();
  void end_by_operator(int stop_state);

  Session& session_;
  Ui& ui_;
  std::string company_name_;
  DeviceFactory devices_;
  std::unique_ptr<ReportDevice> device_;
  ReportHeading heading_;

  int destination_ = report_destination::kScreen;
  int printer_margin_ = 0;
  int margin_override_ = -1;
  int lines_per_page_ = 66;
  int last_body_line_ = 66;
  bool form_feed_ = false;
  std::string line_end_ = "\r";
  std::string blank_line_text_;
  bool capitals_ = false;
  std::string control_characters_;
  std::string footer_;
  int line_counter_ = 67;
  int page_number_ = 0;
  double scroll_delay_ = kStartScrollDelay;
  int stop_state_ = report_stop::kRunning;
  int failures_ = 0;
  bool ending_ = false;
  int screen_area_top_ = kScreenAreaTop;
  int widest_line_ = 0;
  std::string line_;

  // What the command printed on the screen, kept for the viewer (the kept
  // report's text), and where the report now printing began in it.
  std::string kept_;
  int kept_lines_ = 0;
  int kept_from_ = 0;
  bool kept_saved_ = true;
  bool mark_page_ = false;
  // The operator asked for the viewer: the rest of the report no longer
  // scrolls by, and the viewer opens at its end.
  bool view_at_end_ = false;

  // Lines for the report file wait here and go to the file in one write:
  // their characters one after another, and for each piece where it ends
  // and where its text lies among them, for the screen should the file not
  // take it. A form feed is no line: the screen gets nothing for it. The
  // characters waiting are sent once they pass kReportFileWrite, so their
  // places fit in 32 bits, and a piece in 16 bytes.
  struct PendingPiece {
    PendingPiece(size_t end_at, size_t begin, size_t size, bool line)
        : end(static_cast<uint32_t>(end_at)),
          text_begin(static_cast<uint32_t>(begin)),
          text_size(static_cast<uint32_t>(size)),
          is_line(line) {}
    uint32_t end;  // one past its last character in pending_characters_
    uint32_t text_begin;
    uint32_t text_size;
    bool is_line;
  };
  void queue_piece(size_t text_begin, size_t text_size, bool is_line);
  void queue_line(std::string_view text);
  void put_at(int at, std::string_view text);
  // The characters themselves, in room that is kept between writes and
  // grows as needed, so that a line costs two copies and no reallocation.
  class PendingCharacters {
   public:
    size_t size() const { return used_; }
    std::string_view view() const { return {bytes_.data(), used_}; }
    void clear() { used_ = 0; }
    void append(size_t count, char c) {
      char* at = room(count);
      if (count > 0) std::memset(at, c, count);
    }
    // A line of the report: what stands before it, its margin of blanks,
    // its text and its line end, in one step. The lead and the line end are
    // a character or two: they are put in as such, not copied as texts.
    void append_line(std::string_view lead, size_t margin, std::string_view text,
                     std::string_view end) {
      char* at = room(lead.size() + margin + text.size() + end.size());
      at = put_short(at, lead);
      if (margin > 0) at = static_cast<char*>(std::memset(at, ' ', margin)) + margin;
      if (!text.empty())
        at = static_cast<char*>(std::memcpy(at, text.data(), text.size())) + text.size();
      put_short(at, end);
    }

   private:
    static char* put_short(char* at, std::string_view text) {
      size_t size = text.size();
      if (size == 0) return at;
      at[0] = text[0];
      if (size == 1) return at + 1;
      at[1] = text[1];
      if (size > 2) std::memcpy(at + 2, text.data() + 2, size - 2);
      return at + size;
    }
    char* room(size_t more) {
      if (used_ + more > bytes_.size()) bytes_.resize(std::max(2 * bytes_.size(), used_ + more));
      char* at = bytes_.data() + used_;
      used_ += more;
      return at;
    }
    std::vector<char> bytes_;
    size_t used_ = 0;
  };
  PendingCharacters pending_characters_;
  std::vector<PendingPiece> pending_;
};

}  // namespace arbill
