// The console draws the screen buffer and delivers keys. Two exist: the
// terminal console (ncurses) and the script console that tests drive.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "screen_buffer.hpp"

namespace arbill {

class Console {
 public:
  virtual ~Console() = default;
  // The next character of a key, waiting for one; a function key arrives as
  // two characters, the extended-key code and then its code.
  virtual int read_char() = 0;
  // A character when a key is waiting, else -1 (the report layer's polls).
  virtual int poll_char() = 0;
  // Brings the display up to date with the screen buffer.
  virtual void show() = 0;
  virtual void bell() = 0;
  // A pause of the screen output (the report scroll delay).
  virtual void pause(double seconds) = 0;
  // Does a person read this screen? At the terminal a report printed on the
  // screen then opens in the viewer when it ends; a script's keys go only to
  // what the script asked for, so nothing waits there that it did not.
  virtual bool person_reading() const { return false; }
  // Called just before the process is replaced by the next program.
  virtual void before_handoff(std::string_view program_name) = 0;
  // Gives the terminal back (program end).
  virtual void close() = 0;
};

// The console the environment asks for: the script console when ARBILL_KEYS
// names a key script, else the terminal console.
std::unique_ptr<Console> open_console(ScreenBuffer& screen, int screen_width);

// Environment variables the supervisor passes to every program.
namespace env {
constexpr const char* kHome = "ARBILL_HOME";
constexpr const char* kSession = "ARBILL_SESSION";
constexpr const char* kKeys = "ARBILL_KEYS";
constexpr const char* kSnaps = "ARBILL_SNAPS";
constexpr const char* kSnapHandoffs = "ARBILL_SNAP_HANDOFFS";
// Exit status of a run whose key script is used up.
constexpr int kKeysExhaustedStatus = 3;
}  // namespace env

// The file beside the session segment that keeps the script position.
std::string run_directory();

std::unique_ptr<Console> make_script_console(ScreenBuffer& screen, int screen_width,
                                             const std::string& keys_path,
                                             const std::string& snaps_path, bool snap_handoffs,
                                             const std::string& state_path);
std::unique_ptr<Console> make_terminal_console(ScreenBuffer& screen, int screen_width);

}  // namespace arbill
