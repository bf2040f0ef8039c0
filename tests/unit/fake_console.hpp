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
  void before_handoff(std::string_view) override {}
  void close() override {}

  std::deque<int> keys;
  std::deque<int> poll_keys;
  int bells = 0;
  double paused = 0;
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

}  // namespace arbill::testing
