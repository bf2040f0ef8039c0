/*
 * Builds the help text from what the Ui knows of the current screen, message, field and key
 * labels, and shows it in a frame until a key is pressed. help_lines fills a HelpText, which fits
 * the text to the given width, and key_lines adds the keys as the last section. Ui::show_help cuts
 * the result to the rows available, draws it, waits, and then puts back the screen and the drawing
 * state it saved beforehand.
 */
#include "help.hpp"

#include <algorithm>

#include "codec.hpp"
#include "dates.hpp"
#include "ui.hpp"

namespace arbill {

namespace {

// The dates the books take, once for every date field: the range of the
// date module, and the window two digits of a year are read in.
std::string date_range() {
  auto year = [](int y) { return std::to_string(y); };
  auto two = [](int y) {
    std::string digits = std::to_string(y % 100);
    return digits.size() < 2 ? "0" + digits : digits;
  };
  // For a first year of 1977 this gives 1999: 77-99 would then mean 1977-1999, and the second
  // window would start at 00 for 2000.
  int century = kFirstDateYear / 100 * 100 + 99;  // the last year typed the first way
  return "Dates run from " + year(kFirstDateYear) + " to " + year(kLastDateYear) +
         ": a year typed " + two(kFirstDateYear) + "-" + two(century) + " is " +
         year(kFirstDateYear) + "-" + year(century) + ", " + two(century + 1) + "-" +
         two(kLastDateYear) + " is " + year(century + 1) + "-" + year(kLastDateYear) + ".";
}

// What the keys of the key-label lines do, by the word of their label.
struct KeyMeaning {
  // Compared exactly with the trimmed word of a label, capitals included.
  std::string_view word;
  std::string_view meaning;
};
constexpr KeyMeaning kKeyMeanings[] = {
    {"END", "ends the command, or goes back a step"},
    {"FLUSH", "ends the command and drops the rest of the queue"},
    {"STOP", "holds the report where it is"},
    {"GO", "lets a held report go on"},
    {"BATCH", "ends the batch: OK? saves it into the journal"},
    {"REVIEW", "shows the entries of the batch one by one, to change or delete"},
    {"REPORT", "shows the last report printed on the screen, in the viewer"},
};

constexpr int kKeyColumn = 2;
constexpr int kMeaningColumn = 14;

std::string_view meaning_of(std::string_view word) {
  for (const auto& key : kKeyMeanings)
    if (key.word == word) return key.meaning;
  return {};
}

// "1: END " gives 1 and "END".
bool parse_label(const std::string& text, int& number, std::string& word) {
  size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  // atoi gives 0 for text that does not start with a number, which the range test below refuses.
  // number and word may have been set even when the result is false.
  number = std::atoi(text.substr(0, colon).c_str());
  word = trim(text.substr(colon + 1));
  return number >= 1 && number <= 10 && !word.empty();
}

// The rule of a field no screen described, from its type and width.
std::string type_rule(int type, int width) {
  std::string most = std::to_string(width);
  std::string characters = width == 1 ? " character" : " characters";
  switch (type) {
    case field::kDigits:
      return "Digits only, at most " + most + ".";
    case field::kNumber:
      return "A number of at most " + most + characters +
             ": digits, one point, and a minus before or after the digits.";
    case field::kYesNo:
      return "Y for yes or N for no.";
    case field::kSecret:
      return "At most " + most + characters + ", each shown as X.";
    case field::kText:
      return "At most " + most + characters + ".";
    // An empty rule makes help_lines leave out the field section, unless the field offers find.
    default:
      return "";
  }
}

// Gathers the lines in the order of the calls; line cuts an overlong text, while paragraph and key
// wrap it. take moves the lines out, so it comes last.
class HelpText {
 public:
  explicit HelpText(int width) : width_(width) {}

  void line(const std::string& text) { lines_.push_back(text.substr(0, width_)); }
  // Adds nothing at the start or after another blank, so a section can ask for a gap without
  // knowing what came before it.
  void blank() {
    if (!lines_.empty() && !lines_.back().empty()) lines_.emplace_back();
  }
  void paragraph(std::string_view text, int indent = 0) {
    for (const auto& piece : wrap_words(text, width_ - indent))
      lines_.push_back(std::string(static_cast<size_t>(indent), ' ') + piece);
  }
  // A key and what it does, the meaning wrapped under itself.
  void key(const std::string& name, std::string_view meaning) {
    std::string lead(static_cast<size_t>(kKeyColumn), ' ');
    lead += name;
    // A lead of 8 characters puts the meaning at column 14; a lead of 17 pushes it to 18, keeping
    // one space between them.
    int column = std::max(kMeaningColumn, static_cast<int>(lead.size()) + 1);
    lead.resize(static_cast<size_t>(column), ' ');
    std::vector<std::string> pieces = wrap_words(meaning, width_ - column);
    for (size_t i = 0; i < pieces.size(); ++i)
      lines_.push_back((i == 0 ? lead : std::string(static_cast<size_t>(column), ' ')) + pieces[i]);
    // A key whose meaning wraps to nothing still gets its line.
    if (pieces.empty()) lines_.push_back(lead);
  }
  std::vector<std::string> take() {
    while (!lines_.empty() && lines_.back().empty()) lines_.pop_back();
    return std::move(lines_);
  }

 private:
  int width_;
  std::vector<std::string> lines_;
};

void key_lines(const Ui& ui, HelpText& help) {
  help.line("Keys");
  for (const auto& label : ui.labels()) {
    int number = 0;
    std::string word;
    if (!parse_label(label.text, number, word)) continue;
    std::string_view meaning = meaning_of(word);
    // A label word missing from the table is explained by the word itself.
    help.key(ui.key_label(number) + " " + word, meaning.empty() ? word : meaning);
  }
  for (const auto& key : ui.screen_help().keys) help.key(key.key, key.meaning);
  // A nonzero field type counts even when no field is being typed in, the same test help_lines
  // uses for its field section.
  if (ui.in_field() || ui.field_type() != 0) {
    help.key(ui.settings().key_name, "takes what is typed");
    help.key("Backspace", "takes back a character; on an empty field, goes back one field");
  }
  if (ui.field_help().find)
    help.key(ui.key_label(extra_key::kFind) + " FIND", "lists the customers");
  help.key(ui.key_label(extra_key::kHelp) + " HELP", "this help; Ctrl-L draws the screen again");
}

}  // namespace

namespace field_rule {
std::string date() {
  return "A date is typed MM/DD/YY, as 01/31/86: the month 01-12, a day the month has and "
         "the last two digits of the year; 1/31/86, 01-31-86 and 013186 are taken too. " +
         date_range();
}
std::string year() { return "The last two digits of the year. " + date_range(); }
}  // namespace field_rule

std::vector<std::string> help_lines(const Ui& ui, int width) {
  HelpText help(width);
  const ScreenHelp& screen = ui.screen_help();
  help.line(screen.title.empty() ? std::string("Help") : "Help: " + screen.title);
  if (!screen.about.empty()) help.paragraph(screen.about);
  if (ui.message_showing()) {
    help.blank();
    help.paragraph("The message: " + trim(ui.last_message()));
    if (!ui.last_advice().empty()) help.paragraph(ui.last_advice(), kKeyColumn);
  }
  if (ui.in_field() || ui.field_type() != 0) {
    // A rule given with the field wins over the general one made from its type and width.
    std::string rule = ui.field_help().rule;
    if (rule.empty()) rule = type_rule(ui.field_type(), ui.field_width());
    if (ui.field_help().find) rule += " " + std::string(field_rule::kFindCustomer);
    if (!rule.empty()) {
      help.blank();
      help.line(ui.in_field() ? "This field" : "The field");
      help.paragraph(rule, kKeyColumn);
    }
  }
  help.blank();
  key_lines(ui, help);
  return help.take();
}

// The help stands in a frame over the middle of the screen; what does not
// fit the rows is left out from the end.
void Ui::show_help() {
  constexpr int kMargin = 2;
  int left = kMargin, right = width() - 1 - kMargin;
  // At a width of 80 the frame stands in columns 2 and 77 and the text in 4 to 75: 72 characters,
  // with one blank inside each side.
  int text_width = right - left - 3;
  std::vector<std::string> lines = help_lines(*this, text_width);
  const std::string kLeave = "Any key goes back";
  int most = message_row() - 4;  // frame, the blank line and the leave line
  // max keeps a negative row count from turning into a huge size_t.
  if (static_cast<int>(lines.size()) > most) lines.resize(static_cast<size_t>(std::max(0, most)));
  int height = static_cast<int>(lines.size()) + 4;
  // With message_row() at 24 and 10 lines, the height is 14, top 5 and bottom 18, clear of the
  // message row.
  int top = std::max(0, (message_row() - height) / 2);
  int bottom = top + height - 1;

  // Taken before anything is drawn, like the position, colours and transient flag below, so that
  // all of them can be put back after the key.
  std::vector<uint8_t> under = screen_.snapshot();
  int saved_row = row_, saved_column = column_;
  uint8_t saved_attribute = attribute_;
  int saved_foreground = current_foreground_;
  bool saved_transient = transient_;
  transient_ = false;
  cursor(false);
  frame(top, left, bottom, right);
  colour(Colour::kLabel);
  for (size_t i = 0; i < lines.size(); ++i)
    print_at(top + 1 + static_cast<int>(i), left + 2, lines[i],
             i == 0 ? Colour::kHeading : Colour::kLabel);
  print_at(bottom - 1, left + 2 + (text_width - static_cast<int>(kLeave.size())), kLeave,
           Colour::kInverse);
  console_.show();
  // Any key: the help key's own second character is read with it.
  int c = console_.read_char();
  // An extended key arrives as two characters; leaving the second unread would hand it to whatever
  // reads the console next.
  if (c == settings_.extended_key) console_.read_char();
  screen_.restore(under);
  row_ = saved_row;
  column_ = saved_column;
  attribute_ = saved_attribute;
  current_foreground_ = saved_foreground;
  transient_ = saved_transient;
  // Called once row_ and column_ are back, so that it works from the restored position.
  sync_cursor();
  console_.show();
}

}  // namespace arbill
