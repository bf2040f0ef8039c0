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
