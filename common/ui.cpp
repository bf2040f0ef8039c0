/*
 * Draws text, colours, key labels and messages into a screen buffer and reads keys from a console.
 * Printed text passes through put_char into the buffer with the current attribute; row_ and
 * column_ run ahead of the buffer's cursor until sync_cursor copies them over. Keys come back
 * through read_char, which ends a pending notice, and read_key, which joins extended keys and
 * answers the help key itself. Key labels, notices and errors share the message row, so their
 * methods put the cursor back afterwards. An Overlay holds screen, cursor, colour and context
 * while another screen lies on top.
 */
#include "ui.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cp437.hpp"
#include "session.hpp"

namespace arbill {

namespace {
// Halves go up for negative values too: 2.5 gives 3 and -0.5 gives 0, where std::round would give
// -1.
int round_half_up(double value) { return static_cast<int>(std::floor(value + 0.5)); }
constexpr int kCommandLabelEndGap = 2;  // the command label ends two columns before the edge
}  // namespace

// Copies the settings once, so a later change in the session does not reach a Ui already built. A
// width other than 40 becomes 80, and a message row outside the buffer, or row 0, becomes 24.
ScreenSettings screen_settings(const Session& session) {
  using namespace layout;
  ScreenSettings s;
  s.width = session.sys(sys::kScreenWidth) == 40 ? 40 : 80;
  s.message_row = session.sys(sys::kMessageRow);
  if (s.message_row <= 0 || s.message_row >= ScreenBuffer::kRows) s.message_row = 24;
  s.label = session.sys(sys::kLabelColour);
  s.heading = session.sys(sys::kHeadingColour);
  s.data = session.sys(sys::kDataColour);
  s.paper = session.sys(sys::kPaperColour);
  s.inverse = session.sys(sys::kInverseColour);
  s.key_name = session.key_name();
  s.key_prefix = session.key_prefix();
  s.extended_key = session.sys(sys::kExtendedKey);
  s.function_key_offset = session.sys(sys::kFunctionKeyOffset);
  // The record count is tested first, so the diagnostic setting is read only when at least three
  // records are there.
  s.diagnostic = session.record_count() >= 3 && session.ses(ses::kDiagnostic) != 0;
  return s;
}

std::string company_on_drive(const Session& session) {
  return "(" + std::string(1, session.data_drive()) + ") " + session.company_code();
}

std::string company_line(const Session& session) {
  return "Company Code: " + company_on_drive(session);
}

// Runs of blanks count as one. With width 5, "aa bbb cccccc" gives "aa", "bbb", "ccccc", "c": the
// second word would need 2 + 1 + 3 = 6 columns, and the last is cut after five.
std::vector<std::string> wrap_words(std::string_view text, int width) {
  std::vector<std::string> lines;
  // With a width of 0 the cutting loop below would take nothing off the word and never end.
  if (width <= 0) return lines;
  std::string line;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(i, end - i);
    i = end;
    while (word.size() > static_cast<size_t>(width)) {
      // The line begun so far goes out before the pieces of the long word, or the words would
      // change order. The rest of the long word starts a new line that later words can join.
      if (!line.empty()) lines.push_back(std::move(line));
      line.clear();
      lines.emplace_back(word.substr(0, static_cast<size_t>(width)));
      word.remove_prefix(static_cast<size_t>(width));
    }
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > static_cast<size_t>(width)) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

// Carries on from the buffer's own cursor. Screen and console are kept by reference and must
// outlive the Ui.
Ui::Ui(ScreenBuffer& screen, Console& console, ScreenSettings settings)
    : screen_(screen), console_(console), settings_(std::move(settings)) {
  row_ = screen_.cursor_row();
  column_ = screen_.cursor_column();
  colour(Colour::kLabel);
}

// ---- positioning and clearing ----

void Ui::locate(int row, int column) {
  row_ = row;
  column_ = column;
  sync_cursor();
}

void Ui::sync_cursor() { screen_.set_cursor(row_, column_); }

// Blanks get attribute 7, not the current colour, and the cursor stays where it is.
void Ui::clear_line() {
  for (int c = column_; c < width(); ++c) screen_.set(row_, c, ' ', 7);
}

void Ui::clear_rows(int count) {
  for (int r = row_; r < row_ + count && r < ScreenBuffer::kRows; ++r)
    for (int c = 0; c < width(); ++c) screen_.set(r, c, ' ', 7);
}

void Ui::locate_clear_line(int row, int column) {
  locate(row, column);
  clear_line();
}

// The message row itself is left alone. From a row at or below it nothing is cleared, but the
// cursor still moves there.
void Ui::clear_from(int row) {
  locate(row, 0);
  clear_rows(message_row() - row);
}

void Ui::clear_screen() {
  locate(0, 0);
  clear_rows(message_row() + 1);
  // A new screen: the help names no field of the one before.
  forget_field();
  // The row saved under a notice belongs to the old screen; with the flag still set, the next key
  // would write it onto the new one.
  transient_ = false;
}

void Ui::clear_characters(int count) {
  for (int c = column_; c < column_ + count && c < width(); ++c) screen_.set(row_, c, ' ', 7);
}

// ---- text ----

void Ui::put_char(uint8_t c) {
  if (row_ >= ScreenBuffer::kRows) return;
  screen_.set(row_, column_, c, attribute_);
  // Text past the right edge goes on in the next row. On the last row of the buffer it starts
  // again at column 0 of that same row, as nothing scrolls.
  if (++column_ >= width()) {
    column_ = 0;
    if (row_ < ScreenBuffer::kRows - 1) ++row_;
  }
}

void Ui::print(std::string_view text) {
  for (char c : text) put_char(static_cast<uint8_t>(c));
  sync_cursor();
}

void Ui::print_line(std::string_view text) {
  print(text);
  locate(row_ + 1, 0);
}

void Ui::print_at(int row, int column, std::string_view text) {
  locate(row, column);
  print(text);
}

void Ui::print_at(int row, int column, std::string_view text, Colour role) {
  colour(role);
  print_at(row, column, text);
}

void Ui::lines_at(int row, int column, std::initializer_list<std::string_view> lines) {
  for (auto line : lines) print_at(row++, column, line);
}

void Ui::lines_at(int row, int column, const std::vector<std::string>& lines) {
  for (const auto& line : lines) print_at(row++, column, line);
}

// On 80 columns a text of 22 characters gives 40 - 11 - 0.5 = 28.5, which rounds up to column 29.
// A text wider than the screen starts at column 0.
int Ui::centred_column(int length) const {
  int column = round_half_up(centre() - length / 2.0 - 0.5);
  return column < 0 ? 0 : column;
}

void Ui::centre(std::string_view text) {
  // Kept because printing can wrap into the next row, and the cursor must end one row below the
  // starting one.
  int row = row_;
  print_at(row, centred_column(static_cast<int>(text.size())), text);
  locate(row + 1, 0);
}

void Ui::centre_at(int row, std::string_view text) {
  locate(row, 0);
  centre(text);
}

void Ui::centre_at(int row, std::string_view text, Colour role) {
  colour(role);
  centre_at(row, text);
}

// Bit 7 is blink, bits 4 to 6 the background and bits 0 to 3 the foreground. Foreground 17 on
// background 7 gives 0x80 + 0x70 + 1 = 0xF1.
uint8_t Ui::make_attribute(int foreground, int background) const {
  int blink = foreground >= 16 ? 0x80 : 0;
  return static_cast<uint8_t>(blink | ((background & 7) << 4) | (foreground & 15));
}

// Label, heading and data also record their foreground; inverse and alert do not. That is how
// kNormal finds its way back to the last of those three after a highlighted text.
void Ui::colour(Colour role) {
  const ScreenSettings& s = settings_;
  switch (role) {
    case Colour::kLabel:
      current_foreground_ = s.label;
      attribute_ = make_attribute(s.label, s.paper);
      break;
    case Colour::kHeading:
      current_foreground_ = s.heading;
      attribute_ = make_attribute(s.heading, s.paper);
      break;
    case Colour::kData:
      current_foreground_ = s.data;
      attribute_ = make_attribute(s.data, s.paper);
      break;
    case Colour::kInverse: attribute_ = make_attribute(s.paper, s.inverse); break;
    case Colour::kAlert: attribute_ = make_attribute(s.paper + 16, s.inverse); break;
    case Colour::kNormal: attribute_ = make_attribute(current_foreground_, s.paper); break;
  }
}

void Ui::frame(int top, int left, int bottom, int right) {
  colour(Colour::kLabel);
  // The columns strictly between the two sides: 10 to 20 leaves 9. Sides that touch or cross give
  // 0 instead of a negative length.
  int inside = std::max(0, right - left - 1);
  std::string line(static_cast<size_t>(inside), box::kHorizontal);
  print_at(top, left, std::string(1, box::kTopLeft) + line + box::kTopRight);
  std::string middle = std::string(1, box::kVertical) +
                       std::string(static_cast<size_t>(inside), ' ') + box::kVertical;
  for (int row = top + 1; row < bottom; ++row) print_at(row, left, middle);
  print_at(bottom, left, std::string(1, box::kBottomLeft) + line + box::kBottomRight);
}

void Ui::set_colour(int foreground, int background) {
  attribute_ = make_attribute(foreground, background);
}

void Ui::beep() { console_.bell(); }

void Ui::cursor(bool on) { screen_.set_cursor_visible(on); }

// ---- keys ----

int Ui::read_char() {
  sync_cursor();
  int c = console_.read_char();
  // One character is enough to end a notice, even the first half of an extended key.
  if (transient_) end_transient();
  return c;
}

// With the default settings (0 and 58), the pair 0, 59 gives 1001 and 0, 68 gives 1010; 0, 72 is
// outside the ten function keys and gives 2072.
int Ui::whole_key(int first, int second) const {
  if (first != settings_.extended_key) return first;
  int number = second - settings_.function_key_offset;
  if (number >= 1 && number <= 10) return kFunctionKeyBase + number;
  return kExtendedKeyBase + second;
}

// The help key never reaches the caller: it shows the help and the loop waits for another key.
int Ui::read_key() {
  for (;;) {
    int c = read_char();
    int key = c == settings_.extended_key ? whole_key(c, read_char()) : c;
    if (key != kFunctionKeyBase + extra_key::kHelp) return key;
    show_help();
  }
}

std::string Ui::key_label(int function_key) const {
  return settings_.key_prefix + std::to_string(function_key);
}

void Ui::key_labels(int set) {
  custom_labels_ = false;
  label_set_ = set;
  switch (set) {
    case label_set::kEndFlush: labels_ = {{23, "1: END "}, {46, "3: FLUSH "}}; break;
    case label_set::kEndStopGo: labels_ = {{6, "1: END "}, {34, "3: STOP "}, {64, "4: GO "}}; break;
    default: labels_.clear(); break;
  }
  redraw_key_labels();
}

void Ui::key_labels(const std::vector<KeyLabel>& labels) {
  custom_labels_ = true;
  labels_ = labels;
  redraw_key_labels();
}

// Columns 0 to 5 of the message row are not touched. The colour afterwards is kNormal, so a caller
// in other colours must set them again.
void Ui::redraw_key_labels() {
  // The row is about to change, so the copy saved under a notice no longer fits it.
  transient_ = false;
  int saved_row = row_, saved_column = column_;
  uint8_t saved_attribute = attribute_;
  locate(message_row(), 6);
  clear_line();
  colour(Colour::kInverse);
  for (const auto& label : labels_) print_at(message_row(), label.column, settings_.key_prefix + label.text);
  attribute_ = saved_attribute;
  colour(Colour::kNormal);
  locate(saved_row, saved_column);
}

void Ui::message(std::string_view text, std::string_view advice) {
  std::string shown = " Error: " + std::string(text) + " ";
  last_advice_ = advice;
  show_message(shown);
}

void Ui::message_raw(std::string_view shown) {
  last_advice_.clear();
  show_message(shown);
}

void Ui::show_message(std::string_view shown) {
  last_message_ = shown;
  // A notice still pending would otherwise be undone by the first key read here, putting its old
  // row over the message while it waits.
  transient_ = false;
  int saved_row = row_, saved_column = column_;
  locate(message_row(), 0);
  clear_line();
  int length = static_cast<int>(shown.size());
  int column = round_half_up((width() - length) / 2.0 + 0.5);
  colour(Colour::kAlert);
  print_at(message_row(), column < 0 ? 0 : column, shown);
  beep();
  // Set only around the wait, so that help opened from read_key can tell that a message is up.
  message_showing_ = true;
  read_key();
  message_showing_ = false;
  // The whole row is blanked first because redrawing the labels clears only from column 6.
  locate(message_row(), 0);
  clear_line();
  colour(Colour::kNormal);
  redraw_key_labels();
  locate(saved_row, saved_column);
}

void Ui::wait_notice(int row) {
  static constexpr std::string_view kNotice = " One moment please... ";
  locate(row, 0);
  clear_line();
  int column = centred_column(static_cast<int>(kNotice.size()));
  uint8_t saved = attribute_;
  colour(Colour::kAlert);
  print_at(row, column, kNotice);
  // Putting the attribute back is enough, as the alert role does not change the recorded
  // foreground.
  attribute_ = saved;
  locate(row - 2 < 0 ? 0 : row - 2, column);
  console_.show();
}

// The saved members are moved out and then set anew, since a moved-from value must not be relied
// on. The message texts and the description of the next field are not part of the context.
Ui::Context Ui::enter_overlay(ScreenHelp help) {
  Context saved{std::move(labels_), label_set_,        custom_labels_,
                key_map_,           std::move(field_), in_field_,
                field_type_,        field_width_,      std::move(screen_help_)};
  labels_.clear();
  label_set_ = label_set::kNone;
  custom_labels_ = false;
  key_map_.fill(0);
  field_ = {};
  in_field_ = false;
  field_type_ = 0;
  field_width_ = 0;
  screen_help_ = std::move(help);
  return saved;
}

void Ui::leave_overlay(Context context) {
  labels_ = std::move(context.labels);
  label_set_ = context.label_set;
  custom_labels_ = context.custom_labels;
  key_map_ = context.key_map;
  field_ = std::move(context.field);
  in_field_ = context.in_field;
  field_type_ = context.field_type;
  field_width_ = context.field_width;
  screen_help_ = std::move(context.screen_help);
}

Overlay::Overlay(Ui& ui, ScreenHelp help)
    : ui_(ui),
      under_(ui.screen().snapshot()),
      row_(ui.row()),
      column_(ui.column()),
      attribute_(ui.attribute()),
      context_(ui.enter_overlay(std::move(help))) {}

// Nested overlays must end innermost first, because each puts back the snapshot and context it
// found. The Ui must still exist at this point.
Overlay::~Overlay() {
  ui_.leave_overlay(std::move(context_));
  ui_.screen().restore(under_);
  ui_.locate(row_, column_);
  ui_.set_attribute(attribute_);
  ui_.console().show();
}

// With the end, stop and go labels and the prefix "F", the last label ends at 64 + 1 + 6 = 71,
// which leaves 9 of 80 columns. Without labels the whole width is free.
int Ui::notice_room() const {
  int labels_end = 0;
  for (const auto& label : labels_)
    labels_end = std::max(labels_end, label.column + static_cast<int>(settings_.key_prefix.size() +
                                                                      label.text.size()));
  return width() - labels_end;
}

// Beside the key labels, when they leave room for it, else over them.
void Ui::notice(std::string_view text) {
  int room = notice_room();
  int labels_end = width() - room;
  std::string shown = " " + std::string(text) + " ";
  if (static_cast<int>(shown.size()) > room) {
    labels_end = 0;
    room = width();
  }
  if (shown.size() > static_cast<size_t>(room)) shown.resize(static_cast<size_t>(room));
  // Beside labels ending at 56, a 14-character text in 24 columns starts at 56 + 6 = 62. A text
  // filling the whole row would come out at column 1, which the clamp turns into 0.
  int column = labels_end + round_half_up((room - static_cast<int>(shown.size())) / 2.0 + 0.5);
  show_transient(std::clamp(column, 0, width() - static_cast<int>(shown.size())), shown,
                 Colour::kInverse);
}

void Ui::refuse_function_key() {
  beep();
  std::string hint = key_label(extra_key::kHelp) + ": HELP";
  show_transient(width() - static_cast<int>(hint.size()), hint, Colour::kInverse);
}

// The row under the text is kept once, so that a hint over a notice still
// gives back the row as it was before either.
void Ui::show_transient(int column, std::string_view text, Colour role) {
  int row = message_row();
  if (!transient_) {
    under_transient_.clear();
    for (int c = 0; c < width(); ++c)
      under_transient_.emplace_back(screen_.character(row, c), screen_.attribute(row, c));
  }
  int saved_row = row_, saved_column = column_;
  uint8_t saved_attribute = attribute_;
  // Roles such as label or data would change the recorded foreground, so it is saved along with
  // the attribute.
  int saved_foreground = current_foreground_;
  colour(role);
  print_at(row, std::max(0, column), text);
  attribute_ = saved_attribute;
  current_foreground_ = saved_foreground;
  locate(saved_row, saved_column);
  transient_ = true;
}

// Writes the cells straight into the buffer, leaving cursor and colour alone. The loop also stops
// at the size of the saved row, in case the width has changed since.
void Ui::end_transient() {
  transient_ = false;
  int row = message_row();
  for (int c = 0; c < width() && c < static_cast<int>(under_transient_.size()); ++c)
    screen_.set(row, c, under_transient_[static_cast<size_t>(c)].first,
                under_transient_[static_cast<size_t>(c)].second);
}

void Ui::free_memory_display() {
  if (!settings_.diagnostic) return;
  std::string text = std::to_string(free_memory_);
  int saved_row = row_, saved_column = column_;
  uint8_t saved = attribute_;
  colour(Colour::kInverse);
  print_at(0, width() - 2 - static_cast<int>(text.size()), text);
  attribute_ = saved;
  locate(saved_row, saved_column);
}

// Class 1, command 11 gives the six characters " 1.11 " at column 80 - 2 - 6 = 72; an option of 0
// is left out. The cursor stays behind the label, while the diagnostic branch puts it back.
void draw_command_label(Ui& ui, const Session& session) {
  if (ui.settings().diagnostic) {
    ui.free_memory_display();
    return;
  }
  QueueEntry current = session.current_command();
  std::string label =
      " " + std::to_string(current.program_class) + "." + std::to_string(current.command);
  if (current.option != 0) label += "." + std::to_string(current.option);
  label += " ";
  int column = ui.width() - kCommandLabelEndGap - static_cast<int>(label.size());
  ui.print_at(0, column, label, Colour::kInverse);
  ui.colour(Colour::kNormal);
}

}  // namespace arbill
