/*
 * Turns a finished AuditReport into text for people or JSON for scripts, without running or
 * judging any check again. Both forms take the check names from check_name and the outcome words
 * from outcome_word, so a change to either wording reaches the scripts as well. The text cuts long
 * lists of differences short, while the JSON carries them whole along with the figures.
 */
#include "audit/audit_report.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace arbill::audit {

namespace {

const char* outcome_word(Outcome outcome) {
  switch (outcome) {
    case Outcome::kPassed:
      return "passed";
    case Outcome::kDiffers:
      return "differs";
    default:
      return "not checked";
  }
}

// Only checks present in the report count. With "balanced entries" (16 letters) as the longest
// name, the outcomes start after 18 columns.
size_t name_width(const AuditReport& report) {
  size_t width = 0;
  for (const CheckResult& result : report.results)
    width = std::max(width, std::strlen(check_name(result.id)));
  return width + 2;
}

// Text at or beyond the width comes back unchanged; without the comparison the unsigned
// subtraction would wrap to a huge count.
std::string padded(const std::string& text, size_t width) {
  return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

std::string json_string(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

}  // namespace

std::string report_text(const AuditReport& report) {
  std::string out = "Audit of company " + report.code + " " + report.place + "\n";
  size_t width = name_width(report);
  int differing = 0;
  for (const CheckResult& result : report.results) {
    std::string line = padded(check_name(result.id), width) + outcome_word(result.outcome);
    const std::vector<std::string>& differences = result.differences;
    if (result.outcome == Outcome::kDiffers) ++differing;
    // A check that was not made has no differences, so its reason, kept in the summary, is what
    // follows the outcome.
    std::string first = differences.empty() ? result.summary : differences.front();
    out += line + (first.empty() ? "" : ": " + first) + "\n";
    // The first difference already stands on the check's own line and counts towards the limit.
    // With 25 differences, 19 more lines follow it and then "and 5 more"; with none, the loop does
    // not run.
    size_t shown = std::min(differences.size(), static_cast<size_t>(kShownDifferences));
    for (size_t k = 1; k < shown; ++k) out += std::string(width, ' ') + differences[k] + "\n";
    if (differences.size() > shown)
      out += std::string(width, ' ') + "and " + std::to_string(differences.size() - shown) +
             " more (--json lists them all)\n";
  }
  out += differing == 0 ? "Every check passed.\n"
                        : std::to_string(differing) + (differing == 1 ? " check" : " checks") +
                              " found differences.\n";
  return out;
}

std::string report_json(const AuditReport& report) {
  std::string out = "{\"company\": " + json_string(report.code) +
                    ", \"place\": " + json_string(report.place) +
                    ", \"passed\": " + (report.passed() ? "true" : "false") + ", \"checks\": [";
  for (size_t i = 0; i < report.results.size(); ++i) {
    const CheckResult& result = report.results[i];
    // The comma goes ahead of every element but the first, so none trails after the last; the
    // inner lists do the same.
    out += std::string(i ? "," : "") + "\n  {\"name\": " + json_string(check_name(result.id)) +
           ", \"result\": " + json_string(outcome_word(result.outcome)) +
           ", \"summary\": " + json_string(result.summary) + ", \"differences\": [";
    for (size_t k = 0; k < result.differences.size(); ++k)
      out += (k ? ", " : "") + json_string(result.differences[k]);
    out += "], \"figures\": {";
    for (size_t k = 0; k < result.figures.size(); ++k)
      out += (k ? ", " : "") + json_string(result.figures[k].first) + ": " +
             std::to_string(result.figures[k].second);
    out += "}}";
  }
  return out + "\n]}\n";
}

}  // namespace arbill::audit
