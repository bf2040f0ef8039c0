/*
 * Finds the separator of a file of entries and converts its fields to code page 437.
 * encoding_named and encoding_name search one table in opposite directions. field_in_code_page
 * copies plain ASCII straight through and takes other fields character by character:
 * next_character decodes a Unicode code point, which is refused if it is a control character and
 * otherwise looked up in the code page.
 */
#include "entry_import/import_text.hpp"

#include <array>
#include <cstdio>

#include "codec.hpp"
#include "cp437.hpp"

namespace arbill::entry_import {

namespace {

struct EncodingName {
  std::string_view name;
  Encoding encoding;
};
// The first name of each encoding is the one a profile keeps.
constexpr EncodingName kEncodingNames[] = {
    {"utf-8", Encoding::kUtf8},          {"utf8", Encoding::kUtf8},
    {"latin-1", Encoding::kLatin1},      {"latin1", Encoding::kLatin1},
    {"iso-8859-1", Encoding::kLatin1},   {"cp1252", Encoding::kCp1252},
    {"windows-1252", Encoding::kCp1252},
};

// Windows-1252 where it differs from Latin-1: the characters of 0x80-0x9F
// (0 for the five codes it leaves unused).
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

constexpr char32_t kNoCharacter = 0;

// The characters of the field one by one; false at bytes that are no text.
bool next_character(std::string_view field, Encoding encoding, size_t& at, char32_t& c) {
  if (encoding == Encoding::kUtf8) return next_utf8(field, at, c);
  // A Latin-1 byte equals its code point, so only Windows-1252 needs the table, and only for 0x80
  // to 0x9F.
  auto byte = static_cast<unsigned char>(field[at++]);
  c = byte;
  if (encoding == Encoding::kCp1252 && byte >= 0x80 && byte < 0xA0) c = kCp1252High[byte - 0x80];
  // A zero from the table marks an unused code and fails, while a real NUL byte passes here and is
  // refused by field_in_code_page as a control character.
  return c != kNoCharacter || byte == 0;
}

std::string code_point_name(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

}  // namespace

std::optional<Encoding> encoding_named(std::string_view name) {
  // The table's names are in lower case, so lowering the wanted name once is enough to ignore
  // case.
  std::string wanted = to_lower(name);
  for (const auto& known : kEncodingNames)
    if (known.name == wanted) return known.encoding;
  return std::nullopt;
}

std::string_view encoding_name(Encoding encoding) {
  for (const auto& known : kEncodingNames)
    if (known.encoding == encoding) return known.name;
  return "utf-8";
}

bool starts_with_byte_order_mark(std::string_view text) {
  return text.substr(0, kByteOrderMark.size()) == kByteOrderMark;
}

char separator_of(std::string_view text) {
  constexpr char kSeparators[] = {',', ';', '\t'};
  int counts[3] = {0, 0, 0};
  bool quoted = false;
  for (char c : text) {
    // A doubled quote inside a quoted field flips the state twice and so changes nothing. A line
    // end within quotes does not end the header row.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    for (int k = 0; k < 3; ++k)
      if (c == kSeparators[k]) ++counts[k];
  }
  // Only a greater count wins, so a tie goes to the earlier in the list: two commas and two
  // semicolons give the comma.
  int best = 0;
  for (int k = 1; k < 3; ++k)
    if (counts[k] > counts[best]) best = k;
  return kSeparators[best];
}

bool field_in_code_page(std::string_view field, Encoding encoding, std::string& out,
                        std::string& problem) {
  // Most fields are plain ASCII, the same in every encoding and the code page.
  bool plain = true;
  for (char c : field) plain = plain && c >= 0x20 && c < 0x7F;
  if (plain) {
    out.assign(field);
    return true;
  }
  // From here on a refusal leaves the characters converted so far in out, so its content counts
  // only when the result is true.
  out.clear();
  out.reserve(field.size());
  size_t at = 0;
  while (at < field.size()) {
    char32_t c = 0;
    if (!next_character(field, encoding, at, c)) {
      problem =
          encoding == Encoding::kUtf8
              ? "is not UTF-8 text: name the file's encoding with --encoding latin-1 or "
                "--encoding cp1252"
              : "holds a byte that is no character of " + std::string(encoding_name(encoding));
      return false;
    }
    // Latin-1 bytes from 0x80 to 0x9F arrive here unchanged as control codes: 0x85 is refused as
    // U+0085.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
      problem = "holds the control character " + code_point_name(c);
      return false;
    }
    int code = cp437_of(c);
    if (code < 0) {
      problem = "holds " + utf8(c) + " (" + code_point_name(c) +
                "), which the PC character set of the company files does not have";
      return false;
    }
    out.push_back(static_cast<char>(code));
  }
  return true;
}

}  // namespace arbill::entry_import
