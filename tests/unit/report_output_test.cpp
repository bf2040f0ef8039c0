/*
 * Checks report printing from end to end: how a line is composed, where pages and footers fall,
 * which bytes reach the printer or report file, what the screen shows, and how operator keys and
 * device failures change the run. The shared fixture joins a session, a scripted screen and a
 * captured printer; a test changes the session settings, calls open_report, prints, and then
 * compares bytes, screen rows or messages. Keys are scripted in two queues: poll_keys is what a
 * running report finds when it looks, while keys typed into the console answer it when it waits.
 * The line counter names the next line to print, so a six-line heading leaves it at 7.
 */
#include "report/report_output.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "report_test_support.hpp"

namespace arbill {
namespace {

using testing::capture_into;
using testing::CapturedPrinter;
using testing::printed_lines;
using testing::ReportScreen;
using testing::ReportSession;
namespace ses = layout::ses;

// Fourteen characters, so centring in 72 columns puts (72 - 14) / 2 = 29 blanks before it, the
// figure the heading tests expect.
constexpr const char* kCompany = "Acme Supply Co";

// n must not be negative: the cast would turn it into a huge size and the string constructor would
// throw.
std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// The pages of printer output between form feeds, each as its lines.
std::vector<std::vector<std::string>> pages_of(const std::string& sent) {
  std::vector<std::vector<std::string>> pages;
  size_t start = 0;
  for (;;) {
    size_t feed = sent.find('\f', start);
    // The text after the last form feed is pushed as well, so n feeds give n + 1 pages. Output
    // ending in a feed therefore has an empty last page, and output without a feed is one page.
    pages.push_back(
        printed_lines(sent.substr(start, feed == std::string::npos ? feed : feed - start)));
    if (feed == std::string::npos) break;
    start = feed + 1;
  }
  return pages;
}

// Members are built in declaration order, so segment has to stand before session, which refers to
// the session it holds. report comes last and is thus destroyed first, before the session, screen
// and printer it was built on.
class ReportTest : public ::testing::Test {
 protected:
  explicit ReportTest(int width = 80) : screen(width) {}

  // Builds a new report on the current session settings and opens it, without starting a page, so
  // a test can print bare lines with no heading. A second call replaces the report, and a
  // reference returned earlier then dangles. Tests that switch the output device midway call this
  // again to get a report on the new device.
  ReportOutput& open_report() {
    report = std::make_unique<ReportOutput>(session, screen.ui, kCompany, capture_into(printer));
    report->heading().title = "Accounts Receivable Ledger";
    report->heading().column_headings = {"No.  Name"};
    report->open();
    return *report;
  }
  // A short page: 20 lines, the last body line 16.
  void short_pages() {
    session.set_ses(ses::kLinesPerPage, 20);
    // This value is the number of lines kept free at the foot of the page: 20 - 4 = 16. With 0
    // instead, the body may run down to the last line.
    session.set_ses(ses::kPrinterValue2, 4);
  }
  // Writes the bytes one after another from kQueue on. No end mark is added and the bytes after
  // the list keep their values, so a test that needs trailing zeros passes them itself.
  void set_queue(std::initializer_list<int> bytes) {
    int at = ses::kQueue;
    for (int b : bytes) session.set_ses(at++, b);
  }

  ReportSession segment;
  Session& session = segment.session();
  ReportScreen screen;
  CapturedPrinter printer;
  std::unique_ptr<ReportOutput> report;
};

class ReportNarrowScreen : public ReportTest {
 protected:
  ReportNarrowScreen() : ReportTest(40) {}
};

// ---- composing a line ----

enum class Op { kPlace, kCentre, kRightAlign };

// One row of the placement table: the line before, one composing call, and the whole line expected
// after it. column has no effect for kCentre, and those rows pass 0.
struct PlacementCase {
  const char* name;
  std::string before;
  Op op;
  int column;
  std::string text;
  std::string after;
};

class ReportPlacement : public ::testing::TestWithParam<PlacementCase> {};

// The report is neither given a capturing printer nor opened, because composing works on the line
// buffer alone.
TEST_P(ReportPlacement, PadsOrCutsTheLine) {
  const PlacementCase& c = GetParam();
  ReportSession segment;
  ReportScreen screen;
  ReportOutput report(segment.session(), screen.ui, kCompany);
  report.line() = c.before;
  switch (c.op) {
    case Op::kPlace:
      report.place(c.column, c.text);
      break;
    case Op::kCentre:
      report.centre(c.text);
      break;
    case Op::kRightAlign:
      report.right_align(c.column, c.text);
      break;
  }
  EXPECT_EQ(report.line(), c.after);
}

// Placing at column c keeps the first c - 1 characters: "ABCDEF" with X at 3 gives "ABX".
// Right-aligning keeps column minus text length: column 4 with "XY" keeps 2 and gives "ABXY". When
// that falls below zero, as with "XYZ" at column 2, the text starts at the left edge and runs past
// its column. Centring works in 72 columns and rounds down: 4 and 3 characters both get 34 blanks.
INSTANTIATE_TEST_SUITE_P(
    Report, ReportPlacement,
    ::testing::Values(
        PlacementCase{"PlaceAtFirstColumn", "", Op::kPlace, 1, "AB", "AB"},
        PlacementCase{"PlacePads", "", Op::kPlace, 5, "AB", "    AB"},
        PlacementCase{"PlaceCuts", "ABCDEF", Op::kPlace, 3, "X", "ABX"},
        PlacementCase{"PlaceAfterTheLine", "ABC", Op::kPlace, 6, "X", "ABC  X"},
        PlacementCase{"PlaceRightAfter", "ABCDEF", Op::kPlace, 7, "X", "ABCDEFX"},
        PlacementCase{"RightAlignPads", "", Op::kRightAlign, 10, "AB", "        AB"},
        PlacementCase{"RightAlignCuts", "ABCDEF", Op::kRightAlign, 4, "XY", "ABXY"},
        PlacementCase{"RightAlignWiderThanColumn", "AB", Op::kRightAlign, 2, "XYZ", "XYZ"},
        PlacementCase{"CentreEvenLength", "", Op::kCentre, 0, "ABCD", blanks(34) + "ABCD"},
        PlacementCase{"CentreOddLength", "", Op::kCentre, 0, "ABC", blanks(34) + "ABC"},
        PlacementCase{"CentreCutsTheLine", std::string(50, 'x'), Op::kCentre, 0, "ABCD",
                      std::string(34, 'x') + "ABCD"},
        PlacementCase{"CentreFullWidth", "", Op::kCentre, 0, std::string(72, 'A'),
                      std::string(72, 'A')},
        PlacementCase{"CentreWiderThanTheLine", "x", Op::kCentre, 0, std::string(80, 'A'),
                      std::string(80, 'A')}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

// Placing and right-aligning set against the plain way (the line padded or
// cut, then the text appended) for every length of the line before, every
// column around it and texts from empty to wider than the line.
TEST(ReportComposing, PlacesAsPaddingThenAppending) {
  ReportSession segment;
  ReportScreen screen;
  ReportOutput report(segment.session(), screen.ui, kCompany);
  // The reference result: length is how many characters of the old line stay, and a negative
  // length counts as 0. Resizing both cuts and pads, so one call covers either case.
  auto plain = [](std::string line, int length, std::string_view text) {
    line.resize(static_cast<size_t>(std::max(0, length)), ' ');
    return line + std::string(text);
  };
  // The ranges reach past both ends on purpose: columns from -2 give negative lengths, columns up
  // to 16 lie beyond the longest line of 12, and the width of 15 is wider than any starting line.
  for (int before = 0; before <= 12; ++before)
    for (int column = -2; column <= 16; ++column)
      for (int width : {0, 1, 3, 15}) {
        std::string start = std::string(static_cast<size_t>(before), 'o');
        std::string text(static_cast<size_t>(width), 'T');
        report.line() = start;
        report.place(column, text);
        ASSERT_EQ(report.line(), plain(start, column - 1, text)) << before << " " << column;
        // The line is reset because place has just changed it; both calls must start from the same
        // text.
        report.line() = start;
        report.right_align(column, text);
        ASSERT_EQ(report.line(), plain(start, column - width, text)) << before << " " << column;
      }
}

// ---- headings and pages ----

TEST_F(ReportTest, HeadingShowsCompanyTitleDateAndPage) {
  open_report().start_page();
  report->put_line("first");
  std::vector<std::string> lines = printed_lines(printer.sent);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], blanks(29) + kCompany);
  EXPECT_EQ(lines[1], blanks(23) + "Accounts Receivable Ledger");
  // The page number ends at column 70: 14 characters of date, 50 blanks and 6 for "Page 1". The
  // blanks in between shrink or grow with the two texts.
  EXPECT_EQ(lines[2], "As of 12/31/89" + blanks(50) + "Page 1");
  EXPECT_EQ(lines[2].size(), 70u);
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "No.  Name");
  EXPECT_EQ(lines[5], std::string(74, '-'));
  EXPECT_EQ(lines[6], "first");
  EXPECT_EQ(report->page_number(), 1);
  EXPECT_EQ(report->line_counter(), 8);
}

// The subtitle adds a line, while switching off the blank line and the column headings removes
// two, so 6 + 1 - 2 = 5 lines remain. With the page end at 74 the gap on the date line is 74 - 14
// - 6 = 54.
TEST_F(ReportTest, HeadingVariantsOfTheCommands) {
  open_report();
  ReportHeading& heading = report->heading();
  heading.subtitle = "Past Due Accounts";
  heading.date = "11/30/89";
  heading.page_end_column = 74;
  heading.rule_width = 73;
  heading.blank_line = false;
  heading.show_column_headings = false;
  report->start_page();
  std::vector<std::string> lines = printed_lines(printer.sent);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2], blanks(27) + "Past Due Accounts");
  EXPECT_EQ(lines[3], "As of 11/30/89" + blanks(54) + "Page 1");
  EXPECT_EQ(lines[4], std::string(73, '-'));
}

TEST_F(ReportTest, NeedRoomBreaksPagesAtTheLastBodyLine) {
  short_pages();
  open_report();
  for (int n = 1; n <= 25; ++n) {
    // The first call starts page 1 by itself, since no page has been started yet. That start must
    // not send a form feed, or a blank sheet would come out first; the last check of this test
    // covers it.
    report->need_room(1);
    report->put_line("Line " + std::to_string(n));
  }
  report->end_report();
  auto pages = pages_of(printer.sent);
  // A page holds 6 heading lines and the body lines 7-15: a line is started
  // on a new page when counter + room passes the last body line, 16.
  ASSERT_EQ(pages.size(), 4u);  // the last form feed ends page 3
  // Six heading lines and nine body lines. With the counter at 15 a line still fits (15 + 1 = 16);
  // at 16 it does not (17 > 16), so the tenth line opens page 2. 25 lines split into 9, 9 and 7.
  EXPECT_EQ(pages[0].size(), 15u);
  EXPECT_EQ(pages[0][6], "Line 1");
  EXPECT_EQ(pages[0][14], "Line 9");
  // Column 65 is where the page number starts when it is six characters long and ends at column
  // 70.
  EXPECT_EQ(pages[1][2].substr(64), "Page 2");
  EXPECT_EQ(pages[1][6], "Line 10");
  EXPECT_EQ(pages[2][2].substr(64), "Page 3");
  EXPECT_EQ(pages[2].back(), "Line 25");
  EXPECT_TRUE(pages[3].empty());
  EXPECT_NE(printer.sent.front(), '\f') << "no form feed before the first page";
}

TEST_F(ReportTest, NeedRoomForAGroupStartsThePageEarly) {
  short_pages();
  open_report().start_page();
  // The six heading lines leave the counter at 7, and five details move it to 12.
  for (int n = 0; n < 5; ++n) report->put_line("detail");
  EXPECT_EQ(report->line_counter(), 12);
  report->need_room(4);  // 12 + 4 = 16: still fits
  EXPECT_EQ(report->page_number(), 1);
  report->need_room(5);  // 17 > 16
  EXPECT_EQ(report->page_number(), 2);
  EXPECT_EQ(report->line_counter(), 7);
}

TEST_F(ReportTest, FormFeedModeEjectsWithOneFormFeed) {
  short_pages();
  open_report().start_page();
  report->put_line("body");
  report->page_eject();
  report->page_eject();  // already at the top: nothing
  EXPECT_EQ(std::count(printer.sent.begin(), printer.sent.end(), '\f'), 1);
  EXPECT_EQ(printer.sent.back(), '\f');
  EXPECT_EQ(report->line_counter(), 1);
}

TEST_F(ReportTest, CountingModeFillsThePageWithBlankLines) {
  short_pages();
  // With this setting at 0 no form feed is sent, and the page is advanced by printing blank lines
  // up to its full length.
  session.set_ses(ses::kTopOfForm, 0);
  open_report().start_page();
  report->put_line("body");
  report->page_eject();
  report->page_eject();
  std::vector<std::string> lines = printed_lines(printer.sent);
  // Six heading lines and one body line leave 20 - 7 = 13 blank lines. The second eject adds none,
  // as the counter is back at 1.
  EXPECT_EQ(lines.size(), 20u);
  EXPECT_EQ(std::count(lines.begin() + 7, lines.end(), ""), 13);
  EXPECT_EQ(printer.sent.find('\f'), std::string::npos);
  EXPECT_EQ(report->line_counter(), 1);
  // The last page of a report is filled the same way.
  report->start_page();
  report->end_report();
  EXPECT_EQ(printed_lines(printer.sent).size(), 40u);
}

TEST_F(ReportTest, CounterPastThePageIsTakenIntoTheNextPage) {
  short_pages();
  open_report().start_page();
  for (int n = 0; n < 22; ++n) report->put_line("x");  // the counter reaches 29
  printer.sent.clear();
  report->page_eject();  // line 9 of the next sheet: filled to its end
  EXPECT_EQ(printer.sent, "\f");
}

// ---- the footer ----

struct FooterCase {
  const char* name;
  int body_lines;  // after a heading of 6 lines on a 20-line page
  // Blank lines expected from end_report: up to the footer line if that can still be reached,
  // otherwise to the end of the page.
  int blank_lines_before_footer;
  bool footer;
  bool form_feed;
};

// The parameter comes in through WithParamInterface because ReportTest already derives from the
// test base class; TestWithParam would bring in that base a second time.
class ReportFooter : public ReportTest, public ::testing::WithParamInterface<FooterCase> {};

TEST_P(ReportFooter, StandsOnLinePageLengthMinusThree) {
  const FooterCase& c = GetParam();
  short_pages();
  segment.set_printer_id("HP LaserJet");
  open_report().start_page();
  for (int n = 0; n < c.body_lines; ++n) report->put_line("x");
  // Drops the heading and body, so that the captured text holds just what end_report adds.
  printer.sent.clear();
  report->end_report();
  std::vector<std::string> lines = printed_lines(printer.sent);
  int blank = c.blank_lines_before_footer;
  ASSERT_GE(static_cast<int>(lines.size()), blank);
  for (int i = 0; i < blank; ++i) EXPECT_EQ(lines[i], "") << "line " << i;
  if (c.footer) {
    ASSERT_EQ(static_cast<int>(lines.size()), blank + 2);
    // The footer is right-aligned at column 70: 59 blanks and 11 characters.
    EXPECT_EQ(lines[blank], blanks(59) + "HP LaserJet");
    // printed_lines keeps the form feed after the footer as an entry of its own, which explains
    // the blank + 2 above.
    EXPECT_EQ(lines[blank + 1], "\f");
  } else {
    EXPECT_EQ(static_cast<int>(lines.size()), blank);
  }
  EXPECT_EQ(printer.sent.find('\f') != std::string::npos, c.form_feed);
}

INSTANTIATE_TEST_SUITE_P(
    Report, ReportFooter,
    ::testing::Values(
        // Line 9 is next: blank lines 9-16, the footer on line 17, a form feed.
        FooterCase{"ShortReport", 2, 8, true, true},
        FooterCase{"EndingOnTheFooterLine", 10, 0, true, true},
        // Line 19 is next: the page runs out, no footer, no form feed.
        FooterCase{"EndingBeyondTheFooterLine", 12, 2, false, false},
        FooterCase{"EndingOnTheLastLine", 13, 1, false, false},
        // Past the page: line 9 of the next sheet.
        FooterCase{"CounterPastThePage", 22, 8, true, true}),
    [](const ::testing::TestParamInfo<FooterCase>& info) { return info.param.name; });

// With no line printed the page is still at its top, so ending has nothing to finish on paper.
// Closing the printer must not depend on that.
TEST_F(ReportTest, NothingPrintedLeavesNoFooterAndNoEject) {
  segment.set_printer_id("HP LaserJet");
  open_report().end_report();
  EXPECT_EQ(printer.sent, "");
  EXPECT_EQ(printer.closes, 1) << "the printer is closed all the same";
}

// Blank lines serve to bring the footer to its line. Without footer text they are left out, and
// the form feed alone ends the page.
TEST_F(ReportTest, PrinterWithoutFooterTextOnlyEjects) {
  short_pages();
  open_report().start_page();
  report->put_line("x");
  printer.sent.clear();
  report->end_report();
  EXPECT_EQ(printer.sent, "\f");
}

// Nine rows follow "last line": five blanks, the footer and three more blanks. Starting from row
// 22 that moves it to row 13, and the three blanks after the footer leave that on row 19.
TEST_F(ReportTest, ScreenFooterFollowsAFewBlankLines) {
  session.set_ses(ses::kOutputDevice, 0);
  segment.set_printer_id("HP LaserJet");
  open_report().start_page();
  report->put_line("last line");
  report->end_report();
  // Counter set to 58 on a 66-line page: blank lines 58-62, the footer on 63,
  // then 64-66 run out: the footer has scrolled up four rows.
  EXPECT_EQ(screen.row(19), blanks(4) + blanks(59) + "HP LaserJet" + blanks(6));
  EXPECT_EQ(screen.row(13), blanks(4) + "last line" + blanks(67));
  EXPECT_TRUE(printer.destinations.empty());
}

TEST_F(ReportTest, RestartTakesTheFooterAgainAndPrintsFromPageOne) {
  segment.set_printer_id("HP LaserJet");
  open_report().start_page();
  // Clearing the footer changes this run alone: restart takes the printer's text again and sets
  // the page number back to 0, so that the next start_page gives page 1.
  report->set_footer("");
  report->end_report();
  report->restart();
  EXPECT_EQ(report->footer(), "HP LaserJet");
  EXPECT_EQ(report->page_number(), 0);
  report->start_page();
  EXPECT_EQ(printed_lines(printer.sent).back(), std::string(74, '-'));
  EXPECT_NE(printer.sent.find("Page 1"), std::string::npos);
}

// ---- line ends, blank-line text, capitals, margins ----

struct LineEndCase {
  const char* name;
  // 0 ends a line with CR, 1 with CR LF and 2 with LF CR, as the table below shows.
  int cr_lf_option;
  // When 1, a blank line is sent as one space before its line end.
  int line_advance;
  const char* sent;
};

class ReportLineEnds : public ReportTest, public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(ReportLineEnds, LineAndBlankLine) {
  const LineEndCase& c = GetParam();
  session.set_ses(ses::kCrLfOption, c.cr_lf_option);
  session.set_ses(ses::kLineAdvance, c.line_advance);
  // A margin is set to show that it goes before text but not on blank lines: those carry at most
  // the single space of the line advance option.
  session.set_ses(ses::kLeftMargin, 3);
  open_report();
  report->put_line("AB");
  report->put_blank_line();
  EXPECT_EQ(printer.sent, c.sent);
}

INSTANTIATE_TEST_SUITE_P(
    Report, ReportLineEnds,
    ::testing::Values(LineEndCase{"CarriageReturn", 0, 0, "   AB\r\r"},
                      LineEndCase{"CrLf", 1, 0, "   AB\r\n\r\n"},
                      LineEndCase{"LfCr", 2, 0, "   AB\n\r\n\r"},
                      LineEndCase{"SpaceOnBlankLines", 1, 1, "   AB\r\n \r\n"},
                      LineEndCase{"SpaceWithCarriageReturn", 0, 1, "   AB\r \r"}),
    [](const ::testing::TestParamInfo<LineEndCase>& info) { return info.param.name; });

// Capitals apply to the heading as well as to body lines. Digits, punctuation and the byte 0x84
// must come through unchanged.
TEST_F(ReportTest, CapitalsTurnOnlyLettersIntoCapitals) {
  session.set_ses(ses::kUpperCase, 1);
  open_report().start_page();
  report->put_line("Total \x84 due-12.50 (net)");
  std::vector<std::string> lines = printed_lines(printer.sent);
  EXPECT_EQ(lines[0], blanks(29) + "ACME SUPPLY CO");
  EXPECT_EQ(lines[4], "NO.  NAME");
  EXPECT_EQ(lines.back(), "TOTAL \x84 DUE-12.50 (NET)");
}

TEST_F(ReportTest, CapitalsOffKeepsTheText) {
  open_report().put_line("Total due");
  EXPECT_EQ(printer.sent, "Total due\r\n");
}

TEST_F(ReportTest, MarginOfThePrinterAndTheOverride) {
  session.set_ses(ses::kLeftMargin, 5);
  open_report();
  EXPECT_EQ(report->left_margin(), 5);
  report->put_line("AB");
  // The override takes effect from the next line on, without opening the report again.
  report->set_left_margin(0);  // mailing labels
  report->put_line("CD");
  EXPECT_EQ(printer.sent, "     AB\r\nCD\r\n");
}

TEST_F(ReportTest, ControlCharactersGoToThePrinterFirst) {
  session.set_ses(ses::kControlCount, 7);  // at most five are kept
  for (int i = 0; i < 7; ++i) session.set_ses(ses::kControlCharacters + i, 27 + i);
  open_report().put_line("AB");
  // The bytes 27 to 31 are sent and the last two, 32 and 33, are dropped. The literal is split
  // because a hex escape takes in as many hex digits as follow: written together, the A and B
  // after \x1f would become part of the escape.
  EXPECT_EQ(printer.sent,
            "\x1b\x1c\x1d\x1e\x1f"
            "AB\r\n");
}

// Control characters are meant for a device that acts on them; in the file they would stand as
// stray bytes before the first line.
TEST_F(ReportTest, ControlCharactersStayOutOfTheReportFile) {
  session.set_ses(ses::kOutputDevice, 4);
  session.set_ses(ses::kControlCount, 1);
  session.set_ses(ses::kControlCharacters, 27);
  open_report().put_line("AB");
  report->end_report();
  EXPECT_EQ(printer.sent, "AB\r\n");
  EXPECT_EQ(printer.opens, 1) << "the report file is opened with the report";
  EXPECT_EQ(printer.destinations, std::vector<int>{4});
}

TEST_F(ReportTest, DestinationOneIsTheParallelPrinter) {
  session.set_ses(ses::kOutputDevice, 1);
  open_report();
  // The session setting 1 is turned into destination 2 when the report opens, so 1 is not seen by
  // the code that sends lines.
  EXPECT_EQ(report->destination(), 2);
  EXPECT_EQ(printer.destinations, std::vector<int>{2});
}

// ---- the screen ----

TEST_F(ReportTest, ScreenLinesScrollUpThroughTheReportArea) {
  session.set_ses(ses::kOutputDevice, 0);
  screen.ui.print_at(1, 0, "A/R -- Print Invoice Register");
  open_report();
  EXPECT_EQ(report->left_margin(), 4);
  report->put_line("first");
  // New text lands on row 22 and pushes the older rows up, while row 23 stays blank.
  EXPECT_EQ(screen.row(22), blanks(4) + "first" + blanks(71));
  EXPECT_EQ(screen.row(23), blanks(80));
  report->put_blank_line();  // an empty line only scrolls
  report->put_line("third");
  EXPECT_EQ(screen.row(20), blanks(4) + "first" + blanks(71));
  EXPECT_EQ(screen.row(21), blanks(80));
  EXPECT_EQ(screen.row(22), blanks(4) + "third" + blanks(71));
  // 30 lines are more than the area from row 3 to row 22 holds, so the older lines are gone and
  // any scrolling beyond its top would have damaged row 1.
  for (int n = 0; n < 30; ++n) report->put_line("more");
  EXPECT_EQ(screen.row(1).substr(0, 29), "A/R -- Print Invoice Register")
      << "above the report area";
  EXPECT_EQ(screen.row(3), blanks(4) + "more" + blanks(72));
  EXPECT_TRUE(printer.destinations.empty());
}

// A statement's lines are 79 characters with the blank of their last amount's
// sign: on the screen the margin gives way so that they show whole, while a
// printer keeps its own.
TEST_F(ReportTest, AReportWiderThanTheScreenLosesItsMarginThere) {
  session.set_ses(ses::kLeftMargin, 5);
  session.set_ses(ses::kOutputDevice, 0);
  open_report();
  struct {
    int widest;
    // The screen margin is 79 minus the widest line, held between 0 and 4: a width of 77 leaves 2,
    // while 75 or less keeps the full 4.
    int margin;
  } cases[] = {{0, 4}, {75, 4}, {77, 2}, {79, 0}, {90, 0}};
  for (const auto& c : cases) {
    report->set_widest_line(c.widest);
    EXPECT_EQ(report->left_margin(), c.margin) << c.widest;
  }
  std::string statement_line = std::string(63, ' ') + "02/28/86      387.65 ";
  statement_line.resize(79, ' ');
  report->put_line(statement_line);
  EXPECT_EQ(screen.row(22).substr(0, 79), statement_line);
  session.set_ses(ses::kOutputDevice, 2);
  open_report();
  report->set_widest_line(79);
  EXPECT_EQ(report->left_margin(), 5) << "the printer's margin";
}

// F8 while a report prints on the screen: the rest no longer scrolls by,
// and the viewer shows the whole report when it ends.
TEST_F(ReportTest, TheViewKeyPrintsTheRestAtOnceAndShowsItAllAtTheEnd) {
  session.set_ses(ses::kOutputDevice, 0);
  open_report();
  report->put_line("Line 1");
  double one_line = screen.console.paused;
  // A function key arrives as two values, a 0 and then 58 plus its number, so this is F8. F1 to F5
  // appear in later tests as 59 to 63.
  screen.console.poll_keys = {0, 58 + 8};
  report->put_line("Line 2");
  report->put_line("Line 3");
  // Row 22 still holds the line from before the key and the paused time has not grown, so the
  // later lines were collected without being scrolled or delayed.
  EXPECT_EQ(screen.row(22), blanks(4) + "Line 1" + blanks(70)) << "nothing more scrolled";
  EXPECT_EQ(screen.console.paused, one_line);
  screen.console.type("q");
  report->end_report();
  EXPECT_TRUE(screen.console.keys.empty()) << "the viewer took its key";
  ASSERT_FALSE(screen.console.rows_23.empty());
  EXPECT_EQ(screen.console.rows_23.back().substr(0, 19), " Lines 1-3 of 3    ");
  EXPECT_EQ(screen.row(22), blanks(4) + "Line 1" + blanks(70)) << "the screen as it was";
}

// At the terminal every report printed on the screen ends in the viewer,
// from its own first line when the command printed one before it.
TEST_F(ReportTest, AtTheTerminalAReportOnTheScreenEndsInTheViewer) {
  session.set_ses(ses::kOutputDevice, 0);
  // With this flag set, the viewer opens at the end of a screen report without F8 having been
  // pressed.
  screen.console.person = true;
  open_report();
  for (int n = 1; n <= 30; ++n) report->put_line("Invoice Register line " + std::to_string(n));
  screen.console.type("q");
  report->end_report();
  report->restart();
  for (int n = 1; n <= 30; ++n) report->put_line("Cash Receipts line " + std::to_string(n));
  screen.console.type("{UP}q");
  report->end_report();
  EXPECT_TRUE(screen.console.keys.empty());
  ASSERT_EQ(screen.console.rows_23.size(), 4u);
  EXPECT_EQ(screen.console.rows_23[0].substr(0, 20), " Lines 1-23 of 30   ");
  EXPECT_EQ(screen.console.rows_23[1].substr(0, 20), " Lines 31-53 of 60  ")
      << "the whole of what the command printed, from the second report's first line";
  EXPECT_EQ(screen.console.rows_23[3].substr(0, 20), " Lines 30-52 of 60  ");
  session.set_ses(ses::kOutputDevice, 2);
  open_report();
  report->put_line("x");
  report->end_report();
  EXPECT_EQ(screen.console.rows_23.size(), 4u) << "a printed report waits for nothing";
}

TEST_F(ReportNarrowScreen, PrintingKeysAtHalfTheColumns) {
  open_report();
  // The starting columns 6, 26, 46 and 66 of the wide screen are halved to 3, 13, 23 and 33.
  EXPECT_EQ(screen.row(24), blanks(3) + "F1: END   F2: FLUSH F3: STOP  F4: GO ");
}

TEST_F(ReportNarrowScreen, TwoRowsPerLine) {
  session.set_ses(ses::kOutputDevice, 0);
  open_report();
  EXPECT_EQ(report->left_margin(), 0);
  report->put_line(std::string(45, 'A'));
  // On 40 columns a report line always takes two rows, 20 and 21, with the rest of a long line on
  // the second. A short line such as "B" still scrolls by two, so the A's move from row 20 to 18.
  EXPECT_EQ(screen.row(20), std::string(40, 'A'));
  EXPECT_EQ(screen.row(21), std::string(5, 'A') + blanks(35));
  EXPECT_EQ(screen.row(22), blanks(40));
  EXPECT_EQ(screen.row(23), blanks(40));
  report->put_line("B");
  EXPECT_EQ(screen.row(18), std::string(40, 'A'));
  EXPECT_EQ(screen.row(20), "B" + blanks(39));
}

TEST_F(ReportTest, ScrollDelayAndTheSpeedKeys) {
  session.set_ses(ses::kOutputDevice, 0);
  open_report();
  const double per_unit = 100 * 2.5 * 0.001;  // speed 100, 2.5 turns of a millisecond
  report->put_line("x");
  EXPECT_DOUBLE_EQ(screen.console.paused, 0.125 * per_unit);
  screen.console.poll_keys = {'>'};
  report->put_line("x");
  EXPECT_DOUBLE_EQ(report->scroll_delay(), 0.0625);
  // '>' halves the delay and '<' doubles it. From 0.0625, seven doublings reach 8, and the other
  // two must leave it there.
  for (int n = 0; n < 9; ++n) screen.console.poll_keys.push_back('<');
  for (int n = 0; n < 9; ++n) report->poll();
  EXPECT_DOUBLE_EQ(report->scroll_delay(), 8) << "at most 8";
}

TEST_F(ReportTest, PrintersDoNotPause) {
  open_report().put_line("x");
  EXPECT_EQ(screen.console.paused, 0);
}

// ---- the operator keys ----

TEST_F(ReportTest, PrintingKeysAreDrawnOnTheMessageRow) {
  open_report();
  std::string row = screen.row(24);
  EXPECT_EQ(row.substr(6, 8), "F1: END ");
  EXPECT_EQ(row.substr(26, 10), "F2: FLUSH ");
  EXPECT_EQ(row.substr(46, 9), "F3: STOP ");
  EXPECT_EQ(row.substr(66, 7), "F4: GO ");
}

TEST_F(ReportTest, StopThenGoLosesNoLine) {
  open_report();
  report->put_line("Line 1");
  screen.console.type("{F3}");
  // type() turns key names into key values but puts them into the waiting queue. They are moved to
  // poll_keys so that the running report finds F3; the keys typed next are read while it is
  // stopped.
  screen.console.poll_keys.assign(screen.console.keys.begin(), screen.console.keys.end());
  screen.console.keys.clear();
  screen.console.type("x{F5}{F4}");  // other keys are ignored while stopped
  // The stop happens inside this call, before the line is sent. After F4 the same call goes on and
  // prints it, so no line is lost or doubled.
  report->put_line("Line 2");
  report->put_line("Line 3");
  EXPECT_EQ(printer.sent, "Line 1\r\nLine 2\r\nLine 3\r\n");
  ASSERT_FALSE(screen.console.rows_23.empty());
  EXPECT_EQ(screen.console.rows_23.front().substr(65, 13), "==>STOPPED<==");
  EXPECT_EQ(screen.row(23), blanks(80)) << "the notice is blanked out";
  EXPECT_FALSE(report->stopped());
  EXPECT_TRUE(screen.console.keys.empty());
}

TEST_F(ReportTest, StopThenEndGivesTheTerminationFooter) {
  short_pages();
  segment.set_printer_id("HP LaserJet");
  open_report().start_page();
  report->put_line("Line 1");
  screen.console.poll_keys = {0, 61};  // F3
  screen.console.type("{F1}");
  try {
    report->put_line("Line 2");
    FAIL() << "the report went on";
  } catch (const ReportStopped& stopped) {
    EXPECT_EQ(stopped.stop_state(), report_stop::kEnded);
  }
  // The stop state stays set after the exception, so a command that caught it cannot print on by
  // mistake. end_report must still work in this state to finish the page.
  EXPECT_THROW(report->poll(), ReportStopped) << "every later poll ends the command";
  report->end_report();
  std::vector<std::string> lines = pages_of(printer.sent)[0];
  EXPECT_EQ(lines[6], "Line 1");
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[16], blanks(41) + " ** TERMINATED BY OPERATOR **");
  EXPECT_EQ(printer.sent.find("Line 2"), std::string::npos);
  EXPECT_EQ(session.ses(ses::kQueue + 1), 0) << "no queue was set";
}

// The line the operator's END cut short is not printed, not even on the
// footer line when the report was ended just there.
TEST_F(ReportTest, EndOnTheFooterLineLeavesTheCutLineOut) {
  session.set_ses(ses::kLinesPerPage, 20);
  session.set_ses(ses::kPrinterValue2, 0);  // body lines down to the last line
  segment.set_printer_id("HP LaserJet");
  open_report().start_page();
  for (int n = 1; n <= 10; ++n) report->put_line("Line " + std::to_string(n));
  ASSERT_EQ(report->line_counter(), 17) << "the footer line is next";
  screen.console.poll_keys = {0, 59};  // F1
  // The line is composed first and then sent by put_line without an argument, so at the stop its
  // text is still in the line buffer. end_report must not send that text along with the footer.
  report->place(1, "Line 11");
  EXPECT_THROW(report->put_line(), ReportStopped);
  report->end_report();
  std::vector<std::string> lines = pages_of(printer.sent)[0];
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[15], "Line 10");
  EXPECT_EQ(lines[16], blanks(41) + " ** TERMINATED BY OPERATOR **");
}

TEST_F(ReportTest, EndWhilePrinting) {
  set_queue({2, 22, 0, 2, 23, 0});
  open_report();
  screen.console.poll_keys = {0, 59};  // F1
  EXPECT_THROW(report->poll(), ReportStopped);
  EXPECT_EQ(report->stop_state(), report_stop::kEnded);
  EXPECT_EQ(report->footer(), " ** TERMINATED BY OPERATOR **");
  // This is the difference between END and FLUSH: both stop the report and set the same footer,
  // but FLUSH also writes a 0 here.
  EXPECT_EQ(session.ses(ses::kQueue + 1), 22) << "END keeps the queue";
}

TEST_F(ReportTest, FlushEndsTheQueueAfterThisCommand) {
  set_queue({2, 22, 0, 2, 23, 0, 0, 0, 0});
  open_report();
  screen.console.poll_keys = {0, 60};  // F2
  try {
    report->put_line("x");
    FAIL() << "the report went on";
  } catch (const ReportStopped& stopped) {
    EXPECT_EQ(stopped.stop_state(), report_stop::kFlushed);
  }
  EXPECT_EQ(session.ses(ses::kQueue), 2);
  // The 0 goes into the second queue byte. The bytes after it stay as they were, as the 2 and 23
  // below show.
  EXPECT_EQ(session.ses(ses::kQueue + 1), 0);
  EXPECT_EQ(session.ses(ses::kQueue + 3), 2);
  EXPECT_EQ(session.ses(ses::kQueue + 4), 23);
  EXPECT_EQ(report->footer(), " ** TERMINATED BY OPERATOR **");
}

TEST_F(ReportTest, FlushWhileStopped) {
  set_queue({2, 22, 0});
  open_report();
  // F3 stops the report, and F2 is then read from the waiting queue; the result must be the same
  // as F2 pressed while printing.
  screen.console.poll_keys = {0, 61};
  screen.console.type("{F2}");
  EXPECT_THROW(report->poll(), ReportStopped);
  EXPECT_EQ(report->stop_state(), report_stop::kFlushed);
  EXPECT_EQ(session.ses(ses::kQueue + 1), 0);
}

TEST_F(ReportTest, GoAndOtherFunctionKeysDoNothingWhileRunning) {
  open_report();
  screen.console.poll_keys = {0, 62, 0, 63, 'x'};  // F4, F5, x
  for (int n = 0; n < 3; ++n) report->put_line("x");
  EXPECT_FALSE(report->stopped());
  EXPECT_EQ(printer.sent, "x\r\nx\r\nx\r\n");
}

// ---- failures ----

TEST_F(ReportTest, PrinterFailureIsRetriedAfterTheMessage) {
  open_report();
  // Two sends fail, each followed by the message and a wait for a key. The third attempt sends the
  // same line, so it is printed once.
  printer.send_failures = 2;
  screen.console.type("{ENTER}{ENTER}");
  report->put_line("AB");
  EXPECT_EQ(printer.sent, "AB\r\n");
  EXPECT_EQ(screen.console.messages,
            (std::vector<std::string>{"Error: Printer Not Ready", "Error: Printer Not Ready"}));
  EXPECT_EQ(report->destination(), 2);
  EXPECT_EQ(screen.row(24).substr(6, 8), "F1: END ") << "the printing keys come back";
}

TEST_F(ReportTest, FourthFailureMovesTheReportToTheScreen) {
  open_report();
  // More failures than will be used, so the printer stays unready. Three messages appear; the
  // fourth failure shows none and moves the report, with the line in hand, to the screen.
  printer.send_failures = 100;
  screen.console.type("{ENTER}{ENTER}{ENTER}");
  report->put_line("AB");
  report->put_line("CD");
  EXPECT_EQ(screen.console.messages.size(), 3u);
  EXPECT_EQ(report->destination(), 0);
  EXPECT_EQ(session.ses(ses::kOutputDevice), 0) << "later commands print on the screen";
  EXPECT_EQ(screen.row(21), blanks(4) + "AB" + blanks(74));
  EXPECT_EQ(screen.row(22), blanks(4) + "CD" + blanks(74));
  EXPECT_EQ(printer.sent, "");
  EXPECT_TRUE(screen.console.keys.empty());
}

TEST_F(ReportTest, FailuresAddUpUntilABlankLine) {
  open_report();
  screen.console.type("{ENTER}{ENTER}{ENTER}{ENTER}");
  printer.send_failures = 2;
  report->put_line("AB");
  printer.send_failures = 2;
  // A line that got through does not clear the count: two failures from "AB" and two from here
  // make four, so the report moves to the screen with one {ENTER} left unread.
  report->put_line("CD");  // the fourth failure
  EXPECT_EQ(report->destination(), 0);
  EXPECT_EQ(screen.console.messages.size(), 3u);
}

TEST_F(ReportTest, ABlankLineStartsTheCountAgain) {
  open_report();
  screen.console.type("{ENTER}{ENTER}{ENTER}{ENTER}");
  printer.send_failures = 2;
  report->put_line("AB");
  // Sending a blank line sets the failure count to zero, so the next two failures count as the
  // first and second and the printer is kept.
  report->put_blank_line();
  printer.send_failures = 2;
  report->put_line("CD");
  EXPECT_EQ(report->destination(), 2);
  EXPECT_EQ(printer.sent, "AB\r\n\r\nCD\r\n");
  EXPECT_EQ(screen.console.messages.size(), 4u);
}

TEST_F(ReportTest, SerialPrinterFailureShowsItsStatus) {
  session.set_ses(ses::kOutputDevice, 3);
  open_report();
  printer.send_failures = 1;
  printer.send_status = 48;
  screen.console.type("{ENTER}");
  report->put_line("AB");
  EXPECT_EQ(screen.console.messages,
            std::vector<std::string>{"Error: Printer Not Ready, Status=48"});
  EXPECT_EQ(printer.sent, "AB\r\n");
}

TEST_F(ReportTest, SerialPrinterIsCheckedAtOpen) {
  session.set_ses(ses::kOutputDevice, 3);
  // The serial printer is asked for its status while opening, before any line is sent. Two failed
  // checks cost two messages, and the third succeeds.
  printer.status_failures = 2;
  screen.console.type("{ENTER}{ENTER}");
  open_report();
  EXPECT_EQ(screen.console.messages,
            (std::vector<std::string>{"Error: Printer Not Ready", "Error: Printer Not Ready"}));
  EXPECT_EQ(report->destination(), 3);
}

TEST_F(ReportTest, SerialPrinterNeverReadyGivesTheScreen) {
  session.set_ses(ses::kOutputDevice, 3);
  session.set_ses(ses::kControlCount, 1);
  session.set_ses(ses::kControlCharacters, 27);
  printer.status_failures = 100;
  screen.console.type("{ENTER}{ENTER}{ENTER}");
  open_report();
  EXPECT_EQ(screen.console.messages.size(), 3u);
  EXPECT_EQ(report->destination(), 0);
  EXPECT_EQ(session.ses(ses::kOutputDevice), 0);
  // The switch to the screen has to be decided before the control characters go out.
  EXPECT_EQ(printer.sent, "") << "no control characters";
}

TEST_F(ReportTest, FullReportFileGoesStraightToTheScreen) {
  session.set_ses(ses::kOutputDevice, 4);
  open_report();
  // A full disk is not retried: one message, then the screen. The line was still held back when
  // put_line returned, so it is the end of the report that finds the failure and shows "AB" on the
  // screen.
  printer.send_failures = 100;
  screen.console.type("{ENTER}");
  report->put_line("AB");
  report->end_report();
  EXPECT_EQ(screen.console.messages, std::vector<std::string>{"Error: Data Disk is Full"});
  EXPECT_EQ(report->destination(), 0);
  EXPECT_EQ(session.ses(ses::kOutputDevice), 0);
  EXPECT_EQ(screen.row(22), blanks(4) + "AB" + blanks(74));
}

// The report file is written in large pieces, not a write per line; what
// a report prints reaches the file in its order, form feeds included.
TEST_F(ReportTest, ReportFileLinesGoInFewWrites) {
  session.set_ses(ses::kOutputDevice, 4);
  short_pages();
  open_report();
  for (int i = 0; i < 40; ++i) {
    report->need_room(1);
    report->put_line("line " + std::to_string(i));
  }
  EXPECT_EQ(printer.sends, 0) << "nothing written before the report ends";
  report->end_report();
  EXPECT_EQ(printer.sends, 1);
  std::vector<std::vector<std::string>> pages = pages_of(printer.sent);
  // Nine lines a page: five pages, each ended by its form feed.
  ASSERT_EQ(pages.size(), 6u);
  EXPECT_EQ(pages[0][6], "line 0");
  EXPECT_EQ(pages[1][6], "line 9");
  EXPECT_EQ(pages[4].back(), "line 39");
  EXPECT_TRUE(pages[5].empty());
}

TEST_F(ReportTest, LongReportFileIsWrittenAsItGoes) {
  session.set_ses(ses::kOutputDevice, 4);
  open_report();
  std::string line(70, 'x');
  // 2000 lines of 70 characters and a CR LF make 144,000 bytes, enough to be written in pieces
  // before end_report. The bounds leave the piece size open and still rule out a write per line.
  for (int i = 0; i < 2000; ++i) report->put_line(line);
  EXPECT_GT(printer.sends, 0) << "a long report does not wait for its end";
  EXPECT_LT(printer.sends, 10);
  report->end_report();
  EXPECT_EQ(printed_lines(printer.sent).size(), 2000u);
}

// A data disk that fills up in the middle of a piece: the file keeps every
// line it has room for, and the rest goes to the screen after the message,
// as when each line is sent by itself.
TEST_F(ReportTest, ReportFileFillingUpKeepsWhatFits) {
  session.set_ses(ses::kOutputDevice, 4);
  open_report();
  // Each line takes four bytes with its CR LF, so exactly two of the four fit. The cut must fall
  // between lines: "EF" and "GH" appear whole on the screen and not in the file.
  printer.room = 8;  // "AB\r\nCD\r\n"
  printer.send_status = 61;
  screen.console.type("{ENTER}");
  for (const char* text : {"AB", "CD", "EF", "GH"}) report->put_line(text);
  report->end_report();
  EXPECT_EQ(printer.sent, "AB\r\nCD\r\n");
  EXPECT_EQ(screen.console.messages, std::vector<std::string>{"Error: Data Disk is Full"});
  EXPECT_EQ(report->destination(), 0);
  EXPECT_EQ(screen.row(21), blanks(4) + "EF" + blanks(74));
  EXPECT_EQ(screen.row(22), blanks(4) + "GH" + blanks(74));
}

TEST_F(ReportTest, ReportFileThatCannotBeClosed) {
  session.set_ses(ses::kOutputDevice, 4);
  open_report().start_page();
  // The error comes at closing, after the text was accepted. It is still reported and moves the
  // report to the screen. The message has a capital "Is" here, unlike the one for a failed write,
  // and the comparison is exact.
  printer.close_error = 61;
  screen.console.type("{ENTER}");
  report->end_report();
  EXPECT_EQ(screen.console.messages, std::vector<std::string>{"Error: Data Disk Is Full"});
  EXPECT_EQ(report->destination(), 0);
}

}  // namespace
}  // namespace arbill
