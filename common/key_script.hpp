// Key scripts: text in which every character is one key, line ends are
// ignored, a line starting with "//" is a comment, and braces name keys.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace arbill {

// An item of a parsed script: a character code, or kSnapItem. A function key
// is two items, the extended-key code 0 and then 58 + its number.
constexpr int kSnapItem = -1;
constexpr int kExtendedKeyCode = 0;
constexpr int kFunctionKeyOffset = 58;

class KeyScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws KeyScriptError naming the line of an unknown or unclosed brace.
std::vector<int> parse_key_script(const std::string& text);

// {ENTER}, {BS}, {ESC}, {F1}..{F10}, {LBRACE}, {SNAP}
std::vector<int> key_names_items(const std::string& name, bool& known);

}  // namespace arbill
