/*
 * Shows a kept report full screen and lets the user page, scroll sideways and search it. The loop
 * in run() brings the position into range, draws, waits for a key and either leaves or lets act()
 * change the position. Key handlers may therefore push top_ and column_ out of range, because
 * clamp() runs before the next draw. A search sets the match and moves the view to it, and draw()
 * then marks it.
 */
#include "report/report_viewer.hpp"

#include <algorithm>

#include "codec.hpp"
#include "key_script.hpp"
#include "ui.hpp"

namespace arbill {

namespace {

constexpr int kSideStep = 10;  // columns a Left or Right moves
constexpr int kSearchWidth = 40;
constexpr std::string_view kSearchPrompt = "/";

// The keys named on the message row, as many as the width takes.
constexpr std::string_view kViewerKeys[] = {"PGUP PGDN", "LEFT RIGHT", "/: FIND",
                                            "n N: NEXT PREVIOUS"};
constexpr int kKeyGap = 2;

class Viewer {
 public:
  Viewer(Ui& ui, const KeptReport& report) : ui_(ui), report_(report) {
    // The longest line sets how far the view can move right; it is measured once, so the report
    // must not change while the viewer runs.
    for (const auto& line : report_.lines)
      widest_ = std::max(widest_, static_cast<int>(line.size()));
  }

  void run(int first_line) {
    top_ = first_line;
    for (;;) {
      clamp();
      draw();
      int key = ui_.read_key();
      if (is_leave(key)) return;
      act(key);
    }
  }

 private:
  // With the message row at 24, the status takes row 23 and the text rows 0 to 22, so 23 rows; the
  // floor of 1 keeps a page step from being zero.
  int text_rows() const { return std::max(1, ui_.message_row() - 1); }
  int status_row() const { return ui_.message_row() - 1; }
  int lines() const { return static_cast<int>(report_.lines.size()); }
  // The last top line that still fills the screen: 530 lines on 23 rows give 507, and a report
  // shorter than the screen gives 0.
  int last_top() const { return std::max(0, lines() - text_rows()); }

  static bool is_leave(int key) {
    return key == Ui::kFunctionKeyBase + 1 || key == 'q' || key == 'Q' || key == key_code::kEscape;
  }

  void act(int key) {
    // A notice lasts for one draw only: the next key wipes it before it is acted on.
    notice_.clear();
    switch (key) {
      case Ui::kExtendedKeyBase + scan_code::kPageDown:
      case ' ':
        top_ += text_rows();
        break;
      case Ui::kExtendedKeyBase + scan_code::kPageUp:
      case 'b':
      case 'B':
        top_ -= text_rows();
        break;
      case Ui::kExtendedKeyBase + scan_code::kDown:
      case key_code::kEnter:
        ++top_;
        break;
      case Ui::kExtendedKeyBase + scan_code::kUp:
        --top_;
        break;
      case Ui::kExtendedKeyBase + scan_code::kRight:
        column_ += kSideStep;
        break;
      case Ui::kExtendedKeyBase + scan_code::kLeft:
        column_ -= kSideStep;
        break;
      case Ui::kExtendedKeyBase + scan_code::kHome:
        top_ = 0;
        column_ = 0;
        break;
      case Ui::kExtendedKeyBase + scan_code::kEnd:
        top_ = last_top();
        break;
      case '/':
        ask_for_text();
        break;
      case 'n':
        // The search starts one line past the last match, so a line is visited once however often
        // it holds the text; before any match it starts at the top line itself.
        search(match_line_ < 0 ? top_ : match_line_ + 1, +1);
        break;
      case 'N':
        search(match_line_ < 0 ? top_ : match_line_ - 1, -1);
        break;
      default:
        ui_.beep();
        break;
    }
  }

  void clamp() {
    top_ = std::clamp(top_, 0, last_top());
    // A widest line of 132 on an 80-column screen allows columns 0 to 52; a report that fits stays
    // at 0.
    column_ = std::clamp(column_, 0, std::max(0, widest_ - ui_.width()));
  }

  // The text asked for on the message row; Enter on nothing searches again
  // for the last one.
  void ask_for_text() {
    int row = ui_.message_row();
    ui_.locate_clear_line(row, 0);
    ui_.print_at(row, 0, kSearchPrompt, Colour::kLabel);
    ui_.map_key(1, 1);
    ui_.colour(Colour::kData);
    ui_.describe_next_field(
        {"The text to find in the report, capitals or not; Enter on nothing "
         "finds the last text again.",
         {},
         {}});
    // The field starts right after the prompt and leaves the last column free: a 40-column screen
    // gives 38 characters, in columns 1 to 38.
    FieldResult typed = ui_.field_at(row, static_cast<int>(kSearchPrompt.size()), field::kText,
                                     std::min(kSearchWidth, ui_.width() - 2));
    ui_.clear_key_map();
    ui_.forget_field();
    // Only a typed text replaces the last one; Enter on nothing keeps it and searches again, and
    // another way out of the field searches nothing.
    if (typed.exit == exit_code::kEntered) sought_ = typed.text;
    if (typed.exit != exit_code::kEntered && typed.exit != exit_code::kEmpty) return;
    if (sought_.empty()) return;
    search(top_, +1);
  }

  // The first line from `from` on (or back) that holds the text.
  void search(int from, int step) {
    if (sought_.empty()) {
      notice_ = "Type / and a text to find first";
      return;
    }
    // The index is signed so that a backward search can end at -1. The search does not wrap round
    // at either end.
    for (int line = from; line >= 0 && line < lines(); line += step) {
      size_t at = find_any_case(report_.lines[static_cast<size_t>(line)], sought_);
      if (at == std::string::npos) continue;
      match_line_ = line;
      match_column_ = static_cast<int>(at);
      // A match already on the screen leaves the view still; otherwise its line becomes the top
      // one, which clamp() may lower near the end of the report.
      if (line < top_ || line >= top_ + text_rows()) top_ = line;
      int end = match_column_ + static_cast<int>(sought_.size());
      // Moves sideways just when part of the match is out of view, putting its end at the right
      // edge: a match at 100 of length 5 on 80 columns gives column 25.
      if (match_column_ < column_ || end > column_ + ui_.width())
        column_ = std::max(0, end - ui_.width());
      return;
    }
    ui_.beep();
    notice_ =
        std::string(step > 0 ? "Not found after this: " : "Not found before this: ") + sought_;
  }

  void draw() {
    ui_.cursor(false);
    int width = ui_.width();
    for (int row = 0; row < text_rows(); ++row) {
      ui_.locate_clear_line(row, 0);
      int line = top_ + row;
      // The row is cleared before this test, so rows past the end of a short report come out
      // blank.
      if (line >= lines()) continue;
      const std::string& text = report_.lines[static_cast<size_t>(line)];
      // Without this test, substr would throw for a line that ends left of the first column shown.
      if (static_cast<int>(text.size()) > column_)
        ui_.print_at(
            row, 0,
            std::string_view(text).substr(static_cast<size_t>(column_), static_cast<size_t>(width)),
            Colour::kLabel);
      if (line == match_line_) mark_match(row, text);
    }
    draw_status();
    draw_keys();
    ui_.colour(Colour::kNormal);
    ui_.console().show();
  }

  void mark_match(int row, const std::string& text) {
    // Cuts the match to the columns in view: a match at 78 of length 5, seen from column 0 on 80
    // columns, is marked in 78 and 79 only. Nothing is left when it is scrolled out sideways.
    int from = std::max(match_column_, column_);
    int to = std::min(match_column_ + static_cast<int>(sought_.size()), column_ + ui_.width());
    if (from >= to) return;
    ui_.print_at(
        row, from - column_,
        std::string_view(text).substr(static_cast<size_t>(from), static_cast<size_t>(to - from)),
        Colour::kInverse);
  }

  // " Page 3 of 12   Lines 45-67 of 530   Column 11", or on a narrow
  // screen " Page 3/12  Lines 45-67/530  Col 11".
  std::string status_text(bool short_form) const {
    std::string of = short_form ? "/" : " of ";
    std::string gap = short_form ? "  " : "   ";
    std::string status = " ";
    int pages = static_cast<int>(report_.page_starts.size());
    if (pages > 0)
      status += "Page " + std::to_string(std::max(1, report_.page_of(top_))) + of +
                std::to_string(pages) + gap;
    int last = std::min(lines(), top_ + text_rows());
    status += "Lines " + std::to_string(lines() == 0 ? 0 : top_ + 1) + "-" + std::to_string(last) +
              of + std::to_string(lines());
    if (widest_ > ui_.width())
      status += gap + (short_form ? "Col " : "Column ") + std::to_string(column_ + 1);
    if (!notice_.empty()) status += gap + notice_;
    return status;
  }

  void draw_status() {
    std::string status = status_text(false);
    // The notice counts in the length too, so a long one can bring the short form; what is still
    // too long is cut by the resize, which also pads a short status to a full bar.
    if (static_cast<int>(status.size()) > ui_.width()) status = status_text(true);
    status.resize(static_cast<size_t>(ui_.width()), ' ');
    ui_.print_at(status_row(), 0, status, Colour::kInverse);
  }

  void draw_keys() {
    int row = ui_.message_row();
    ui_.locate_clear_line(row, 0);
    std::vector<std::string> keys = {ui_.key_label(1) + " Q: BACK"};
    keys.insert(keys.end(), std::begin(kViewerKeys), std::end(kViewerKeys));
    keys.push_back(ui_.key_label(extra_key::kHelp) + ": HELP");
    int column = 1;
    for (const auto& text : keys) {
      // A label that does not fit is passed over rather than ending the row, so a shorter one
      // after it, such as the help key, may still find room.
      if (column + static_cast<int>(text.size()) > ui_.width()) continue;
      ui_.print_at(row, column, text, Colour::kInverse);
      column += static_cast<int>(text.size()) + kKeyGap;
    }
  }

  Ui& ui_;
  const KeptReport& report_;
  int widest_ = 0;
  int top_ = 0;
  int column_ = 0;
  std::string sought_;
  // The report line of the last match, or -1 before the first; match_column_ counts from the start
  // of that line, not from the screen's edge.
  int match_line_ = -1;
  int match_column_ = 0;
  std::string notice_;
};

}  // namespace

void view_report(Ui& ui, const KeptReport& report, int first_line) {
  // A named object, so that it lives until run() has returned and the viewer has drawn its last
  // screen.
  Overlay overlay(
      ui, {"the report viewer",
           "The last report printed on the screen, whole: lines wider than the screen are seen "
           "with Right and Left.",
           {{"PgDn Space", "a page on; PgUp or B a page back"},
            {"Down Enter", "a line on; Up a line back"},
            {"Right Left", "ten columns to the right, to the left"},
            {"Home End", "the first page, the last"},
            {"/", "finds a text, capitals or not; n the next, N the one before"},
            {ui.key_label(1) + " Q Esc", "back to the screen before"}}});
  Viewer(ui, report).run(first_line);
}

}  // namespace arbill
