// The single-field editor every screen reads its values with.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "key_script.hpp"
#include "ui.hpp"

namespace arbill {

namespace {
constexpr int kEnter = key_code::kEnter;
constexpr int kPlus = 43;
constexpr int kBackspace = key_code::kBackspace;
constexpr int kActionEndProgram = 11;
constexpr int kActionCredit = 7;

// The characters a field may take at all: the printable ASCII ones but
// [ \ ] ^ _ ` and { | } ~, and the code page's letters and signs beyond
// ASCII (é, ü, ñ, £ ...), which the consoles give for what the terminal's
// UTF-8 sends. Each field type then takes what it holds.
bool typable(int key) {
  if (key >= 128) return key <= 255;
  return key >= 32 && !(key >= 91 && key <= 96) && key <= 122;
}
}  // namespace

// Reads the number at the front of the text and ignores the rest: leading blanks, one sign, then
// digits with at most one point. An E ends the number, so "1E5" gives 1, and "12-" gives 12, which
// leaves a trailing minus to finish_value(). Without digits the result is 0.
double numeric_value(std::string_view text) {
  size_t length = text.size();
  if (size_t e = text.find_first_of("Ee"); e != std::string_view::npos) length = e + 1;
  if (length > 38) length = 38;
  std::string_view part = text.substr(0, length);
  size_t i = 0;
  while (i < part.size() && part[i] == ' ') ++i;
  std::string number;
  if (i < part.size() && (part[i] == '-' || part[i] == '+')) number.push_back(part[i++]);
  bool point = false, digits = false;
  for (; i < part.size(); ++i) {
    char c = part[i];
    if (c >= '0' && c <= '9') {
      number.push_back(c);
      digits = true;
    } else if (c == '.' && !point) {
      number.push_back(c);
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  double value = std::strtod(number.c_str(), nullptr);
  if (!std::isfinite(value)) return 0;
  return value == 0 ? 0 : value;
}

// A value typed with a point comes back in hundredths, rounded: "12.346" gives 1234.6, and with
// 0.5 added and floored 1235. One typed without a point is not scaled, so "12" stays 12. Only
// sign_state 2, a trailing minus or the credit key, negates here; a leading minus is already in
// the text and would be undone.
double Ui::finish_value(const std::string& text, int sign_state, int decimal_state) const {
  double value = numeric_value(text);
  if (decimal_state > 0) value = std::floor(value * 100 + 0.5);
  if (sign_state == 2) value = -value;
  return value == 0 ? 0 : value;  // no minus zero
}

FieldResult Ui::edit(int type, int width, int shown_width) {
  FieldResult result;
  int start_row = row_, start_column = column_;
  int sign_state = 0, decimal_state = 0;
  std::string& text = result.text;
  cursor(true);
  field_ = std::move(next_field_);
  next_field_ = {};
  in_field_ = true;
  field_type_ = type;
  field_width_ = width;
  auto finish = [&](FieldResult& r) {
    if (text.empty()) {
      r.exit = exit_code::kEmpty;
    } else if (text == " ") {
      r.exit = exit_code::kBlank;
    } else {
      r.exit = exit_code::kEntered;
      r.value = finish_value(text, sign_state, decimal_state);
    }
    cursor(false);
    in_field_ = false;
    return r;
  };
  auto leave = [&](int exit) {
    result.exit = exit;
    cursor(false);
    in_field_ = false;
    return result;
  };
  for (;;) {
    int key = read_char();
    bool function_key = false;
    if (key == settings_.extended_key) {
      int second = read_char();
      int n = second - settings_.function_key_offset;
      if (n < 1 || n > 10) {
        // The arrow to the left takes back a character, as at the terminal
        // it always has; other extended keys are no keys of a field.
        if (second != scan_code::kLeft) {
          beep();
          continue;
        }
        key = kBackspace;
      } else if (key_map_[n - 1] == 0) {
        // The keys no screen uses: help, the last report, the list of
        // customers in a customer-number field; any other says where help is.
        if (n == extra_key::kHelp) {
          show_help();
        } else if (n == extra_key::kView && field_.view) {
          // A copy runs: the screen it opens keeps the field's own aside.
          std::function<void(Ui&)> view = field_.view;
          int row = row_, column = column_;
          view(*this);
          locate(row, column);
        } else if (n == extra_key::kFind && field_.find) {
          if (find_into(text, width, std::max(width, shown_width), start_row, start_column)) {
            sign_state = 0;
            decimal_state = 0;
          }
        } else {
          refuse_function_key();
        }
        continue;
      } else {
        key = key_map_[n - 1];
        function_key = true;
      }
    }
    int length = static_cast<int>(text.size());
    if (key == kActionEndProgram) {
      if (length == 1 && settings_.diagnostic && diagnostic_exit_) diagnostic_exit_();
      continue;
    }
    if (key >= 1 && key <= 6) {
      if (length == 0) return leave(key + 3);
      refuse_function_key();
      continue;
    }
    if (key == kActionCredit && length > 0 && sign_state == 0) {
      sign_state = 2;
      return finish(result);
    }
    if (key == kEnter || key == kPlus) return finish(result);
    if (key == kBackspace) {
      if (length == 0) return leave(exit_code::kBack);
      locate(row_, column_ - 1);
      uint8_t saved = attribute_;
      print(" ");
      attribute_ = saved;
      locate(row_, column_ - 1);
      char removed = text.back();
      text.pop_back();
      if (removed == '-') sign_state = 0;
      if (decimal_state > 0) --decimal_state;
      if (removed == '.') decimal_state = 0;
      continue;
    }
    if (!typable(key)) {
      if (function_key)
        refuse_function_key();
      else
        beep();
      continue;
    }
    if (type == field::kYesNo && (key == 'y' || key == 'n')) key -= 'a' - 'A';
    if (length >= width) {
      beep();
      continue;
    }
    if (length == 0 && width > 1) {
      // The old contents of the field go at the first key.
      cursor(false);
      locate(start_row, start_column);
      for (int i = 0; i < std::max(width, shown_width); ++i) put_char(' ');
      locate(start_row, start_column);
      cursor(true);
    }
    bool accepted = false;
    switch (type) {
      case field::kDigits: accepted = key >= '0' && key <= '9'; break;
      case field::kNumber:
        if (sign_state == 2) {
          accepted = false;  // nothing may follow a trailing minus
        } else if (key == '-') {
          accepted = sign_state == 0;
          if (accepted) sign_state = length > 0 ? 2 : 1;
        } else if (key == '.') {
          if (decimal_state == 0) {
            // The point itself starts the count of decimals at 1.
            decimal_state = 1;
            text.push_back('.');
            print(".");
            continue;
          }
          accepted = false;
        } else if (key >= '0' && key <= '9') {
          accepted = decimal_state <= 3;
        }
        break;
      case field::kYesNo: accepted = key == 'Y' || key == 'N'; break;
      default: accepted = true; break;
    }
    if (!accepted) {
      beep();
      continue;
    }
    text.push_back(static_cast<char>(key));
    char shown = type == field::kSecret ? 'X' : static_cast<char>(key);
    print(std::string_view(&shown, 1));
    if (decimal_state > 0) ++decimal_state;
  }
}

// The customer chosen from the list takes the field's place, as if its
// number had been typed; a number longer than the field is not taken.
bool Ui::find_into(std::string& text, int width, int shown_width, int start_row, int start_column) {
  int row = row_, column = column_;
  // A copy runs: the list it opens keeps the field's own aside.
  auto find = field_.find;
  std::optional<std::string> chosen = find(*this);
  locate(row, column);
  if (!chosen || chosen->empty() || static_cast<int>(chosen->size()) > width) return false;
  cursor(false);
  locate(start_row, start_column);
  uint8_t saved = attribute_;
  for (int i = 0; i < shown_width; ++i) put_char(' ');
  attribute_ = saved;
  locate(start_row, start_column);
  text = *chosen;
  print(text);
  cursor(true);
  return true;
}

FieldResult Ui::field(int type, int width) { return edit(type, width, width); }

FieldResult Ui::field_default(int type, int width, std::string_view default_text) {
  int start_row = row_, start_column = column_;
  uint8_t saved = attribute_;
  colour(Colour::kData);
  std::string shown(default_text.substr(0, static_cast<size_t>(width > 0 ? width : 0)));
  shown.resize(static_cast<size_t>(width > 0 ? width : 0), ' ');
  print(shown);
  locate(start_row, start_column);
  attribute_ = saved;
  FieldResult result = edit(type, width, width);
  // A field left empty keeps the exit code kEmpty, so the caller can tell the default from typed
  // text, but it gets the whole default, even where the screen cut it to width.
  if (result.exit == exit_code::kEmpty) {
    result.text = std::string(default_text);
    // The default counts as if it had been typed.
    int decimal_state = 0, sign_state = 0;
    // Only whether decimal_state is above 0 matters to finish_value(): "12.50-" gives 4 and
    // sign_state 2, hence -1250. A leading minus needs no state, as numeric_value() reads it.
    if (type == field::kNumber) {
      if (size_t point = result.text.find('.'); point != std::string::npos)
        decimal_state = static_cast<int>(result.text.size() - point);
      if (result.text.size() > 1 && result.text.back() == '-') sign_state = 2;
    }
    result.value = finish_value(result.text, sign_state, decimal_state);
  }
  return result;
}

FieldResult Ui::field_at(int row, int column, int type, int width) {
  locate(row, column);
  return field(type, width);
}

FieldResult Ui::field_over_at(int row, int column, int type, int width, int shown_width) {
  locate(row, column);
  return edit(type, width, shown_width);
}

FieldResult Ui::field_default_at(int row, int column, int type, int width,
                                 std::string_view default_text) {
  locate(row, column);
  return field_default(type, width, default_text);
}

}  // namespace arbill
