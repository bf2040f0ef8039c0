// The heading of this program's screens: the installation title on row 0,
// the command title on row 1 and, once the company is known, its code on
// row 2.
#include "codec.hpp"
#include "reports.hpp"

namespace arbill::reports {

namespace {
constexpr int kTitleRow = 0;
constexpr int kCommandTitleRow = 1;
constexpr int kCompanyRow = 2;
constexpr int kCompanyColumnFromCentre = -10;
}  // namespace

void draw_heading(Program& program, std::string_view title, std::string_view code) {
  Ui& ui = program.ui();
  ui.clear_screen();
  ui.centre_at(kTitleRow, program.session().title(), Colour::kHeading);
  ui.centre_at(kCommandTitleRow, title, Colour::kHeading);
  if (!code.empty())
    ui.print_at(kCompanyRow, ui.centre() + kCompanyColumnFromCentre,
                "Company Code: " + std::string(code), Colour::kLabel);
  ui.free_memory_display();
  ui.colour(Colour::kNormal);
  ui.set_screen_help({trim(title), "", {}});
}

}  // namespace arbill::reports
