/*
 * Flattens a key script into one list of key items, walking each line byte by byte: ASCII goes in
 * as its own code, other characters pass through the code page, and a name in braces is replaced
 * by its items from the key table. A malformed script throws with its line number, so no partial
 * list is returned.
 */
#include "key_script.hpp"

#include <sstream>

#include "cp437.hpp"

namespace arbill {

// Built on the first call and shared afterwards, so the reference stays good.
const std::vector<KeyName>& key_names() {
  static const std::vector<KeyName> names = [] {
    std::vector<KeyName> table = {
        {"ENTER", {key_code::kEnter}},
        {"BS", {key_code::kBackspace}},
        {"ESC", {key_code::kEscape}},
        {"UP", {kExtendedKeyCode, scan_code::kUp}},
        {"DOWN", {kExtendedKeyCode, scan_code::kDown}},
        {"LEFT", {kExtendedKeyCode, scan_code::kLeft}},
        {"RIGHT", {kExtendedKeyCode, scan_code::kRight}},
        {"PGUP", {kExtendedKeyCode, scan_code::kPageUp}},
        {"PGDN", {kExtendedKeyCode, scan_code::kPageDown}},
        {"HOME", {kExtendedKeyCode, scan_code::kHome}},
        {"END", {kExtendedKeyCode, scan_code::kEnd}},
        {"LBRACE", {'{'}},
        {"SNAP", {kSnapItem}},
    };
    // KeyName holds only a view of its name, so the names must be literals; a string built in the
    // loop would leave the view dangling. F1 becomes 0, 59 and F10 becomes 0, 68.
    static const char* const kFunctionKeys[] = {"F1", "F2", "F3", "F4", "F5",
                                                "F6", "F7", "F8", "F9", "F10"};
    for (int n = 1; n <= 10; ++n)
      table.push_back({kFunctionKeys[n - 1], {kExtendedKeyCode, kFunctionKeyOffset + n}});
    return table;
  }();
  return names;
}

// Names match exactly, capitals included.
std::vector<int> key_names_items(const std::string& name, bool& known) {
  for (const auto& key : key_names())
    if (key.name == name) {
      known = true;
      return key.items;
    }
  known = false;
  return {};
}

std::vector<int> parse_key_script(const std::string& text) {
  std::vector<int> items;
  std::istringstream in(text);
  int line_number = 0;
  for (std::string line; std::getline(in, line);) {
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only the very start of a line counts: after a blank, "//" is typed as two keys.
    if (line.rfind("//", 0) == 0) continue;
    for (size_t i = 0; i < line.size(); ++i) {
      char c = line[i];
      if (static_cast<unsigned char>(c) >= 0x80) {
        char32_t typed = 0;
        if (!next_utf8(line, i, typed))
          throw KeyScriptError("key script line " + std::to_string(line_number) +
                               ": not UTF-8 text");
        int code = cp437_of(typed);
        items.push_back(code < 0 ? kNotInCodePage : code);
        --i;  // the loop steps past the character's last byte
        continue;
      }
      if (c != '{') {
        items.push_back(static_cast<unsigned char>(c));
        continue;
      }
      // The closing brace must be on the same line. "{}" gives an empty name, refused as unknown,
      // and a '}' outside braces is an ordinary key.
      size_t close = line.find('}', i);
      if (close == std::string::npos)
        throw KeyScriptError("key script line " + std::to_string(line_number) +
                             ": '{' without '}' (write {LBRACE} for the key itself)");
      std::string name = line.substr(i + 1, close - i - 1);
      bool known = false;
      auto named = key_names_items(name, known);
      if (!known)
        throw KeyScriptError("key script line " + std::to_string(line_number) +
                             ": unknown key {" + name + "}");
      items.insert(items.end(), named.begin(), named.end());
      // Left on the closing brace, which the loop's own step then passes.
      i = close;
    }
  }
  return items;
}

}  // namespace arbill
