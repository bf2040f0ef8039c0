// The PC character set: screen cells hold code page 437 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace arbill {

char32_t cp437_to_unicode(uint8_t code);
std::string utf8(char32_t code_point);
std::string cp437_to_utf8(uint8_t code);
// A text of the company's files for the host: ASCII as it is, the PC's
// characters beyond it in UTF-8.
std::string cp437_text_to_utf8(std::string_view text);

// The code of a typed character: an ASCII one is its own code, one beyond
// ASCII the code page 437 code that shows it (é 130, ü 129, £ 156), and -1
// when the code page does not hold it (€, ő).
int cp437_of(char32_t code_point);

// Decodes the UTF-8 character at text[at] and moves at past it; false, with
// at moved one byte, for bytes that are not UTF-8 (a lone continuation
// byte, a sequence cut short, an overlong form, a surrogate).
bool next_utf8(std::string_view text, size_t& at, char32_t& code_point);

// The box characters the frames are drawn with.
namespace box {
constexpr char kVertical = static_cast<char>(179);
constexpr char kTopRight = static_cast<char>(191);
constexpr char kBottomLeft = static_cast<char>(192);
constexpr char kHorizontal = static_cast<char>(196);
constexpr char kBottomRight = static_cast<char>(217);
constexpr char kTopLeft = static_cast<char>(218);
}  // namespace box

}  // namespace arbill
