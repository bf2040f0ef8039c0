// The heading and the money text every schedule prints with.
#include <algorithm>

#include "report/amount_format.hpp"
#include "schedules.hpp"

namespace arbill::sched {

void begin_schedule(ReportOutput& report, std::string_view title,
                    std::vector<std::string> column_headings) {
  ReportHeading heading;
  heading.title = std::string(title);
  heading.column_headings = std::move(column_headings);
  report.set_heading(std::move(heading));
  report.start_page();
}

std::string amount_text(double cents) {
  std::string text = format_amount(cents);
  return text.substr(text.find_first_not_of(' '));
}

std::string_view counted(size_t count, std::string_view one, std::string_view many) {
  return count == 1 ? one : many;
}

int key_of(double number) {
  if (!(number == number)) return 0;  // not a number at all
  return static_cast<int>(std::clamp(number, -32768.0, 32767.0));
}

}  // namespace arbill::sched
