// The report kept from the screen and the viewer that shows it again: its
// pages, its lines and columns, the search, and the screen given back.
#include "report/report_viewer.hpp"

#include <gtest/gtest.h>

#include "fake_console.hpp"
#include "report/kept_report.hpp"

namespace arbill {
namespace {

using testing::RecordingScreen;
using testing::shows;

// Page starts are line indices from 0: in the first case the second feed stands before the fourth
// line, so it gives 3. The feeds are left out of the lines, a blank line is kept, and the newline
// at the end adds no further line.
TEST(KeptReport, LinesAndThePagesTheirFormFeedsBegin) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
    std::vector<int> page_starts;
  } cases[] = {
      {"\fHeading\nline\n\n\fHeading\nlast\n", {"Heading", "line", "", "Heading", "last"}, {0, 3}},
      {"no pages\nat all", {"no pages", "at all"}, {}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    KeptReport report = parse_kept_report(c.text);
    EXPECT_EQ(report.lines, c.lines) << c.text;
    EXPECT_EQ(report.page_starts, c.page_starts) << c.text;
  }
  KeptReport two = parse_kept_report(cases[0].text);
  EXPECT_EQ(two.page_of(0), 1);
  EXPECT_EQ(two.page_of(2), 1);
  EXPECT_EQ(two.page_of(3), 2);
  EXPECT_EQ(parse_kept_report("x").page_of(0), 0) << "a report of no pages";
}

// Three pages of 30 lines; Carter Supply on lines 40 and 80, and a line on
// page 2 wider than the screen.
KeptReport three_pages() {
  std::string text;
  for (int line = 0; line < 90; ++line) {
    if (line % 30 == 0) text += kKeptPageMark;
    if (line == 40 || line == 80)
      text += "202  Carter Supply";
    else if (line == 45)
      text += std::string(90, '-') + "END";
    else
      text += "line " + std::to_string(line);
    text += '\n';
  }
  return parse_kept_report(text);
}

class Viewer : public ::testing::Test {
 protected:
  // The screen the viewer showed when the n-th key was read.
  void view(const std::string& keys) {
    // Something is drawn and remembered first, so that a test can compare the screen the viewer
    // leaves with the one it found.
    fake.ui.print_at(5, 0, "The screen under the viewer");
    fake.ui.key_labels(label_set::kEndFlush);
    under = fake.screen.text_rows(80);
    fake.console.type(keys);
    view_report(fake.ui, report);
    // Keys left over would mean that the viewer ended before the script did.
    EXPECT_TRUE(fake.console.keys.empty());
  }
  const std::vector<std::string>& at(size_t n) { return fake.console.at(n); }

  RecordingScreen fake;
  KeptReport report = three_pages();
  std::vector<std::string> under;
};

// The report takes rows 0 to 22, so a page key moves 23 lines: 0 to 23, and from the last top
// line, 90 - 23 = 67, back to 44. The page in the status row is that of the top line.
TEST_F(Viewer, PagesLinesAndTheEndsOfTheReport) {
  // Reads: PgDn is two characters, each key after it too.
  view("{PGDN}{DOWN}{UP}{END}{PGUP}{HOME}q");
  EXPECT_EQ(at(0)[0], "line 0");
  EXPECT_EQ(at(0)[22], "line 22");
  EXPECT_EQ(at(0)[23], " Page 1 of 3   Lines 1-23 of 90   Column 1");
  EXPECT_TRUE(shows({at(0)[24]}, "F1 Q: BACK")) << at(0)[24];
  EXPECT_EQ(at(2)[0], "line 23") << "a page on";
  EXPECT_EQ(at(4)[0], "line 24") << "a line on";
  EXPECT_EQ(at(6)[0], "line 23") << "a line back";
  EXPECT_EQ(at(8)[0], "line 67") << "the last page ends with the last line";
  EXPECT_EQ(at(8)[22], "line 89");
  EXPECT_EQ(at(8)[23], " Page 3 of 3   Lines 68-90 of 90   Column 1");
  EXPECT_EQ(at(10)[0], "line 44");
  EXPECT_EQ(at(12)[0], "line 0");
  EXPECT_EQ(fake.screen.text_rows(80), under) << "the screen as it was";
}

TEST_F(Viewer, FindsATextOnAndBackAndSaysWhenThereIsNoMore) {
  view("/CARTER{ENTER}nnNq");
  size_t found = 8;  // "/", six letters, Enter
  EXPECT_EQ(at(1)[24], "/") << "the text is asked on the message row";
  EXPECT_EQ(at(found)[0], "202  Carter Supply") << "capitals or not";
  EXPECT_EQ(at(found)[23], " Page 2 of 3   Lines 41-63 of 90   Column 1");
  EXPECT_EQ(at(found + 1)[13], "202  Carter Supply") << "the next, on the last page";
  EXPECT_EQ(at(found + 1)[0], "line 67");
  EXPECT_TRUE(shows({at(found + 2)[23]}, "Not found after this: CARTER")) << at(found + 2)[23];
  EXPECT_EQ(fake.console.bells, 1);
  EXPECT_EQ(at(found + 3)[0], "202  Carter Supply") << "the one before";
}

TEST_F(Viewer, ALineWiderThanTheScreenIsSeenWholeToTheRight) {
  view("{PGDN}{RIGHT}{RIGHT}{LEFT}q");
  EXPECT_EQ(at(2)[22], std::string(80, '-')) << "cut at the edge";
  EXPECT_EQ(at(2)[23], " Page 1 of 3   Lines 24-46 of 90   Column 1");
  EXPECT_EQ(at(4)[23], " Page 1 of 3   Lines 24-46 of 90   Column 11") << "ten columns on";
  EXPECT_EQ(at(6)[22], std::string(77, '-') + "END") << "as far as the widest line goes";
  EXPECT_EQ(at(6)[23], " Page 1 of 3   Lines 24-46 of 90   Column 14");
  EXPECT_EQ(at(6)[21], "") << "a shorter line is passed";
  EXPECT_EQ(at(8)[23], " Page 1 of 3   Lines 24-46 of 90   Column 4");
}

TEST_F(Viewer, KeysOfNoMeaningRingAndF1Leaves) {
  view("x{F9}{F1}");
  EXPECT_EQ(fake.console.bells, 2);
  EXPECT_EQ(fake.screen.text_rows(80), under);
}

TEST(NarrowViewer, AFortyColumnScreenShowsFortyColumnsAtATime) {
  testing::MemoryScreen screen;
  testing::RecordingConsole console(screen);
  ScreenSettings narrow;
  narrow.width = 40;
  Ui ui(screen, console, narrow);
  console.type("{PGDN}{RIGHT}q");
  view_report(ui, three_pages());
  // Two keys of two characters each come before q, so its read is number 4.
  const auto& wide = console.at(4);
  EXPECT_EQ(wide[22], std::string(40, '-')) << "line 45, from its eleventh column";
  EXPECT_EQ(wide[23], " Page 1/3  Lines 24-46/90  Col 11");
  EXPECT_EQ(wide[24].size(), wide[24].find_last_not_of(' ') + 1);
  EXPECT_LE(wide[24].size(), 40u);
}

}  // namespace
}  // namespace arbill
