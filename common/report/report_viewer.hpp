// The report viewer: a report kept from the screen shown page by page over
// whatever screen was there, which is back as it was when the viewer ends.
//
//   PgDn, Space   a page on          PgUp, B    a page back
//   Down, Enter   a line on          Up         a line back
//   Right, Left   ten columns to the right / back, for lines wider than the screen
//   Home, End     the first page / the last
//   /             search for a text (capitals or not); n the next match, N the one before
//   F1, Q, Esc    back
//
// The row above the message row tells the page, the lines shown and the
// first column; the message row names the keys, or asks for the text.
#pragma once

#include "report/kept_report.hpp"

namespace arbill {

class Ui;

// Shows the report from its line first_line (the top of the screen).
void view_report(Ui& ui, const KeptReport& report, int first_line = 0);

}  // namespace arbill
