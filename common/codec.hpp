// Byte encodings of the company files and the session block: 16-bit integers,
// Microsoft Binary Format reals, fixed-width texts and the six-byte amount.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace arbill {

// 16-bit little-endian integers.
int16_t get_int16(const uint8_t* bytes);
uint16_t get_word(const uint8_t* bytes);
void put_int16(uint8_t* bytes, int value);

// MBF single precision: three mantissa bytes (least significant first, the top
// bit of the third replaced by the sign), then the exponent with bias 128.
double get_mbf4(const uint8_t* bytes);
void put_mbf4(uint8_t* bytes, double value);

// MBF double precision: seven mantissa bytes and the exponent.
double get_mbf8(const uint8_t* bytes);
void put_mbf8(uint8_t* bytes, double value);

// Text n: n characters, left-aligned and blank-padded. Readers strip trailing
// blanks; get_text_raw keeps them.
std::string get_text(const uint8_t* bytes, int width);
std::string get_text_raw(const uint8_t* bytes, int width);
// get_text into a string that keeps its room: no string is made.
void assign_text(std::string& out, const uint8_t* bytes, int width);
void put_text(uint8_t* bytes, int width, std::string_view text);
// The same, but only when the bytes do not already hold the text (trailing
// blanks aside): a record written back unchanged keeps its bytes as read.
void put_changed_text(uint8_t* bytes, int width, std::string_view text);

// The six-byte amount: three int16 digits of base 32767, all carrying the sign.
double get_amount6(const uint8_t* bytes);
void put_amount6(uint8_t* bytes, double value);

// Text helpers shared by every layout.
std::string rtrim(std::string_view text);
std::string trim(std::string_view text);  // blanks off both ends
std::string pad_right(std::string_view text, int width);
std::string to_upper(std::string_view text);
std::string to_lower(std::string_view text);
// Where part first stands in text, capitals or not (A-Z as a-z); npos when
// it does not. An empty part stands at 0.
size_t find_any_case(std::string_view text, std::string_view part);

}  // namespace arbill
