// Key scripts: UTF-8 text in which every character is one key, line ends
// are ignored, a line starting with "//" is a comment, and braces name keys.
// A character beyond ASCII types its code page 437 code, as the terminal
// does (é is 130); one the code page does not hold is a key the console
// refuses with a bell, as the terminal refuses it.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace arbill {

// An item of a parsed script: a character code, or kSnapItem. A function key
// is two items, the extended-key code 0 and then 58 + its number; any other
// extended key is 0 and then the PC's scan code of the key.
constexpr int kSnapItem = -1;
// A typed character the code page does not hold: the console rings the bell
// and the program never sees it.
constexpr int kNotInCodePage = -2;
constexpr int kExtendedKeyCode = 0;
constexpr int kFunctionKeyOffset = 58;

// The keys of one character the screens act on.
namespace key_code {
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
}  // namespace key_code

// The scan codes of the extended keys other than the function keys. The
// field editor refuses them with the bell, as it refuses every extended key
// that is no function key (Left takes back a character, as Backspace does);
// the report viewer moves with them.
namespace scan_code {
constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kPageUp = 73;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kPageDown = 81;
}  // namespace scan_code

// The key names of scripts, one table: {ENTER}, {BS}, {ESC}, {F1}..{F10},
// {UP}, {DOWN}, {LEFT}, {RIGHT}, {PGUP}, {PGDN}, {HOME}, {END}, {LBRACE}
// and {SNAP}.
struct KeyName {
  std::string_view name;
  std::vector<int> items;
};
const std::vector<KeyName>& key_names();

class KeyScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws KeyScriptError naming the line of an unknown or unclosed brace, or
// of bytes that are not UTF-8.
std::vector<int> parse_key_script(const std::string& text);

// The items of a named key; known is false for a name not in the table.
std::vector<int> key_names_items(const std::string& name, bool& known);

}  // namespace arbill
