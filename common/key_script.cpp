#include "key_script.hpp"

#include <sstream>

#include "cp437.hpp"

namespace arbill {

std::vector<int> key_names_items(const std::string& name, bool& known) {
  known = true;
  if (name == "ENTER") return {13};
  if (name == "BS") return {8};
  if (name == "ESC") return {27};
  if (name == "LBRACE") return {'{'};
  if (name == "SNAP") return {kSnapItem};
  if (name.size() >= 2 && name[0] == 'F') {
    std::string digits = name.substr(1);
    if (digits == "1" || digits == "2" || digits == "3" || digits == "4" || digits == "5" ||
        digits == "6" || digits == "7" || digits == "8" || digits == "9" || digits == "10")
      return {kExtendedKeyCode, kFunctionKeyOffset + std::stoi(digits)};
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
      i = close;
    }
  }
  return items;
}

}  // namespace arbill
