// The only place that talks to the terminal. The terminal window mirrors the
// screen buffer; a window too small to hold the screen shows what size it
// must have instead, and every change of its size redraws it at once.
#include <ncurses.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "console.hpp"
#include "cp437.hpp"
#include "key_script.hpp"

namespace arbill {

namespace {

// What translate() gives for a key that is no character: a poll that
// found none, a change of the window's size, a key without a meaning here.
constexpr int kNoKey = -1;

// PC colour numbers in the order of the curses ones.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The curses keys that arrive as the PC's extended keys, by their scan codes.
struct ExtendedKey {
  int curses_key;
  int scan_code;
};
constexpr ExtendedKey kExtendedKeys[] = {
    {KEY_HOME, scan_code::kHome},    {KEY_UP, scan_code::kUp},
    {KEY_PPAGE, scan_code::kPageUp}, {KEY_LEFT, scan_code::kLeft},
    {KEY_RIGHT, scan_code::kRight},  {KEY_END, scan_code::kEnd},
    {KEY_DOWN, scan_code::kDown},    {KEY_NPAGE, scan_code::kPageDown},
};

// Ctrl-L draws the window again, whatever wrote over it; no program sees it.
constexpr wint_t kRedrawKey = 12;

class TerminalConsole final : public Console {
 public:
  TerminalConsole(ScreenBuffer& screen, int width) : screen_(screen), width_(width) {
    std::setlocale(LC_ALL, "");
    set_escdelay(25);
    initscr();
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    if (has_colors()) {
      start_color();
      bright_colours_ = COLORS >= 16;
      for (int background = 0; background < 8; ++background)
        for (int foreground = 0; foreground < 16; ++foreground) {
          short fg = kCursesColour[foreground & 7];
          if (bright_colours_ && foreground >= 8) fg = static_cast<short>(fg + 8);
          init_pair(static_cast<short>(1 + background * 16 + foreground), fg,
                    kCursesColour[background]);
        }
    }
    show();
  }

  ~TerminalConsole() override { close(); }

  // A key typed while the window is too small is not the program's: the
  // operator cannot see what it would answer. It rings and is dropped, as
  // does a character the PC's code page does not hold.
  int read_char() override {
    if (!pending_.empty()) return take_pending();
    show();
    for (;;) {
      int c = translate(wait_key(false));
      if (c == kNoKey) continue;
      if (c != kNotInCodePage && window_fits()) return c;
      pending_.clear();
      beep();
    }
  }

  int poll_char() override {
    if (!pending_.empty()) return take_pending();
    int c = translate(wait_key(true));
    if (c == kNotInCodePage || (c != kNoKey && !window_fits())) {
      pending_.clear();
      beep();
      return kNoKey;
    }
    return c;
  }

  void show() override {
    if (closed_) return;
    if (!window_fits()) {
      show_size_notice();
      return;
    }
    if (notice_shown_) {
      // The notice may have stood outside the screen's rows and columns.
      erase();
      notice_shown_ = false;
    }
    for (int row = 0; row < ScreenBuffer::kRows; ++row)
      for (int column = 0; column < width_; ++column) draw_cell(row, column);
    move(screen_.cursor_row(), screen_.cursor_column());
    curs_set(screen_.cursor_visible() ? 1 : 0);
    refresh();
  }

  void bell() override {
    if (!closed_) beep();
  }

  void pause(double seconds) override {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }

  bool person_reading() const override { return true; }

  void before_handoff(std::string_view) override { close(); }

  void close() override {
    if (closed_) return;
    closed_ = true;
    endwin();
  }

 private:
  int take_pending() {
    int c = pending_.front();
    pending_.pop_front();
    return c;
  }

  // A wide key from curses; ERR when polling finds none.
  struct Key {
    int status;
    wint_t code;
  };
  Key wait_key(bool polling) {
    nodelay(stdscr, polling ? TRUE : FALSE);
    wint_t code = 0;
    int status = get_wch(&code);
    nodelay(stdscr, FALSE);
    return {status, code};
  }

  bool window_fits() const { return LINES >= ScreenBuffer::kRows && COLS >= width_; }

  // In place of the screen: the size it needs and the size the window has,
  // centred in what there is of the window.
  void show_size_notice() {
    std::vector<std::string> lines = {
        "Please make this window larger.",
        "arbill needs " + std::to_string(width_) + " columns and " +
            std::to_string(ScreenBuffer::kRows) + " rows;",
        "this window has " + std::to_string(COLS) + " columns and " + std::to_string(LINES) +
            " rows.",
    };
    erase();
    int top = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
    for (size_t k = 0; k < lines.size() && top + static_cast<int>(k) < LINES; ++k) {
      std::string line = lines[k].substr(0, static_cast<size_t>(std::max(COLS, 0)));
      int column = std::max(0, (COLS - static_cast<int>(line.size())) / 2);
      attr_t attributes = k == 0 ? A_BOLD : A_NORMAL;
      attron(attributes);
      mvaddstr(top + static_cast<int>(k), column, line.c_str());
      attroff(attributes);
    }
    curs_set(0);
    refresh();
    notice_shown_ = true;
  }

  // The whole window drawn afresh, not only what changed in the buffer.
  void redraw() {
    clearok(curscr, TRUE);
    show();
  }

  // The PC characters of a key, first one returned and the rest queued. A
  // change of the window's size and Ctrl-L are no keys: the window is
  // redrawn. A character beyond ASCII arrives as what the terminal's UTF-8
  // made of it and becomes its code page 437 code (é is 130), or
  // kNotInCodePage.
  int translate(Key key) {
    if (key.status == ERR) return kNoKey;
    if (key.status == KEY_CODE_YES) {
      if (key.code == static_cast<wint_t>(KEY_RESIZE)) {
        show();
        return kNoKey;
      }
      if (key.code >= static_cast<wint_t>(KEY_F(1)) && key.code <= static_cast<wint_t>(KEY_F(10))) {
        pending_.push_back(kFunctionKeyOffset + static_cast<int>(key.code - KEY_F(0)));
        return kExtendedKeyCode;
      }
      for (const auto& extended : kExtendedKeys)
        if (key.code == static_cast<wint_t>(extended.curses_key)) {
          pending_.push_back(extended.scan_code);
          return kExtendedKeyCode;
        }
      if (key.code == KEY_BACKSPACE) return 8;
      if (key.code == KEY_ENTER) return 13;
      return kNoKey;
    }
    wint_t c = key.code;
    if (c == kRedrawKey) {
      redraw();
      return kNoKey;
    }
    if (c == 127) return 8;
    if (c == '\n') return 13;
    int code = cp437_of(static_cast<char32_t>(c));
    return code < 0 ? kNotInCodePage : code;
  }

  void draw_cell(int row, int column) {
    uint8_t attribute = screen_.attribute(row, column);
    int foreground = attribute & 0x0F;
    int background = (attribute >> 4) & 0x07;
    attr_t attributes = A_NORMAL;
    if (!bright_colours_ && foreground >= 8) attributes |= A_BOLD;
    if (attribute & 0x80) attributes |= A_BLINK;
    wchar_t text[2] = {static_cast<wchar_t>(cp437_to_unicode(screen_.character(row, column))), 0};
    cchar_t cell;
    setcchar(&cell, text, attributes,
             has_colors() ? static_cast<short>(1 + background * 16 + foreground) : 0, nullptr);
    mvadd_wch(row, column, &cell);
  }

  ScreenBuffer& screen_;
  int width_;
  bool closed_ = false;
  bool notice_shown_ = false;
  bool bright_colours_ = false;
  std::deque<int> pending_;
};

}  // namespace

std::unique_ptr<Console> make_terminal_console(ScreenBuffer& screen, int screen_width) {
  return std::make_unique<TerminalConsole>(screen, screen_width);
}

}  // namespace arbill
