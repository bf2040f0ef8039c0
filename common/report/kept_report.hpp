// The last report printed on the screen, kept whole in the run folder so
// that the viewer shows it again: "report.txt", its lines as the report
// printed them (without the screen's left margin, nothing cut), each ended
// by a line feed, the first line of every page led by a form feed. A
// command that prints on the screen replaces it when its report ends; the
// supervisor removes it when the system starts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace arbill {

struct KeptReport {
  std::vector<std::string> lines;
  std::vector<int> page_starts;  // the line each page begins with, in order
  bool empty() const { return lines.empty(); }
  // The page of a line, counted from 1; 0 when the report has no pages.
  int page_of(int line) const;
};

constexpr char kKeptPageMark = '\f';
// More than any report of the largest company prints.
constexpr size_t kKeptReportLimit = 64u << 20;

// The file in the run folder of this run; "" for a program run without the
// supervisor's session, which keeps nothing.
std::string kept_report_path();

KeptReport parse_kept_report(std::string_view text);
// Is there a report to show? (A look at the file, which is not read.)
bool has_kept_report();
// "" or the reason the file could not be written.
std::string save_kept_report(std::string_view text);
// An absent report reads as empty; a file that cannot be read gives the
// reason in error.
KeptReport load_kept_report(std::string& error);
void forget_kept_report(const std::string& run_folder);

}  // namespace arbill
