/*
 * Runs a program from a script of keys instead of the keyboard, and chooses between that and the
 * real terminal. The script is parsed into a list of items, and read_char() hands them out one at
 * a time, writing the screen to a file where the script asks for it. The place in the list and the
 * counters live in a small mapped file, so the next program of the run goes on where the last one
 * stopped.
 */
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "console.hpp"
#include "key_script.hpp"
#include "run_files.hpp"

namespace arbill {

namespace {

// Where the script has got to; shared by every program of the run.
struct ScriptState {
  uint64_t position;
  uint32_t beeps;
  uint32_t snaps;
};

class ScriptConsole final : public Console {
 public:
  ScriptConsole(ScreenBuffer& screen, int width, std::vector<int> items, std::string snaps_path,
                bool snap_handoffs, ScriptState* state)
      : screen_(screen), width_(width), items_(std::move(items)),
        snaps_path_(std::move(snaps_path)), snap_handoffs_(snap_handoffs), state_(state) {}

  int read_char() override {
    for (;;) {
      // The script has run out: the last screen is written and the process ends here with its own
      // status, so read_char() never returns to a caller that would wait for more.
      if (state_->position >= items_.size()) {
        write_snap("--- beeps " + std::to_string(state_->beeps));
        std::fflush(nullptr);
        std::exit(env::kKeysExhaustedStatus);
      }
      // The position moves on before the item is acted on, so an item is not taken twice, even by
      // the next program.
      int item = items_[state_->position++];
      // A character the code page lacks counts as a beep and never reaches the program.
      if (item == kNotInCodePage) {
        bell();
        continue;
      }
      if (item != kSnapItem) return item;
      write_snap("--- beeps " + std::to_string(state_->beeps));
      // Each snap tells the beeps since the snap before it, so the count starts again; a handoff
      // snap leaves it alone.
      state_->beeps = 0;
    }
  }

  // A script delivers keys only to a program that waits for one.
  int poll_char() override { return -1; }
  void show() override {}
  void bell() override { ++state_->beeps; }
  void pause(double) override {}

  void before_handoff(std::string_view program_name) override {
    if (snap_handoffs_) {
      std::string name(program_name);
      // Keeps what follows the last colon or slash: "C:\DIR\PROG" gives "PROG".
      size_t cut = name.find_last_of(":\\/");
      if (cut != std::string::npos) name = name.substr(cut + 1);
      write_snap("--- handoff " + name);
    }
  }

  void close() override {}

 private:
  void write_snap(const std::string& status_line) {
    ++state_->snaps;
    if (snaps_path_.empty()) return;
    // Opened for appending each time, because several programs of one run add to the same file.
    std::ofstream out(snaps_path_, std::ios::app | std::ios::binary);
    for (const auto& row : screen_.text_rows(width_)) out << row << '\n';
    out << status_line << '\n' << "===" << '\n';
  }

  ScreenBuffer& screen_;
  int width_;
  std::vector<int> items_;
  std::string snaps_path_;
  bool snap_handoffs_;
  ScriptState* state_;
};

ScriptState* map_state(const std::string& path, std::string& error) {
  int fd = run_files::open_file(path, sizeof(ScriptState), run_files::Open::kCreate, error);
  if (fd < 0) return nullptr;
  // A new file grows to full size with zeros, which means position 0 and no beeps; one that
  // already has its size keeps its contents.
  if (::ftruncate(fd, sizeof(ScriptState)) != 0) {
    ::close(fd);
    return nullptr;
  }
  void* mapped = ::mmap(nullptr, sizeof(ScriptState), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  ::close(fd);
  return mapped == MAP_FAILED ? nullptr : static_cast<ScriptState*>(mapped);
}

}  // namespace

std::unique_ptr<Console> make_script_console(ScreenBuffer& screen, int screen_width,
                                             const std::string& keys_path,
                                             const std::string& snaps_path, bool snap_handoffs,
                                             const std::string& state_path) {
  std::ifstream in(keys_path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "arbill: cannot read the key script %s\n", keys_path.c_str());
    std::exit(1);
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<int> items;
  try {
    items = parse_key_script(text.str());
  } catch (const KeyScriptError& error) {
    std::fprintf(stderr, "arbill: %s\n", error.what());
    std::exit(1);
  }
  std::string error;
  ScriptState* state = map_state(state_path, error);
  if (!state) {
    // map_state gives no reason of its own when sizing or mapping fails, hence the text put in its
    // place.
    std::fprintf(stderr, "arbill: cannot keep the script position in %s: %s\n",
                 state_path.c_str(), error.empty() ? "it cannot be sized" : error.c_str());
    std::exit(1);
  }
  return std::make_unique<ScriptConsole>(screen, screen_width, std::move(items), snaps_path,
                                         snap_handoffs, state);
}

std::string run_directory() {
  const char* session = std::getenv(env::kSession);
  // The state file lies beside the session file: "run/session.seg" gives "run", and a bare file
  // name gives the current folder.
  std::string path = session ? session : "run/session.seg";
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::unique_ptr<Console> open_console(ScreenBuffer& screen, int screen_width) {
  const char* keys = std::getenv(env::kKeys);
  // A variable that is set but empty counts as no script, and the terminal is used.
  if (keys && *keys) {
    const char* snaps = std::getenv(env::kSnaps);
    const char* handoffs = std::getenv(env::kSnapHandoffs);
    return make_script_console(screen, screen_width, keys, snaps ? snaps : "",
                               handoffs && *handoffs == '1', run_directory() + "/console.state");
  }
  return make_terminal_console(screen, screen_width);
}

}  // namespace arbill
