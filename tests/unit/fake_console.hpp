// A console for unit tests: keys come from a list, bells are counted, and
// running out of keys fails the test instead of waiting.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>

#include "console.hpp"
#include "key_script.hpp"
#include "ui.hpp"

namespace arbill::testing {

class FakeConsole : public Console {
 public:
  // Keys in key-script syntax ("12.5{ENTER}", "{F1}").
  void type(const std::string& script) {
    for (int item : parse_key_script(script)) keys.push_back(item);
  }
  // A character the code page does not hold rings and is dropped, as the
  // consoles do.
  int read_char() override {
    for (;;) {
      if (keys.empty()) throw std::runtime_error("the test ran out of keys");
      int c = keys.front();
      keys.pop_front();
      if (c != kNotInCodePage) return c;
      bell();
    }
  }
  int poll_char() override {
    if (poll_keys.empty()) return -1;
    int c = poll_keys.front();
    poll_keys.pop_front();
    return c;
  }
  void show() override {}
  void bell() override { ++bells; }
  void pause(double seconds) override { paused += seconds; }
  bool person_reading() const override { return person; }
  void before_handoff(std::string_view) override {}
  void close() override {}

  std::deque<int> keys;
  std::deque<int> poll_keys;
  int bells = 0;
  double paused = 0;
  bool person = false;  // as at the terminal: a report on the screen ends in the viewer
};

// A screen in memory with a Ui over it.
struct MemoryScreen : ScreenBuffer {
  MemoryScreen() { use_memory(); }
};

struct FakeScreen {
  MemoryScreen screen;
  FakeConsole console;
  Ui ui{screen, console, ScreenSettings{}};
  std::string row(int r) { return screen.row_bytes(r, ui.width()); }
};

// A fake console that keeps the screen each time a key is read, so that a
// test sees every screen the code waited on (an extended key is two reads).
class RecordingConsole : public FakeConsole {
 public:
  explicit RecordingConsole(const ScreenBuffer& screen) : screen_(screen) {}
  int read_char() override {
    screens.push_back(screen_.text_rows(ScreenBuffer::kColumns));
    return FakeConsole::read_char();
  }
  // The screen shown when the n-th character was read.
  const std::vector<std::string>& at(size_t n) const { return screens.at(n); }
  const std::vector<std::string>& last() const { return screens.back(); }
  std::vector<std::vector<std::string>> screens;

 private:
  const ScreenBuffer& screen_;
};

struct RecordingScreen {
  MemoryScreen screen;
  RecordingConsole console{screen};
  Ui ui{screen, console, ScreenSettings{}};
  std::string row(int r) { return screen.text_rows(ui.width()).at(static_cast<size_t>(r)); }
};

// Does any row of the screen hold the text?
inline bool shows(const std::vector<std::string>& rows, const std::string& text) {
  for (const auto& row : rows)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace arbill::testing
