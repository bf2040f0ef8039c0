#include "report/report_output.hpp"

#include <algorithm>
#include <cstring>

#include "codec.hpp"
#include "dos_files.hpp"
#include "outcome.hpp"
#include "report/kept_report.hpp"
#include "report/report_viewer.hpp"
#include "session.hpp"
#include "ui.hpp"

namespace arbill {

namespace {

namespace ses = layout::ses;

// Messages of the report layer.
constexpr std::string_view kPrinterNotReady = "Printer Not Ready";
constexpr std::string_view kStatusPrefix = ", Status=";
constexpr std::string_view kReportFileFull = "Data Disk is Full";
constexpr std::string_view kReportFileNotClosed = "Data Disk Is Full";
constexpr std::string_view kReportFileNotPlain = "Report File Is Not a Plain File";
constexpr std::string_view kTerminatedFooter = " ** TERMINATED BY OPERATOR **";
constexpr std::string_view kStoppedNotice = "==>STOPPED<==";

// The printing key set, drawn by the report layer itself.
const std::vector<KeyLabel> kPrintingKeys = {
    {6, "1: END "}, {26, "2: FLUSH "}, {46, "3: STOP "}, {66, "4: GO "}};

constexpr int kKeyEnd = 1;
constexpr int kKeyFlush = 2;
constexpr int kKeyStop = 3;
constexpr int kKeyGo = 4;

constexpr int kFailuresBeforeScreen = 4;
constexpr int kMaxControlCharacters = 5;
constexpr int kSmallestPage = 11;
constexpr int kLargestPage = 199;
constexpr int kScreenMargin80 = 4;
constexpr int kScreenLineEnd = 79;  // screen lines are padded to this many columns
constexpr int kStoppedRow = 23;
constexpr int kFooterEndColumn = 70;
constexpr char kFormFeed = 12;
// The report file is written in pieces of about this size, not line by line.
constexpr size_t kReportFileWrite = 64 * 1024;
// The screen pause was counted in empty loop turns: scroll delay × speed
// calibration × 2.5 turns; a turn is taken as a millisecond.
constexpr double kLoopTurnsPerUnit = 2.5;
constexpr double kSecondsPerLoopTurn = 0.001;

bool on_printer(int destination) {
  return destination == report_destination::kParallel || destination == report_destination::kSerial;
}

void fit(std::string& line, int length) {
  line.resize(static_cast<size_t>(std::max(0, length)), ' ');
}

}  // namespace

ReportOutput::ReportOutput(Session& session, Ui& ui, std::string company_name)
    : ReportOutput(session, ui, std::move(company_name), nullptr) {}

ReportOutput::ReportOutput(Session& session, Ui& ui, std::string company_name,
                           DeviceFactory devices)
    : session_(session),
      ui_(ui),
      company_name_(std::move(company_name)),
      devices_(std::move(devices)) {
  if (!devices_) {
    devices_ = [&session](int destination) { return report_device(destination, session); };
  }
  load_settings();
}

// A command that ends through the terminal-error path still leaves in the
// report file what it printed; a file that does not take it is not asked
// again, as nobody is there to be told.
ReportOutput::~ReportOutput() {
  if (device_ && destination_ == report_destination::kReportFile && !pending_.empty())
    device_->send(pending_characters_.view());
  close_device();
  if (!kept_saved_) save_kept();
}

// ---- opening and ending ----

void ReportOutput::load_settings() {
  int device = session_.ses(ses::kOutputDevice);
  if (device == report_destination::kParallelAlias) device = report_destination::kParallel;
  if (device < report_destination::kScreen || device > report_destination::kReportFile)
    device = report_destination::kScreen;
  destination_ = device;
  printer_margin_ = session_.ses(ses::kLeftMargin);
  lines_per_page_ = std::clamp(session_.ses(ses::kLinesPerPage), kSmallestPage, kLargestPage);
  last_body_line_ = lines_per_page_ - session_.ses(ses::kPrinterValue2);
  form_feed_ = session_.ses(ses::kTopOfForm) == 1;
  line_end_ = print_stream::line_end_characters(session_.ses(ses::kCrLfOption));
  blank_line_text_ = session_.ses(ses::kLineAdvance) == 1 ? " " : "";
  capitals_ = session_.ses(ses::kUpperCase) == 1;
  control_characters_.clear();
  int count = std::min(session_.ses(ses::kControlCount), kMaxControlCharacters);
  for (int i = 0; i < count; ++i)
    control_characters_.push_back(static_cast<char>(session_.ses(ses::kControlCharacters + i)));
  reset_footer();
  line_counter_ = lines_per_page_ + 1;  // so that the first page ejects nothing
  page_number_ = 0;
}

void ReportOutput::reset_footer() {
  int length = std::min(session_.ses(ses::kPrinterIdLength), 70);
  footer_ = session_.ses_text(ses::kPrinterId, length);
}

void ReportOutput::open() {
  flush_report_file();
  close_device();
  load_settings();
  scroll_delay_ = kStartScrollDelay;
  stop_state_ = report_stop::kRunning;
  failures_ = 0;
  line_.clear();
  kept_from_ = kept_lines_;
  view_at_end_ = false;
  draw_printing_keys();
  if (destination_ != report_destination::kScreen) {
    device_ = devices_(destination_);
    if (!device_) destination_ = report_destination::kScreen;
  }
  bool lays_out_pages = device_ && device_->lays_out_pages();
  if (lays_out_pages) device_->paginate_as(lines_per_page_, session_.ses(ses::kCrLfOption));
  if (destination_ == report_destination::kSerial) check_serial_printer();
  if (destination_ == report_destination::kReportFile) open_report_file();
  // The control characters are a paper printer's; the PDF printer has no
  // use for them.
  if (on_printer(destination_) && !control_characters_.empty() && !lays_out_pages)
    send_to_device(control_characters_);
  failures_ = 0;
}

void ReportOutput::begin_form(const print_stream::Form& form) {
  if (device_ && on_printer(destination_)) device_->begin_form(form);
}

void ReportOutput::begin_label() {
  if (device_ && on_printer(destination_)) device_->begin_label();
}

// The columns are those of an 80-column screen; a 40-column screen shows the
// four labels at half the columns, so that none runs off the row.
void ReportOutput::draw_printing_keys() {
  std::vector<KeyLabel> labels = kPrintingKeys;
  if (ui_.width() < 80)
    for (auto& label : labels) label.column /= 2;
  ui_.key_labels(labels);
}

void ReportOutput::check_serial_printer() {
  for (int failures = 1; device_->status() != 0; ++failures) {
    if (failures >= kFailuresBeforeScreen) {
      move_to_screen();
      return;
    }
    ui_.message(kPrinterNotReady);
    draw_printing_keys();
  }
}

// A report file that is a link or no file of its own is not followed: the
// report goes to the screen.
void ReportOutput::open_report_file() {
  int error = device_->open();
  if (error == 0) return;
  ui_.message(error == dos::kNotAPlainFile ? kReportFileNotPlain : kReportFileFull);
  draw_printing_keys();
  move_to_screen();
}

void ReportOutput::end_report() {
  // A line the operator's END cut short is not printed.
  line_.clear();
  ending_ = true;
  if (page_number_ > 0) print_footer();
  flush_report_file();
  ending_ = false;
  if (device_ && device_->close() != 0) {
    if (destination_ == report_destination::kReportFile) {
      device_.reset();
      destination_ = report_destination::kScreen;
      ui_.message(kReportFileNotClosed);
      draw_printing_keys();
    } else if (on_printer(destination_)) {
      // A printer command that failed, or the PDF printer whose files could
      // not be made: the operator is told, not left to think it printed.
      ui_.message(kPrinterNotReady);
      draw_printing_keys();
    }
  }
  record_report_outcome();
  if (kept_lines_ > kept_from_) {
    save_kept();
    if (view_at_end_ || ui_.console().person_reading()) view_kept();
  }
  kept_from_ = kept_lines_;
  view_at_end_ = false;
}

// "Accounts Receivable Ledger: 12 pages on the screen".
void ReportOutput::record_report_outcome() const {
  std::string title = trim(heading_.title);
  if (page_number_ == 0 || title.empty()) return;
  std::string text = title + ": " + counted(page_number_, "page", "pages");
  switch (destination_) {
    case report_destination::kScreen:
      text += " on the screen";
      break;
    case report_destination::kReportFile:
      text += " to " + session_.company_file(".RPT").substr(2);
      break;
    default:
      text += " to the printer";
      break;
  }
  if (stop_state_ != report_stop::kRunning) text += ", ended by the operator";
  record_outcome(text);
}

// ---- the report kept from the screen ----

void ReportOutput::keep_line(std::string_view text) {
  if (mark_page_) kept_ += kKeptPageMark;
  mark_page_ = false;
  kept_ += text;
  kept_ += '\n';
  ++kept_lines_;
  kept_saved_ = false;
}

// A report that cannot be kept is still printed; the viewer then shows
// what was kept before.
void ReportOutput::save_kept() {
  save_kept_report(kept_);
  kept_saved_ = true;
}

void ReportOutput::view_kept() {
  KeptReport report = parse_kept_report(kept_);
  view_report(ui_, report, kept_from_);
}

void ReportOutput::restart() {
  // The operator's END ended the report before; the next one runs.
  stop_state_ = report_stop::kRunning;
  kept_from_ = kept_lines_;
  line_counter_ = lines_per_page_ + 1;
  page_number_ = 0;
  line_.clear();
  reset_footer();
}

void ReportOutput::close_device() {
  if (device_) device_->close();
}

// ---- composing a line ----

void ReportOutput::place(int column, std::string_view text) { put_at(column - 1, text); }

void ReportOutput::centre(std::string_view text) {
  int length = static_cast<int>(text.size());
  // The integer part, as the column of a text wider than the line is below 1.
  int offset = kLineWidth - length;
  int column = (offset >= 0 ? offset / 2 : -((-offset + 1) / 2)) + 1;
  place(column, text);
}

void ReportOutput::right_align(int column, std::string_view text) {
  put_at(column - static_cast<int>(text.size()), text);
}

// The line padded with blanks or cut to at characters (none below 0), then
// the text: the line is made its new length in one step (cut, or grown with
// blanks) and the text copied over its end.
void ReportOutput::put_at(int at, std::string_view text) {
  size_t start = static_cast<size_t>(std::max(0, at));
  size_t end = start + text.size();
  line_.resize(end, ' ');
  if (!text.empty()) std::memcpy(line_.data() + start, text.data(), text.size());
}

int ReportOutput::left_margin() const {
  if (margin_override_ >= 0) return margin_override_;
  if (destination_ == report_destination::kScreen) {
    if (ui_.width() != 80) return 0;
    return std::clamp(kScreenLineEnd - widest_line_, 0, kScreenMargin80);
  }
  return printer_margin_;
}

// ---- putting lines ----

// The line is printed from where it was composed, which keeps its room for
// the next one.
void ReportOutput::put_line() {
  if (!ending_) poll();
  ++line_counter_;
  if (capitals_)
    std::transform(line_.begin(), line_.end(), line_.begin(), [](char c) {
      return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
  if (line_.empty()) failures_ = 0;
  print(line_);
  line_.clear();
}

void ReportOutput::put_line(std::string_view text) {
  line_ = text;
  put_line();
}

void ReportOutput::put_blank_line() {
  line_.clear();
  put_line();
}

// The steps of put_line() for an empty line, each line polled and counted
// as it is put.
void ReportOutput::put_blank_lines(int count) {
  line_.clear();
  for (int i = 0; i < count; ++i) {
    if (!ending_) poll();
    ++line_counter_;
    failures_ = 0;
    print(line_);
  }
}

void ReportOutput::print(const std::string& text) {
  if (destination_ == report_destination::kReportFile) {
    queue_line(text);
    return;
  }
  if (destination_ != report_destination::kScreen) {
    std::string characters = text.empty() ? blank_line_text_ + line_end_
                                          : std::string(left_margin(), ' ') + text + line_end_;
    if (send_to_device(characters)) return;
  }
  screen_line(text);
}

// A line for the report file: a blank line is its lead alone, any other
// line stands after the margin.
void ReportOutput::queue_line(std::string_view text) {
  std::string_view lead = blank_line_text_;
  size_t margin = 0;
  if (!text.empty()) {
    lead = {};
    margin = static_cast<size_t>(left_margin());
  }
  size_t text_begin = pending_characters_.size() + lead.size() + margin;
  pending_characters_.append_line(lead, margin, text, line_end_);
  queue_piece(text_begin, text.size(), true);
}

void ReportOutput::queue_piece(size_t text_begin, size_t text_size, bool is_line) {
  pending_.emplace_back(pending_characters_.size(), text_begin, text_size, is_line);
  if (pending_characters_.size() >= kReportFileWrite) flush_report_file();
}

// The waiting lines go to the file in one write. When the file does not
// take them all, they are sent again one by one, so that the file keeps
// every line it has room for and the rest reaches the screen, as if each
// had been sent on its own.
void ReportOutput::flush_report_file() {
  if (pending_.empty()) return;
  if (destination_ == report_destination::kReportFile &&
      device_->send(pending_characters_.view()) == 0) {
    // The buffers keep their room for the next piece of the report.
    pending_characters_.clear();
    pending_.clear();
    return;
  }
  std::vector<PendingPiece> pending;
  pending.swap(pending_);
  PendingCharacters characters;
  std::swap(characters, pending_characters_);
  std::string_view all = characters.view();
  size_t begin = 0;
  for (const auto& piece : pending) {
    bool sent = send_to_device(all.substr(begin, piece.end - begin));
    if (!sent && piece.is_line)
      screen_line(std::string(all.substr(piece.text_begin, piece.text_size)));
    begin = piece.end;
  }
}

// Sends to the printer or report file, retrying after a failure; false when
// the output has moved to the screen instead.
bool ReportOutput::send_to_device(std::string_view characters) {
  while (destination_ != report_destination::kScreen) {
    int status = device_->send(characters);
    if (status == 0) return true;
    printing_failed(status);
  }
  return false;
}

void ReportOutput::printing_failed(int status) {
  if (++failures_ >= kFailuresBeforeScreen) {
    move_to_screen();
    return;
  }
  if (destination_ == report_destination::kReportFile) {
    // A full data disk does not empty itself: the rest goes to the screen.
    ui_.message(kReportFileFull);
    move_to_screen();
  } else if (destination_ == report_destination::kSerial) {
    ui_.message(std::string(kPrinterNotReady) + std::string(kStatusPrefix) +
                std::to_string(status));
  } else {
    ui_.message(kPrinterNotReady);
  }
  draw_printing_keys();
}

// Later commands of the queue print on the screen as well.
void ReportOutput::move_to_screen() {
  close_device();
  device_.reset();
  destination_ = report_destination::kScreen;
  session_.set_ses(ses::kOutputDevice, report_destination::kScreen);
}

// ---- the screen ----

void ReportOutput::screen_line(const std::string& text) {
  keep_line(text);
  if (view_at_end_) return;
  bool narrow = ui_.width() == 40;
  int rows = narrow ? 2 : 1;
  if (!text.empty()) {
    std::string shown = std::string(left_margin(), ' ') + text;
    fit(shown, kScreenLineEnd);
    int saved_row = ui_.row(), saved_column = ui_.column();
    ui_.print_at(ui_.message_row() - rows, 0, shown, Colour::kLabel);
    ui_.locate(saved_row, saved_column);
  }
  scroll_report_area(rows);
  ui_.console().show();
  int speed = session_.word(session_.header() + layout::header::kSpeed);
  double seconds = scroll_delay_ * speed * kLoopTurnsPerUnit * kSecondsPerLoopTurn;
  if (seconds > 0) ui_.console().pause(seconds);
}

void ReportOutput::scroll_report_area(int rows) {
  ScreenBuffer& screen = ui_.screen();
  int bottom = ui_.message_row() - 1;
  int top = std::clamp(screen_area_top_, 0, bottom);
  int width = ui_.width();
  for (int r = top; r <= bottom; ++r) {
    int from = r + rows;
    for (int c = 0; c < width; ++c) {
      if (from <= bottom)
        screen.set(r, c, screen.character(from, c), screen.attribute(from, c));
      else
        screen.set(r, c, ' ', 7);
    }
  }
}

// ---- pages ----

void ReportOutput::need_room(int lines) {
  if (line_counter_ + lines > last_body_line_) start_page();
}

void ReportOutput::start_page() {
  page_eject();
  ++page_number_;
  mark_page_ = true;
  print_heading();
}

void ReportOutput::page_eject() {
  if (line_counter_ > lines_per_page_) line_counter_ -= lines_per_page_;
  if (line_counter_ == 1) return;
  if (form_feed_ && destination_ == report_destination::kReportFile) {
    pending_characters_.append(1, kFormFeed);
    queue_piece(pending_characters_.size(), 0, false);
  } else if (form_feed_ && destination_ != report_destination::kScreen) {
    send_to_device(std::string(1, kFormFeed));
  } else {
    while (line_counter_ <= lines_per_page_) put_blank_line();
  }
  line_counter_ = 1;
}

void ReportOutput::print_heading() {
  centre(company_name_);
  put_line();
  centre(heading_.title);
  put_line();
  if (!heading_.subtitle.empty()) {
    centre(heading_.subtitle);
    put_line();
  }
  std::string date = heading_.date.empty() ? session_.ses_text(ses::kAsOfDate, 8) : heading_.date;
  place(1, "As of " + date);
  right_align(heading_.page_end_column, "Page " + std::to_string(page_number_));
  put_line();
  if (heading_.blank_line) put_blank_line();
  if (heading_.show_column_headings)
    for (const auto& heading : heading_.column_headings) put_line(heading);
  put_line(std::string(static_cast<size_t>(std::max(0, heading_.rule_width)), '-'));
}

// The footer stands on line (page length - 3) of the last page. A report
// already beyond that line only runs out its page.
void ReportOutput::print_footer() {
  int page_length = lines_per_page_;
  if (destination_ != report_destination::kScreen && footer_.empty()) {
    page_eject();
    return;
  }
  // On the screen only a few blank lines scroll before the footer.
  if (destination_ == report_destination::kScreen) line_counter_ = page_length - 8;
  if (line_counter_ > page_length) line_counter_ -= page_length;
  int footer_line = page_length - 3;
  if (line_counter_ > footer_line) {
    while (line_counter_ <= page_length) put_blank_line();
    return;
  }
  while (line_counter_ < footer_line) put_blank_line();
  place(kFooterEndColumn + 2 - static_cast<int>(footer_.size()) - 1, footer_);
  put_line();
  page_eject();
}

// ---- the operator keys ----

void ReportOutput::poll() {
  if (stop_state_ != report_stop::kRunning) throw ReportStopped(stop_state_);
  int key = read_operator_key();
  if (key < 0) return;  // nothing typed: as it was
  if (key == Ui::kFunctionKeyBase + kKeyEnd) {
    end_by_operator(report_stop::kEnded);
  } else if (key == Ui::kFunctionKeyBase + kKeyFlush) {
    end_by_operator(report_stop::kFlushed);
  } else if (key == Ui::kFunctionKeyBase + kKeyStop) {
    wait_while_stopped();
  } else if (key == '>') {
    scroll_delay_ /= 2;
  } else if (key == '<') {
    scroll_delay_ = std::min(scroll_delay_ * 2, kSlowestScrollDelay);
  } else if (key == Ui::kFunctionKeyBase + extra_key::kView &&
             destination_ == report_destination::kScreen) {
    view_at_end_ = true;
  } else if (key == Ui::kFunctionKeyBase + extra_key::kHelp) {
    show_printing_help();
  }
  if (stop_state_ != report_stop::kRunning) throw ReportStopped(stop_state_);
}

// A whole key when one waits, else -1; function keys as 1000 + their number.
int ReportOutput::read_operator_key() {
  Console& console = ui_.console();
  int c = console.poll_char();
  if (c < 0) return -1;
  if (c != ui_.settings().extended_key) return c;
  int second = console.poll_char();
  if (second < 0) second = console.read_char();
  return ui_.whole_key(c, second);
}

// The keys of a report while it prints, beside those of the label line.
void ReportOutput::show_printing_help() {
  ScreenHelp saved = ui_.screen_help();
  ScreenHelp help = saved;
  help.keys = {{"< >", "print slower, faster (on the screen)"}};
  if (destination_ == report_destination::kScreen)
    help.keys.push_back({ui_.key_label(extra_key::kView) + " VIEW",
                         "prints the rest at once, then shows the whole report in the viewer"});
  ui_.set_screen_help(std::move(help));
  ui_.show_help();
  ui_.set_screen_help(std::move(saved));
}

void ReportOutput::wait_while_stopped() {
  int saved_row = ui_.row(), saved_column = ui_.column();
  int column = ui_.width() - 15;
  ui_.print_at(kStoppedRow, column, kStoppedNotice, Colour::kInverse);
  ui_.console().show();
  for (;;) {
    int key = ui_.read_key();
    if (key == Ui::kFunctionKeyBase + kKeyGo) break;
    if (key == Ui::kFunctionKeyBase + kKeyEnd) {
      end_by_operator(report_stop::kEnded);
      break;
    }
    if (key == Ui::kFunctionKeyBase + kKeyFlush) {
      end_by_operator(report_stop::kFlushed);
      break;
    }
  }
  ui_.locate(kStoppedRow, column);
  ui_.clear_characters(static_cast<int>(kStoppedNotice.size()));
  ui_.colour(Colour::kNormal);
  ui_.locate(saved_row, saved_column);
}

void ReportOutput::end_by_operator(int stop_state) {
  stop_state_ = stop_state;
  footer_ = kTerminatedFooter;
  // FLUSH: the queue ends after this command.
  if (stop_state == report_stop::kFlushed) session_.set_ses(ses::kQueue + 1, 0);
}

}  // namespace arbill
