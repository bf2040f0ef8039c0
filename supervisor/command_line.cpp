#include "command_line.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "subcommands.hpp"

namespace arbill::supervisor {

namespace {

// The synopsis of a run of the system: snaps and hand-off snaps only with a
// key script.
constexpr const char* kRunUsage = "[--home DIR] [--keys FILE [--snaps FILE] [--snap-handoffs]]";

struct RunOption {
  const char* name;
  const char* value;           // what it takes, or nullptr for a switch
  const char* meaning;         // its line of the help
  std::string Options::*text;  // where its value goes
  bool Options::*flag;         // or the switch it sets
};

constexpr RunOption kRunOptions[] = {
    {"--home", "DIR", "the installation to run on", &Options::home, nullptr},
    {"--keys", "FILE", "take the keys from the key script FILE, not the keyboard", &Options::keys,
     nullptr},
    {"--snaps", "FILE", "write the screens the key script snaps into FILE", &Options::snaps,
     nullptr},
    {"--snap-handoffs", nullptr, "snap the screen before every hand-off too", nullptr,
     &Options::snap_handoffs},
    {"--help", nullptr, "show this help and end", nullptr, &Options::help},
    {"--version", nullptr, "show the version and end", nullptr, &Options::version},
};

// The options answered without a run, each a synopsis of its own.
bool is_answer(const RunOption& option) {
  return option.flag == &Options::help || option.flag == &Options::version;
}

// A manual page's synopsis is 80 columns wide at most.
constexpr size_t kWidth = 79;

// The words of a synopsis, a bracketed group with its inner blanks kept as
// one, so that a line is never broken inside it.
std::vector<std::string> synopsis_words(const std::string& usage) {
  std::vector<std::string> words;
  std::string word;
  int depth = 0;
  for (char c : usage) {
    if (c == ' ' && depth == 0) {
      if (!word.empty()) words.push_back(word);
      word.clear();
      continue;
    }
    if (c == '[') ++depth;
    if (c == ']' && depth > 0) --depth;
    word += c;
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// One synopsis: "arbill", then its words, a line broken before a word that
// would pass the width, the next line under the word after "arbill TOOL".
void print_synopsis_entry(std::FILE* out, const char* lead, const std::string& usage) {
  std::vector<std::string> words = synopsis_words(usage);
  std::string line = std::string(lead) + "arbill";
  size_t hanging = line.size() + 1;
  bool tool = !usage.empty() && usage[0] != '-' && usage[0] != '[';
  if (tool && !words.empty()) hanging += words.front().size() + 1;
  for (size_t i = 0; i < words.size(); ++i) {
    if (line.size() + 1 + words[i].size() > kWidth && line.size() > hanging) {
      std::fprintf(out, "%s\n", line.c_str());
      line = std::string(hanging - 1, ' ');
    }
    line += " " + words[i];
  }
  std::fprintf(out, "%s\n", line.c_str());
}

}  // namespace

bool parse_run_options(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const RunOption* option = nullptr;
    for (const auto& known : kRunOptions)
      if (std::strcmp(argv[i], known.name) == 0) option = &known;
    if (!option) return false;
    if (option->flag) {
      options.*option->flag = true;
      continue;
    }
    if (i + 1 >= argc || argv[i + 1][0] == '\0') return false;
    options.*option->text = argv[++i];
  }
  // Snaps are written only by the script console.
  return options.snaps.empty() || !options.keys.empty();
}

void print_synopsis(std::FILE* out) {
  const char* lead = "usage: ";
  const char* below = "       ";
  print_synopsis_entry(out, lead, kRunUsage);
  for (const auto& command : subcommands()) print_synopsis_entry(out, below, command.usage);
  for (const auto& option : kRunOptions)
    if (is_answer(option)) print_synopsis_entry(out, below, option.name);
}

void print_help(std::FILE* out) {
  print_synopsis(out);
  std::fprintf(out,
               "\n"
               "Accounts receivable and billing kept at a terminal. With no tool named, arbill\n"
               "runs the system on its installation: the DIR of --home, else $ARBILL_HOME, else\n"
               "~/.local/share/arbill, made on the first start.\n"
               "\n"
               "options:\n");
  size_t widest = 0;
  for (const auto& option : kRunOptions)
    widest = std::max(
        widest, std::strlen(option.name) + (option.value ? 1 + std::strlen(option.value) : 0));
  for (const auto& option : kRunOptions) {
    std::string shown =
        std::string(option.name) + (option.value ? std::string(" ") + option.value : "");
    std::fprintf(out, "  %-*s  %s\n", static_cast<int>(widest), shown.c_str(), option.meaning);
  }
  std::fprintf(out, "\ntools:\n");
  widest = 0;
  for (const auto& command : subcommands()) widest = std::max(widest, std::strlen(command.name));
  for (const auto& command : subcommands())
    std::fprintf(out, "  %-*s  %s\n", static_cast<int>(widest), command.name, command.summary);
  std::fprintf(out,
               "\n"
               "\"arbill TOOL --help\" shows a tool's synopsis. \"man arbill\" tells everything,\n"
               "\"man arbill.conf\" the settings of an installation.\n");
}

void print_tool_help(std::FILE* out, const char* name) {
  const Subcommand* command = find_subcommand(name);
  if (!command) return;
  print_synopsis_entry(out, "usage: ", command->usage);
  std::string summary = command->summary;
  if (!summary.empty()) summary[0] = static_cast<char>(std::toupper(summary[0]));
  std::fprintf(out, "\n%s.\n\"man arbill\" tells more.\n", summary.c_str());
}

void print_version(std::FILE* out) { std::fprintf(out, "arbill %s\n", ARBILL_VERSION); }

bool asks_for_help(int argc, char** argv) {
  for (const auto& option : kRunOptions)
    if (option.flag == &Options::help)
      for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], option.name) == 0) return true;
  return false;
}

}  // namespace arbill::supervisor
