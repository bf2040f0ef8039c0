// The screen configuration: the heading, label, data and inverse colours and
// the colour or black-and-white mode, each shown in the colour it names.
// The values take effect for the session whether or not they are saved.
#include "config/screen_printer_config.hpp"
#include "configuration_prompts.hpp"
#include "menu.hpp"

namespace arbill::menu {

namespace {

using namespace layout;

constexpr int kTitleRow = 2;
constexpr int kIntensityRow = 5;
constexpr int kSamplesRow = 7;
constexpr int kColoursRow = 13;
// Three rows above the OK prompt, so that neither covers the other.
constexpr int kModeRow = 18;
constexpr int kSkippedColour = 8;
constexpr int kSamplesPerRow = 7;
constexpr int kFullLimit = 15;
constexpr int kLimitedLimit = 7;

// The four colours in the order they are asked.
enum ColourItem { kHeading, kLabel, kData, kInverse, kColourItems };
constexpr const char* kColourLabels[] = {"Heading    ", "Background ", "Foreground ",
                                         "Inverse    "};

int& colour_of(ScreenSection& screen, int item) {
  switch (item) {
    case kHeading:
      return screen.heading;
    case kLabel:
      return screen.label;
    case kData:
      return screen.data;
    default:
      return screen.inverse;
  }
}

int colour_limit(const Session& session) {
  return session.sys(sys::kDisplayLimit) == 1 ? kLimitedLimit : kFullLimit;
}

bool colour_allowed(double value, int limit) {
  return value >= 1 && value <= limit && value != kSkippedColour &&
         value == static_cast<int>(value);
}

int label_column(const Ui& ui) { return ui.centre() - 15; }

// The number after an item's label, in the colour it names (the inverse
// one as inverse text: the paper colour on it).
void show_colour(Ui& ui, ScreenSection& screen, int item) {
  int value = colour_of(screen, item);
  int row = kColoursRow + item;
  int column = label_column(ui) + static_cast<int>(std::string_view(kColourLabels[item]).size());
  ui.locate(row, column);
  ui.clear_characters(2);
  if (item == kInverse)
    ui.set_colour(screen.paper, value);
  else
    ui.set_colour(value, screen.paper);
  ui.print(std::to_string(value));
  ui.colour(Colour::kNormal);
}

constexpr std::string_view kModeLabel = " Mode (1=Color, 2=B/W) : ";

void show_mode(Ui& ui, const ScreenSection& screen) {
  ui.locate(kModeRow, label_column(ui));
  ui.clear_characters(static_cast<int>(kModeLabel.size()) + 1);
  ui.print_at(kModeRow, label_column(ui), kModeLabel, Colour::kLabel);
  ui.print_at(ui.row(), ui.column(), std::to_string(screen.mode), Colour::kData);
}

void draw_screen_configuration(MenuState& state, ScreenSection& screen, int limit) {
  Ui& ui = state.ui;
  draw_dialog_heading(state, "", "");
  ui.centre_at(kTitleRow, " Screen Configuration ", Colour::kInverse);
  ui.print_at(kIntensityRow, ui.centre() - 12, "Screen Intensity/Colors", Colour::kLabel);
  int shown = 0;
  for (int colour = 1; colour <= limit; ++colour) {
    if (colour == kSkippedColour) continue;
    ui.locate(kSamplesRow + shown / kSamplesPerRow,
              ui.centre() - 14 + 3 * (shown % kSamplesPerRow));
    ui.set_colour(colour, screen.paper);
    ui.print(std::to_string(colour));
    ++shown;
  }
  for (int item = 0; item < kColourItems; ++item) {
    ui.print_at(kColoursRow + item, label_column(ui), kColourLabels[item], Colour::kLabel);
    show_colour(ui, screen, item);
  }
  show_mode(ui, screen);
}

enum class Step { kBack, kNext, kPrevious };

Step edit_colour(MenuState& state, ScreenSection& screen, int item, int limit) {
  Ui& ui = state.ui;
  for (;;) {
    ui.colour(Colour::kData);
    int& value = colour_of(screen, item);
    FieldResult typed = ui.field_default_at(kColoursRow + item, ui.centre() + 13, field::kNumber, 2,
                                            std::to_string(value));
    if (typed.exit == exit_code::kBack) return item == 0 ? Step::kBack : Step::kPrevious;
    if (typed.exit != exit_code::kEntered && typed.exit != exit_code::kEmpty) continue;
    // A value typed with a point arrives in hundredths and is refused.
    if (!colour_allowed(typed.value, limit)) {
      ui.message("Invalid Intensity/Color");
      continue;
    }
    value = static_cast<int>(typed.value);
    show_colour(ui, screen, item);
    return Step::kNext;
  }
}

Step edit_mode(MenuState& state, ScreenSection& screen) {
  Ui& ui = state.ui;
  for (;;) {
    ui.colour(Colour::kData);
    FieldResult typed = ui.field_default_at(kModeRow, ui.centre() + 12, field::kDigits, 1,
                                            std::to_string(screen.mode));
    if (typed.exit == exit_code::kBack) return Step::kPrevious;
    if (typed.exit != exit_code::kEntered && typed.exit != exit_code::kEmpty) continue;
    int mode = static_cast<int>(typed.value);
    if (mode != screen_mode::kColour && mode != screen_mode::kBlackAndWhite) {
      ui.message("Invalid Screen Mode");
      continue;
    }
    screen.mode = mode;
    show_mode(ui, screen);
    return Step::kNext;
  }
}

// The fields one after another, then the OK and save prompts; false when
// the operator went back from the first colour.
bool edit_screen(MenuState& state, ScreenSection& screen, int limit) {
  enum { kMode = kColourItems, kOk, kSave };
  for (int at = 0;;) {
    if (at < kMode) {
      Step step = edit_colour(state, screen, at, limit);
      if (step == Step::kBack) return false;
      at += step == Step::kNext ? 1 : -1;
    } else if (at == kMode) {
      at += edit_mode(state, screen) == Step::kNext ? 1 : -1;
    } else if (at == kOk) {
      at = ok_prompt(state) == Answer::kYes ? kSave : kMode;
      if (at == kMode) state.ui.clear_from(kOkRow);
    } else {
      if (save_prompt(state,
                      [&] { return save_screen_section(state.session.program_path(), screen); }))
        return true;
      at = kOk;
    }
  }
}

// The saved screen section, when the operator asks for it and it is there.
void retrieve(MenuState& state, ScreenSection& screen) {
  ScreenPrinterFile file;
  ScreenSection saved;
  if (read_screen_printer_file(state.session.program_path(), file) != 0 ||
      !screen_section_of(file, saved)) {
    state.ui.message("No Configuration on Disk");
    return;
  }
  // The width is the display's own, as the installation gives it: a
  // section saved at another terminal does not change it.
  saved.width = screen.width;
  screen = saved;
}

}  // namespace

DialogEnd screen_configuration(MenuState& state) {
  ScreenSection screen = screen_values_of(state.session);
  int limit = colour_limit(state.session);
  Answer retrieving = retrieve_prompt(state, "Retrieve screen configuration");
  if (retrieving == Answer::kBack) return DialogEnd::kBack;
  if (retrieving == Answer::kYes) retrieve(state, screen);
  draw_screen_configuration(state, screen, limit);
  if (!edit_screen(state, screen, limit)) return DialogEnd::kBack;
  set_screen_values(state.session, screen);
  state.program.reload_settings();
  return DialogEnd::kDone;
}

}  // namespace arbill::menu
