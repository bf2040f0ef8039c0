#include "codec.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <random>
#include <vector>

namespace arbill {
namespace {

std::vector<uint8_t> mbf4(double value) {
  std::vector<uint8_t> bytes(4);
  put_mbf4(bytes.data(), value);
  return bytes;
}

TEST(Mbf, SpecExamples) {
  EXPECT_EQ(mbf4(1.0), (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x81}));
  EXPECT_EQ(mbf4(-0.5), (std::vector<uint8_t>{0x00, 0x00, 0x80, 0x80}));
  EXPECT_EQ(mbf4(0.0), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(Mbf, ExponentZeroReadsAsZero) {
  uint8_t four[4] = {0x12, 0x34, 0xD6, 0x00};
  EXPECT_EQ(get_mbf4(four), 0.0);
  uint8_t eight[8] = {1, 2, 3, 4, 5, 6, 0xFF, 0x00};
  EXPECT_EQ(get_mbf8(eight), 0.0);
}

// The decoding as the format defines it: the mantissa built byte by byte in
// doubles and scaled with ldexp.
double plain_mbf(const uint8_t* bytes, int mantissa_bytes) {
  int exponent = bytes[mantissa_bytes];
  if (exponent == 0) return 0.0;
  double mantissa = (bytes[mantissa_bytes - 1] & 0x7F) | 0x80;
  for (int i = mantissa_bytes - 2; i >= 0; --i) mantissa = mantissa * 256.0 + bytes[i];
  double value = std::ldexp(mantissa, exponent - 128 - 8 * mantissa_bytes);
  return (bytes[mantissa_bytes - 1] & 0x80) ? -value : value;
}

// Every exponent, both signs, mantissas at the edges (all zero, all ones,
// a last byte that rounds the 56-bit mantissa up or to even) and random
// ones: the decoded value is the plain decoding's, bit for bit.
TEST(Mbf, DecodesAsThePlainWayBitForBit) {
  std::mt19937 random(20);
  std::vector<std::array<uint8_t, 7>> mantissas = {
      {0, 0, 0, 0, 0, 0, 0},
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
      {0x04, 0, 0, 0, 0, 0, 0},  // half of the last place kept: to even
      {0x0C, 0, 0, 0, 0, 0, 0},  // half with an odd last place: up
      {0x05, 0, 0, 0, 0, 0, 0x40},
      {0xFC, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},  // rounds up into a new bit
  };
  for (int k = 0; k < 200; ++k) {
    std::array<uint8_t, 7> m{};
    for (auto& b : m) b = static_cast<uint8_t>(random());
    mantissas.push_back(m);
  }
  for (int exponent = 0; exponent <= 255; ++exponent)
    for (const auto& m : mantissas)
      for (uint8_t sign : {0x00, 0x80}) {
        uint8_t eight[8], four[4];
        std::copy(m.begin(), m.end(), eight);
        eight[6] = static_cast<uint8_t>((eight[6] & 0x7F) | sign);
        eight[7] = static_cast<uint8_t>(exponent);
        std::copy(eight + 4, eight + 7, four);
        four[3] = static_cast<uint8_t>(exponent);
        ASSERT_EQ(std::bit_cast<uint64_t>(get_mbf8(eight)),
                  std::bit_cast<uint64_t>(plain_mbf(eight, 7)))
            << exponent;
        ASSERT_EQ(std::bit_cast<uint64_t>(get_mbf4(four)),
                  std::bit_cast<uint64_t>(plain_mbf(four, 3)))
            << exponent;
      }
}

TEST(Mbf, Mbf8IsExactForWholeCents) {
  // Every whole number of cents the system accepts survives the round trip.
  std::vector<double> samples = {1, -1, 5, 99, 1250, -1250, 123456789, -98765432101.0,
                                 1e11, -1e11, 99999999999.0, 4294967297.0, 1e12, -2e12};
  for (double step = 1; step < 1e11; step = step * 3 + 7) {
    samples.push_back(step);
    samples.push_back(-step - 1);
  }
  for (double cents : samples) {
    uint8_t bytes[8];
    put_mbf8(bytes, cents);
    EXPECT_EQ(get_mbf8(bytes), cents) << cents;
  }
}

TEST(Mbf, Mbf4IsExactForEveryDate) {
  for (int year = 0; year <= 99; ++year)
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= 31; ++day) {
        double date = year * 10000 + month * 100 + day;
        uint8_t bytes[4];
        put_mbf4(bytes, date);
        ASSERT_EQ(get_mbf4(bytes), date);
        put_mbf4(bytes, -date);
        ASSERT_EQ(get_mbf4(bytes), -date);
      }
}

TEST(Int16, LittleEndianSigned) {
  uint8_t bytes[2];
  put_int16(bytes, -1);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xFF);
  EXPECT_EQ(get_int16(bytes), -1);
  put_int16(bytes, 0x1234);
  EXPECT_EQ(bytes[0], 0x34);
  EXPECT_EQ(bytes[1], 0x12);
  EXPECT_EQ(get_word(bytes), 0x1234);
  put_int16(bytes, 32767);
  EXPECT_EQ(get_int16(bytes), 32767);
}

TEST(Text, PaddedOnWriteStrippedOnRead) {
  uint8_t bytes[8];
  put_text(bytes, 8, "AB");
  EXPECT_EQ(get_text_raw(bytes, 8), "AB      ");
  EXPECT_EQ(get_text(bytes, 8), "AB");
  put_text(bytes, 8, "TOO LONG TEXT");
  EXPECT_EQ(get_text_raw(bytes, 8), "TOO LONG");
  put_text(bytes, 8, "");
  EXPECT_EQ(get_text(bytes, 8), "");
}

// A field read into a string that held a longer text before: the field
// trimmed as get_text trims it, for every width and every place the last
// non-blank can stand (blanks passed over eight at a time, then one by one).
TEST(Text, AssignedTrimmedAsGetTextTrimsIt) {
  std::string out = "a text longer than any of the fields below, held before";
  for (int width = 0; width <= 40; ++width)
    for (int last = -1; last < width; ++last) {
      std::vector<uint8_t> field(static_cast<size_t>(width), ' ');
      for (int k = 0; k <= last; ++k) field[static_cast<size_t>(k)] = k % 3 == 1 ? ' ' : 'X';
      if (last >= 0) field[static_cast<size_t>(last)] = 'Z';
      assign_text(out, field.data(), width);
      ASSERT_EQ(out, get_text(field.data(), width)) << width << " " << last;
    }
}

// Six-byte amounts read as the plain way reads them, digit after digit in
// doubles: every sign pattern and the digits at their edges, bit for bit.
TEST(Amount6, DecodesAsThePlainWayBitForBit) {
  auto plain = [](const uint8_t* bytes) {
    double value = 0;
    bool negative = false;
    for (int i = 0; i < 3; ++i) {
      int digit = get_int16(bytes + 2 * i);
      if (digit < 0) negative = true;
      double magnitude = std::fabs(value) * 32767.0 + std::abs(digit);
      value = negative ? -magnitude : magnitude;
    }
    return value;
  };
  const int digits[] = {0, 1, -1, 2, -2, 32766, -32766, 32767, -32767, -32768, 12345, -9};
  for (int a : digits)
    for (int b : digits)
      for (int c : digits) {
        uint8_t bytes[6];
        put_int16(bytes, a);
        put_int16(bytes + 2, b);
        put_int16(bytes + 4, c);
        ASSERT_EQ(std::bit_cast<uint64_t>(get_amount6(bytes)),
                  std::bit_cast<uint64_t>(plain(bytes)))
            << a << " " << b << " " << c;
      }
}

std::vector<int> amount_digits(double value) {
  uint8_t bytes[6];
  put_amount6(bytes, value);
  return {get_int16(bytes), get_int16(bytes + 2), get_int16(bytes + 4)};
}

TEST(SixByteAmount, Digits) {
  EXPECT_EQ(amount_digits(0), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(amount_digits(-1), (std::vector<int>{0, 0, -1}));
  EXPECT_EQ(amount_digits(32767), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(amount_digits(32767.0 * 32767 + 5), (std::vector<int>{1, 0, 5}));
  EXPECT_EQ(amount_digits(-(32767.0 * 32767 + 2 * 32767 + 3)), (std::vector<int>{-1, -2, -3}));
  // The writer rounds to a whole number first.
  EXPECT_EQ(amount_digits(1249.5), (std::vector<int>{0, 0, 1250}));
  EXPECT_EQ(amount_digits(-1249.6), (std::vector<int>{0, 0, -1250}));
}

TEST(SixByteAmount, RoundTrips) {
  for (double value : {0.0, 1.0, -1.0, 15551234.0, 15125551234.0, 1e11, -1e11, -1e12, 32766.0})
    EXPECT_EQ([&] {
      uint8_t bytes[6];
      put_amount6(bytes, value);
      return get_amount6(bytes);
    }(), value);
}

TEST(SixByteAmount, ReaderTakesTheFirstNegativeSign) {
  // A negative first digit makes the whole number negative, with the
  // magnitudes of the later digits combined.
  uint8_t bytes[6];
  put_int16(bytes, -1);
  put_int16(bytes + 2, 2);
  put_int16(bytes + 4, 3);
  EXPECT_EQ(get_amount6(bytes), -((1.0 * 32767 + 2) * 32767 + 3));
  put_int16(bytes, 0);
  put_int16(bytes + 2, -4);
  put_int16(bytes + 4, 5);
  EXPECT_EQ(get_amount6(bytes), -(4.0 * 32767 + 5));
}

}  // namespace
}  // namespace arbill
