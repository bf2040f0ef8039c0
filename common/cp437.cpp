/*
 * Converts between code page 437 bytes, Unicode code points and UTF-8. Two tables carry the
 * mapping, one for codes below 32 and one for 128-255; between them a code is its own code point,
 * except 127. Outward, cp437_to_unicode looks a byte up and utf8 encodes it; the other way,
 * next_utf8 decodes a character and cp437_of finds its code through a reversed copy of the upper
 * table.
 */
#include "cp437.hpp"

#include <unordered_map>

namespace arbill {

namespace {

// Glyphs of the control codes 0-31 as the PC screen shows them.
constexpr char32_t kLow[32] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// Codes 128-255.
constexpr char32_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

}  // namespace

char32_t cp437_to_unicode(uint8_t code) {
  // Code 0 gives a blank, so an empty cell never puts a NUL into the text.
  if (code == 0) return U' ';
  if (code < 32) return kLow[code];
  if (code == 127) return 0x2302;
  if (code < 128) return code;
  return kHigh[code - 128];
}

// The size of the code point picks the number of bytes: é, 0xE9, is below 0x800, so it becomes
// 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
std::string utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return out;
}

std::string cp437_to_utf8(uint8_t code) { return utf8(cp437_to_unicode(code)); }

std::string cp437_text_to_utf8(std::string_view text) {
  std::string converted;
  converted.reserve(text.size());
  for (char c : text) {
    // Control codes and 127 pass unchanged here, so a line end stays a line end; cp437_to_utf8
    // would turn it into its screen glyph.
    if (static_cast<uint8_t>(c) < 0x80)
      converted += c;
    else
      converted += cp437_to_utf8(static_cast<uint8_t>(c));
  }
  return converted;
}

int cp437_of(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  // Built once, on the first call with a character beyond ASCII. Only codes 128-255 are in it, so
  // the glyphs of the control codes, such as 0x263A, give -1.
  static const std::unordered_map<char32_t, int> codes = [] {
    std::unordered_map<char32_t, int> table;
    for (int code = 128; code < 256; ++code) table[kHigh[code - 128]] = code;
    return table;
  }();
  auto found = codes.find(c);
  return found == codes.end() ? -1 : found->second;
}

bool next_utf8(std::string_view text, size_t& at, char32_t& c) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  // The caller keeps at inside the text: this byte is read before any length check.
  unsigned char lead = byte(at);
  size_t length = lead < 0x80           ? 1
                  : (lead >> 5) == 0x6  ? 2
                  : (lead >> 4) == 0xE  ? 3
                  : (lead >> 3) == 0x1E ? 4
                                        : 0;
  if (length == 0 || at + length > text.size()) {
    ++at;
    return false;
  }
  // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four.
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) {
      // One byte is skipped, not the whole length, so the byte that broke the sequence can start
      // the next character.
      ++at;
      return false;
    }
    value = (value << 6) | (byte(at + k) & 0x3F);
  }
  // The least value each length may hold: C0 80 decodes to 0, below 0x80, and is refused.
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kShortest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++at;
    return false;
  }
  at += length;
  c = value;
  return true;
}

}  // namespace arbill
