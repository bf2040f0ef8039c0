// The text of a file of entries brought in from another system or a bank:
// its encoding (UTF-8, with or without a byte-order mark, or Latin-1 or
// Windows-1252 when the operator says so), the separator its header row
// shows, and each field brought to the PC character set (code page 437)
// that the company files hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace arbill::entry_import {

enum class Encoding { kUtf8, kLatin1, kCp1252 };

// "utf-8", "latin-1", "cp1252" (and their usual other spellings, in any
// case); nullopt for a name that is none of them.
std::optional<Encoding> encoding_named(std::string_view name);
// The name a profile keeps: "utf-8", "latin-1", "cp1252".
std::string_view encoding_name(Encoding encoding);

// The text without the UTF-8 byte-order mark it may start with.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
bool starts_with_byte_order_mark(std::string_view text);

// The separator of the fields: the one of ",", ";" and tab that the first
// line holds most often outside quotes; "," when it holds none.
char separator_of(std::string_view text);

// A field in the PC character set; false, with the reason, when it holds
// bytes that are not text of the encoding, a control character, or a
// character the code page does not hold.
bool field_in_code_page(std::string_view field, Encoding encoding, std::string& out,
                        std::string& problem);

}  // namespace arbill::entry_import
