/*
 * Keeps the results of finished commands in one small text file of the run folder. Recording
 * rewrites the file with a line added; taking reads the lines back and deletes the file, and they
 * can then be squeezed onto one row. Without a session the path is empty, so recording and taking
 * do nothing. Read and write failures are passed over.
 */
#include "outcome.hpp"

#include <cstdlib>

#include "console.hpp"
#include "run_files.hpp"

namespace arbill {

namespace {

constexpr const char* kFileName = "outcome.txt";
constexpr size_t kFileLimit = (kOutcomeWidth + 1) * kMostOutcomes;
constexpr std::string_view kJoin = "; ";

std::string outcome_path() {
  if (!std::getenv(env::kSession)) return "";
  return run_directory() + "/" + kFileName;
}

// Drops blank lines, cuts each line to kOutcomeWidth and stops after kMostOutcomes, so the list
// keeps its bounds whatever the file holds.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size() && static_cast<int>(lines.size()) < kMostOutcomes) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, std::min(end - at, static_cast<size_t>(kOutcomeWidth)));
    if (!line.empty()) lines.push_back(std::move(line));
    at = end + 1;
  }
  return lines;
}

}  // namespace

void record_outcome(std::string_view text) {
  std::string path = outcome_path();
  if (path.empty() || text.empty()) return;
  std::string old;
  bool found = false;
  run_files::read_file(path, kFileLimit, old, found);
  std::vector<std::string> lines = lines_of(old);
  // The queue holds fewer commands than the record takes lines; a command
  // that reports more keeps the latest.
  if (static_cast<int>(lines.size()) >= kMostOutcomes) lines.erase(lines.begin());
  lines.emplace_back(text.substr(0, kOutcomeWidth));
  std::string record;
  for (const auto& line : lines) record += line + "\n";
  run_files::replace_file(path, record);
}

std::vector<std::string> take_outcomes() {
  std::string path = outcome_path();
  if (path.empty()) return {};
  std::string text;
  bool found = false;
  run_files::read_file(path, kFileLimit, text, found);
  if (!found) return {};
  run_files::remove_file(path);
  return lines_of(text);
}

void forget_outcomes(const std::string& run_folder) {
  run_files::remove_file(run_folder + "/" + kFileName);
}

std::string outcome_line(const std::vector<std::string>& outcomes, int width) {
  std::string line;
  // Goes from the newest outcome back, putting each older one in front while it fits. With width
  // 7, "A", "BB", "CCC" grow from "CCC" to "BB; CCC"; adding "A" would make ten characters, so it
  // is left out.
  for (auto it = outcomes.rbegin(); it != outcomes.rend(); ++it) {
    std::string longer = line.empty() ? *it : *it + std::string(kJoin) + line;
    if (static_cast<int>(longer.size()) > width) {
      if (line.empty()) line = it->substr(0, static_cast<size_t>(std::max(0, width)));
      break;
    }
    line = std::move(longer);
  }
  return line;
}

std::string counted(long count, std::string_view one, std::string_view many) {
  std::string digits = std::to_string(count < 0 ? -count : count);
  // Works from the right so that the places still to come do not shift: "1234567" becomes "1234
  // 567", then "1 234 567".
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<size_t>(at), " ");
  if (count < 0) digits.insert(0, "-");
  return digits + " " + std::string(count == 1 ? one : many);
}

}  // namespace arbill
