#include "codec.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace arbill {

int16_t get_int16(const uint8_t* bytes) {
  return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
}

uint16_t get_word(const uint8_t* bytes) {
  return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

void put_int16(uint8_t* bytes, int value) {
  auto word = static_cast<uint16_t>(value);
  bytes[0] = static_cast<uint8_t>(word & 0xFF);
  bytes[1] = static_cast<uint8_t>(word >> 8);
}

namespace {

// 2^power as a double, for the powers an MBF exponent gives (-183 .. 103):
// made from its bits, so that decoding needs no ldexp.
double power_of_two(int power) {
  return std::bit_cast<double>(static_cast<uint64_t>(1023 + power) << 52);
}

// Shared by both MBF widths: mantissa_bytes is 3 or 7. The mantissa, with
// its hidden leading one restored, is a whole number of at most 56 bits:
// turned into a double it is rounded once, to nearest, as building it byte
// by byte in doubles would round it, and scaling by a power of two is exact.
double get_mbf(const uint8_t* bytes, int mantissa_bytes) {
  int exponent = bytes[mantissa_bytes];
  if (exponent == 0) return 0.0;
  bool negative = (bytes[mantissa_bytes - 1] & 0x80) != 0;
  uint64_t mantissa = (bytes[mantissa_bytes - 1] & 0x7F) | 0x80;
  for (int i = mantissa_bytes - 2; i >= 0; --i) mantissa = (mantissa << 8) | bytes[i];
  double value =
      static_cast<double>(mantissa) * power_of_two(exponent - 128 - 8 * mantissa_bytes);
  return negative ? -value : value;
}

void put_mbf(uint8_t* bytes, double value, int mantissa_bytes) {
  std::memset(bytes, 0, mantissa_bytes + 1);
  if (value == 0.0 || std::isnan(value)) return;
  bool negative = value < 0;
  int exponent2 = 0;
  double fraction = std::frexp(std::fabs(value), &exponent2);  // 0.5 <= fraction < 1
  int bits = 8 * mantissa_bytes;
  double scaled = std::round(std::ldexp(fraction, bits));
  if (scaled >= std::ldexp(1.0, bits)) {  // rounding carried into a new bit
    scaled = std::ldexp(1.0, bits - 1);
    ++exponent2;
  }
  int exponent = exponent2 + 128;
  if (exponent <= 0) return;  // too small for the format: zero
  if (exponent > 255) {       // too large: the largest magnitude
    exponent = 255;
    scaled = std::ldexp(1.0, bits) - 1;
  }
  for (int i = 0; i < mantissa_bytes; ++i) {
    double byte = std::fmod(scaled, 256.0);
    bytes[i] = static_cast<uint8_t>(byte);
    scaled = (scaled - byte) / 256.0;
  }
  bytes[mantissa_bytes - 1] = static_cast<uint8_t>((bytes[mantissa_bytes - 1] & 0x7F) |
                                                   (negative ? 0x80 : 0x00));
  bytes[mantissa_bytes] = static_cast<uint8_t>(exponent);
}

constexpr double kAmountBase = 32767.0;

}  // namespace

double get_mbf4(const uint8_t* bytes) { return get_mbf(bytes, 3); }
void put_mbf4(uint8_t* bytes, double value) { put_mbf(bytes, value, 3); }
double get_mbf8(const uint8_t* bytes) { return get_mbf(bytes, 7); }
void put_mbf8(uint8_t* bytes, double value) { put_mbf(bytes, value, 7); }

std::string get_text_raw(const uint8_t* bytes, int width) {
  return std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(width));
}

// Trimmed on the bytes themselves: one string made, not a padded one first.
std::string get_text(const uint8_t* bytes, int width) {
  return rtrim(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(width)));
}

// The blanks at the end of a field are passed over eight at a time.
void assign_text(std::string& out, const uint8_t* bytes, int width) {
  constexpr uint64_t kEightBlanks = 0x2020202020202020ULL;
  size_t end = static_cast<size_t>(width);
  for (uint64_t word; end >= 8; end -= 8) {
    std::memcpy(&word, bytes + end - 8, 8);
    if (word != kEightBlanks) break;
  }
  while (end > 0 && bytes[end - 1] == ' ') --end;
  out.assign(reinterpret_cast<const char*>(bytes), end);
}

void put_text(uint8_t* bytes, int width, std::string_view text) {
  std::string padded = pad_right(text, width);
  std::memcpy(bytes, padded.data(), static_cast<size_t>(width));
}

void put_changed_text(uint8_t* bytes, int width, std::string_view text) {
  if (get_text(bytes, width) != rtrim(text.substr(0, static_cast<size_t>(width))))
    put_text(bytes, width, text);
}

double get_amount6(const uint8_t* bytes) {
  // Once any digit is negative the number is negative; the magnitudes are
  // combined either way. They stay below 2^46, so whole numbers hold them
  // exactly, as doubles would.
  int first = get_int16(bytes), second = get_int16(bytes + 2), third = get_int16(bytes + 4);
  constexpr int64_t kBase = static_cast<int64_t>(kAmountBase);
  int64_t magnitude = (std::abs(first) * kBase + std::abs(second)) * kBase + std::abs(third);
  double value = static_cast<double>(magnitude);
  return (first | second | third) < 0 ? -value : value;
}

void put_amount6(uint8_t* bytes, double value) {
  double magnitude = std::floor(std::fabs(value) + 0.5);
  double high = std::floor(std::floor(magnitude / kAmountBase) / kAmountBase);
  double middle = std::floor(magnitude / kAmountBase) - kAmountBase * high;
  double low = magnitude - kAmountBase * std::floor(magnitude / kAmountBase);
  int sign = value < 0 ? -1 : 1;
  put_int16(bytes, sign * static_cast<int>(high));
  put_int16(bytes + 2, sign * static_cast<int>(middle));
  put_int16(bytes + 4, sign * static_cast<int>(low));
}

std::string rtrim(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string(text.substr(0, end));
}

std::string trim(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size() && text[begin] == ' ') ++begin;
  return rtrim(text.substr(begin));
}

std::string pad_right(std::string_view text, int width) {
  std::string result(text.substr(0, static_cast<size_t>(width)));
  result.resize(static_cast<size_t>(width), ' ');
  return result;
}

std::string to_upper(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return result;
}

std::string to_lower(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return result;
}

size_t find_any_case(std::string_view text, std::string_view part) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (size_t at = 0; at + part.size() <= text.size(); ++at) {
    size_t i = 0;
    while (i < part.size() && lower(text[at + i]) == lower(part[i])) ++i;
    if (i == part.size()) return at;
  }
  return std::string_view::npos;
}

}  // namespace arbill
