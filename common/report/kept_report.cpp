/*
 * Stores a finished screen report as text in the run folder and turns that text back into lines
 * and page starts. The form feed that leads a page is taken off its line on loading and lives on
 * as an index in page_starts. Outside a session the path is empty: saving then returns "" as a
 * success does, and loading gives an empty report without an error.
 */
#include "report/kept_report.hpp"

#include <algorithm>
#include <cstdlib>

#include "console.hpp"
#include "run_files.hpp"

namespace arbill {

namespace {
constexpr const char* kFileName = "report.txt";
}

int KeptReport::page_of(int line) const {
  auto after = std::upper_bound(page_starts.begin(), page_starts.end(), line);
  return static_cast<int>(after - page_starts.begin());
}

std::string kept_report_path() {
  if (!std::getenv(env::kSession)) return "";
  return run_directory() + "/" + kFileName;
}

KeptReport parse_kept_report(std::string_view text) {
  KeptReport report;
  size_t at = 0;
  // Blank lines are kept, as they are part of the page layout; a line feed at the very end adds
  // none.
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (!line.empty() && line.front() == kKeptPageMark) {
      report.page_starts.push_back(static_cast<int>(report.lines.size()));
      line.remove_prefix(1);
    }
    report.lines.emplace_back(line);
    at = end + 1;
  }
  return report;
}

bool has_kept_report() {
  std::string path = kept_report_path();
  return !path.empty() && run_files::holds_file(path);
}

std::string save_kept_report(std::string_view text) {
  std::string path = kept_report_path();
  if (path.empty()) return "";
  return run_files::replace_file(path, text);
}

KeptReport load_kept_report(std::string& error) {
  error.clear();
  std::string path = kept_report_path();
  if (path.empty()) return {};
  std::string text;
  bool found = false;
  error = run_files::read_file(path, kKeptReportLimit, text, found);
  if (!error.empty() || !found) return {};
  return parse_kept_report(text);
}

void forget_kept_report(const std::string& run_folder) {
  run_files::remove_file(run_folder + "/" + kFileName);
}

}  // namespace arbill
