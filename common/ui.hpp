// Screen, keyboard and message conventions shared by every program: cursor
// positioning, clearing, colour roles, the message line, the key-label line
// and the field editor.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console.hpp"
#include "screen_buffer.hpp"

namespace arbill {

class Session;
class Ui;

enum class Colour { kLabel, kHeading, kData, kInverse, kAlert, kNormal };

// Field types of the field editor.
namespace field {
constexpr int kDigits = 1;
constexpr int kNumber = 2;
constexpr int kText = 3;
constexpr int kYesNo = 4;
constexpr int kSecret = 5;
}  // namespace field

// How a field ended. Codes 4-9 are function actions 1-6 on an empty field
// (action + 3); 6 is also a single blank.
namespace exit_code {
constexpr int kEntered = 1;
constexpr int kEmpty = 2;
constexpr int kBack = 3;
constexpr int kAction1 = 4;
constexpr int kAction2 = 5;
constexpr int kBlank = 6;
constexpr int kAction4 = 7;
constexpr int kAction5 = 8;
}  // namespace exit_code

// Key-label sets.
namespace label_set {
constexpr int kNone = 1;
constexpr int kEndFlush = 2;
constexpr int kEndStopGo = 3;
}  // namespace label_set

// The function keys no screen of the system gives a meaning, and what they
// do on every screen.
namespace extra_key {
constexpr int kHelp = 6;  // the help over the screen
constexpr int kFind = 7;  // the list of customers, in a customer-number field
constexpr int kView = 8;  // the last report printed on the screen, in the viewer
}  // namespace extra_key

// What the help key tells of a screen: what it is, and the keys it takes
// beyond those of its key-label line ("F8", "shows the last report").
struct KeyHelp {
  std::string key;
  std::string meaning;
};
struct ScreenHelp {
  std::string title;
  std::string about;
  std::vector<KeyHelp> keys;
};

// What the help key tells of the field the next field entry reads; in a
// customer-number field, the list the find key opens (the number chosen, or
// nothing when the operator left the list); where a report was kept, the
// viewer the view key opens over the screen.
struct FieldHelp {
  std::string rule;
  std::function<std::optional<std::string>(Ui&)> find;
  std::function<void(Ui&)> view;
};

struct FieldResult {
  int exit = 0;
  std::string text;
  double value = 0;
};

// A label of the key-label line: column and the text after the prefix.
struct KeyLabel {
  int column;
  std::string text;
};

// The screen settings a program takes from the system record at attach.
struct ScreenSettings {
  int width = 80;
  int message_row = 24;
  int label = 7, heading = 15, data = 14, paper = 1, inverse = 7;
  std::string key_name = "ENTER";
  std::string key_prefix = "F";
  int extended_key = 0;
  int function_key_offset = 58;
  bool diagnostic = false;
};

ScreenSettings screen_settings(const Session& session);

// The signed-in company as the screens name it: "(C) ACME01", its data
// drive and its code.
std::string company_on_drive(const Session& session);
// The company line of a command's heading: "Company Code: (C) ACME01".
std::string company_line(const Session& session);

// The text in lines of at most width characters, broken at blanks; a word
// longer than a line is cut.
std::vector<std::string> wrap_words(std::string_view text, int width);

// Numeric reading of a text: the decimal number at its start, up to the first
// letter E and at most 38 characters; 0 when there is none.
double numeric_value(std::string_view text);

class Ui {
 public:
  Ui(ScreenBuffer& screen, Console& console, ScreenSettings settings);

  const ScreenSettings& settings() const { return settings_; }
  void set_settings(const ScreenSettings& settings) { settings_ = settings; }
  int width() const { return settings_.width; }
  int centre() const { return settings_.width / 2; }
  int message_row() const { return settings_.message_row; }
  ScreenBuffer& screen() { return screen_; }
  Console& console() { return console_; }

  // Positioning and clearing.
  void locate(int row, int column);
  int row() const { return row_; }
  int column() const { return column_; }
  void clear_line();                   // from the cursor to the end of the line
  void clear_rows(int count);          // count rows from the cursor row
  void locate_clear_line(int row, int column);
  void clear_from(int row);            // rows row .. message row - 1
  void clear_screen();                 // rows 0 .. message row
  void clear_characters(int count);    // count blanks from the cursor

  // Text.
  void print(std::string_view text);
  void print_line(std::string_view text);
  void print_at(int row, int column, std::string_view text);
  void print_at(int row, int column, std::string_view text, Colour colour);
  // Lines one per row from (row, column).
  void lines_at(int row, int column, std::initializer_list<std::string_view> lines);
  void lines_at(int row, int column, const std::vector<std::string>& lines);
  int centred_column(int length) const;
  void centre(std::string_view text);  // on the current row, then the next row
  void centre_at(int row, std::string_view text);
  void centre_at(int row, std::string_view text, Colour colour);

  // A frame of line characters with its inside blanked (the screens shown
  // over others: the help, the list of customers).
  void frame(int top, int left, int bottom, int right);

  void colour(Colour role);
  // A colour pair of its own, outside the roles (the screen configuration
  // shows each colour number in the colour it names); foreground + 16 blinks.
  void set_colour(int foreground, int background);
  uint8_t attribute() const { return attribute_; }
  void set_attribute(uint8_t attribute) { attribute_ = attribute; }
  void beep();
  void cursor(bool on);

  // Keys.
  int read_char();
  void clear_key_map() { key_map_.fill(0); }
  void map_key(int function_key, int action) { key_map_[function_key - 1] = action; }
  void set_key_map(const std::array<int, 10>& map) { key_map_ = map; }
  const std::array<int, 10>& key_map() const { return key_map_; }
  // Reads a whole key; returns its character, for a function key 1000 + its
  // number, for another extended key 2000 + its scan code. The help key
  // shows the help and the key after it is read.
  int read_key();
  static constexpr int kFunctionKeyBase = 1000;
  static constexpr int kExtendedKeyBase = 2000;
  // The same from the two characters of a key, the second read only for
  // an extended key.
  int whole_key(int first, int second) const;

  // The key-label line.
  void key_labels(int set);
  void key_labels(const std::vector<KeyLabel>& labels);  // a program's own set
  void redraw_key_labels();
  std::string key_label(int function_key) const;  // prefix + number

  // The message line: shows " Error: " + text, rings, waits for a key. The
  // advice, when there is one, is what the help key says the operator can
  // do about it ("Run 31 Post A/R Ledger first").
  void message(std::string_view text, std::string_view advice = {});
  // The raw message line without the "Error:" wording (the report layer).
  void message_raw(std::string_view text);
  // " One moment please... " on row r; the cursor ends two rows higher.
  void wait_notice(int row);
  // A text on the message line that waits for nothing: it goes, and the
  // message row is as it was, at the next key (how a queue ended).
  void notice(std::string_view text);
  // The characters a notice has beside the key labels shown.
  int notice_room() const;
  // After a function key that does nothing here: the bell, and the help key
  // named at the right end of the message row until the next key.
  void refuse_function_key();

  // What a screen shown over another one changes of the Ui and gives back
  // when it goes (the viewer, the list of customers): the key labels, the
  // key map, the field and the help of the screen under it.
  struct Context {
    std::vector<KeyLabel> labels;
    int label_set = 0;
    bool custom_labels = false;
    std::array<int, 10> key_map{};
    FieldHelp field;
    bool in_field = false;
    int field_type = 0;
    int field_width = 0;
    ScreenHelp screen_help;
  };
  // The context saved, and a fresh one of no labels, keys or field.
  Context enter_overlay(ScreenHelp help);
  void leave_overlay(Context context);

  // The help: over the screen, until any key, then the screen as it was.
  void set_screen_help(ScreenHelp help) { screen_help_ = std::move(help); }
  const ScreenHelp& screen_help() const { return screen_help_; }
  // The next field entry, and only that one, reads a field of this rule.
  void describe_next_field(FieldHelp help) { next_field_ = std::move(help); }
  // The help names no field any more (a field asked in passing is done).
  void forget_field() {
    field_ = {};
    field_type_ = 0;
  }
  void show_help();
  const std::vector<KeyLabel>& labels() const { return labels_; }
  const FieldHelp& field_help() const { return field_; }
  bool in_field() const { return in_field_; }
  int field_type() const { return field_type_; }
  int field_width() const { return field_width_; }
  bool message_showing() const { return message_showing_; }
  const std::string& last_message() const { return last_message_; }
  const std::string& last_advice() const { return last_advice_; }

  // The field editor, from the cursor position.
  FieldResult field(int type, int width);
  FieldResult field_default(int type, int width, std::string_view default_text);
  // The same at a position.
  FieldResult field_at(int row, int column, int type, int width);
  FieldResult field_default_at(int row, int column, int type, int width,
                               std::string_view default_text);
  // A field over a value shown wider than the field takes (an amount in the
  // 15-character format over a 12-character field): the first key clears
  // all shown_width columns, so what is typed stands alone.
  FieldResult field_over_at(int row, int column, int type, int width, int shown_width);

  // The free memory shown on headings in diagnostic mode.
  void set_free_memory(long bytes) { free_memory_ = bytes; }
  void free_memory_display();

  // Called when the diagnostic end key is used on a one-character field.
  void set_diagnostic_exit(void (*end)()) { diagnostic_exit_ = end; }

 private:
  void put_char(uint8_t c);
  void sync_cursor();
  void show_message(std::string_view shown);
  void show_transient(int column, std::string_view text, Colour role);
  void end_transient();
  bool find_into(std::string& text, int width, int shown_width, int start_row, int start_column);
  uint8_t make_attribute(int foreground, int background) const;
  FieldResult edit(int type, int width, int shown_width);
  double finish_value(const std::string& text, int sign_state, int decimal_state) const;

  ScreenBuffer& screen_;
  Console& console_;
  ScreenSettings settings_;
  int row_ = 0;
  int column_ = 0;
  int current_foreground_ = 7;
  uint8_t attribute_ = 7;
  std::array<int, 10> key_map_{};
  std::vector<KeyLabel> labels_;
  int label_set_ = label_set::kNone;
  bool custom_labels_ = false;
  long free_memory_ = 0;
  void (*diagnostic_exit_)() = nullptr;
  ScreenHelp screen_help_;
  FieldHelp next_field_;
  FieldHelp field_;  // the field being read, or the last one
  bool in_field_ = false;
  int field_type_ = 0;
  int field_width_ = 0;
  bool message_showing_ = false;
  std::string last_message_;
  std::string last_advice_;
  // A notice or hint on the message row, and the row as it was under it.
  bool transient_ = false;
  std::vector<std::pair<uint8_t, uint8_t>> under_transient_;
};

// A screen shown over another one (the viewer, the list of customers): it
// starts with a context of its own and, when it goes, the screen, the
// cursor, the colour and the context of the screen under it are back.
class Overlay {
 public:
  Overlay(Ui& ui, ScreenHelp help);
  ~Overlay();
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

 private:
  Ui& ui_;
  std::vector<uint8_t> under_;
  int row_, column_;
  uint8_t attribute_;
  Ui::Context context_;
};

// The current command's label at the right end of row 0, " 1.11 " (class,
// command and option) in inverse colours; in diagnostic mode the free
// memory instead.
void draw_command_label(Ui& ui, const Session& session);

}  // namespace arbill
