// Key scripts: UTF-8 text in which every character is one key, line ends
// are ignored, a line starting with "//" is a comment, and braces name keys.
// A character beyond ASCII types its code page 437 code, as the terminal
// does (é is 130); one the code page does not hold is a key the console
// refuses with a bell, as the terminal refuses it.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace arbill {

// An item of a parsed script: a character code, or kSnapItem. A function key
// is two items, the extended-key code 0 and then 58 + its number.
constexpr int kSnapItem = -1;
// A typed character the code page does not hold: the console rings the bell
// and the program never sees it.
constexpr int kNotInCodePage = -2;
constexpr int kExtendedKeyCode = 0;
constexpr int kFunctionKeyOffset = 58;

class KeyScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws KeyScriptError naming the line of an unknown or unclosed brace, or
// of bytes that are not UTF-8.
std::vector<int> parse_key_script(const std::string& text);

// {ENTER}, {BS}, {ESC}, {F1}..{F10}, {LBRACE}, {SNAP}
std::vector<int> key_names_items(const std::string& name, bool& known);

}  // namespace arbill
