// The messages and prompts more than one screen of the menu program shows.
#pragma once

#include <string>
#include <string_view>

namespace arbill::menu::message {

constexpr std::string_view kInvalidCommand = "Invalid Command";
constexpr std::string_view kInvalidOption = "Invalid Option";
constexpr std::string_view kCommandQueueFull = "Command Queue Full";
// Shown before the key label of function key 1.
constexpr std::string_view kOptionPrompt = "Enter option number or press ";

// Nothing may follow a command that must be last.
inline std::string must_be_last(const std::string& command) {
  return "Command " + command + " Must Be Last in Queue";
}

}  // namespace arbill::menu::message
