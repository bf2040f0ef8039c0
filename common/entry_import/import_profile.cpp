/*
 * Turns the text of a settings file into ReadSettings and back. read_profile splits each line at
 * its first equals sign and hands the trimmed halves to apply_line, which sets one field or gives
 * a reason; the first reason ends the reading. profile_text writes the same keys from the same
 * constants, so that its text can be read again.
 */
#include "entry_import/import_profile.hpp"

namespace arbill::entry_import {

namespace {

constexpr std::string_view kColumns = "columns";
constexpr std::string_view kEncoding = "encoding";
constexpr std::string_view kDecimalComma = "decimal_comma";
constexpr std::string_view kDayFirst = "day_first";
constexpr std::string_view kCents = "cents";

// Without the blanks, tabs and the CR of a line ended by CR LF around it.
std::string trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  size_t start = text.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return "";
  // A start found above means that at least one character is no blank, so the search from the end
  // finds one too.
  return std::string(text.substr(start, text.find_last_not_of(kBlanks) - start + 1));
}

// Takes the two words in lower case only: "Yes" or "true" gives nullopt, which apply_line refuses.
std::optional<bool> yes_or_no(const std::string& value) {
  if (value == "yes") return true;
  if (value == "no") return false;
  return std::nullopt;
}

std::string_view yes_no(bool value) { return value ? "yes" : "no"; }

// Applies one line's setting; false, with the reason, when it cannot.
bool apply_line(const std::string& key, const std::string& value, ReadSettings& settings,
                std::string& problem) {
  if (key == kColumns) {
    std::optional<ColumnMapping> mapping = column_mapping(value, problem);
    if (!mapping) return false;
    settings.columns = *mapping;
    return true;
  }
  if (key == kEncoding) {
    std::optional<Encoding> encoding = encoding_named(value);
    if (!encoding) {
      problem = "the encoding is utf-8, latin-1 or cp1252, not \"" + value + "\"";
      return false;
    }
    settings.encoding = *encoding;
    return true;
  }
  // The yes/no keys share the parsing below through a pointer to their field; any other key leaves
  // it null and is refused before its value is looked at.
  bool* flag = key == kDecimalComma ? &settings.amounts.decimal_comma
               : key == kDayFirst   ? &settings.day_first
               : key == kCents      ? &settings.amounts.cents
                                    : nullptr;
  if (!flag) {
    problem = "unknown key \"" + key + "\"";
    return false;
  }
  std::optional<bool> answer = yes_or_no(value);
  if (!answer) {
    problem = std::string(key) + " is yes or no, not \"" + value + "\"";
    return false;
  }
  *flag = *answer;
  return true;
}

}  // namespace

std::optional<ReadSettings> read_profile(std::string_view text, std::string& problem) {
  ReadSettings settings;
  int number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    start = end == std::string_view::npos ? text.size() : end + 1;
    // Blank and comment lines count too, so that the number in a reason is the line's place in the
    // text.
    ++number;
    std::string content = trimmed(line);
    if (content.empty() || content.front() == '#') continue;
    // Only the first equals sign splits, since a value may hold more: "columns = date=Value
    // Date,amount=Credit" has the value "date=Value Date,amount=Credit".
    size_t equals = content.find('=');
    std::string why;
    if (equals == std::string::npos)
      why = "expected 'key = value'";
    else
      apply_line(trimmed(content.substr(0, equals)), trimmed(content.substr(equals + 1)), settings,
                 why);
    // The reason, not apply_line's result, decides here, so a refusal there has to leave a text in
    // it.
    if (!why.empty()) {
      problem = "line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    }
  }
  return settings;
}

std::string profile_text(const ReadSettings& settings) {
  std::string text = "# How arbill import reads this bank's or system's files.\n";
  if (!settings.columns.empty())
    text += std::string(kColumns) + " = " + mapping_text(settings.columns) + "\n";
  text += std::string(kEncoding) + " = " + std::string(encoding_name(settings.encoding)) + "\n";
  text += std::string(kDecimalComma) + " = " + std::string(yes_no(settings.amounts.decimal_comma)) +
          "\n";
  text += std::string(kDayFirst) + " = " + std::string(yes_no(settings.day_first)) + "\n";
  text += std::string(kCents) + " = " + std::string(yes_no(settings.amounts.cents)) + "\n";
  return text;
}

}  // namespace arbill::entry_import
