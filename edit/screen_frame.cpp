// The frame every screen of the program is drawn in, and the small pieces
// of screen they all use.
#include "codec.hpp"
#include "edit.hpp"
#include "files/csv_accounts.hpp"
#include "session_layout.hpp"

namespace arbill::edit {

namespace {

// Draws the heading that the edit screens share and supplies their hint line, key labels, pause
// and refusal message. draw_screen builds on draw_heading, which clears the screen, so a screen
// calls it first and adds its own rows afterwards. The key functions replace the whole key map and
// do not add to it.
constexpr const char* kCommandTitle = "A/R - Edit Accounts";

}  // namespace

void draw_heading(EditState& state) {
  Ui& ui = state.ui;
  Session& session = state.session;
  ui.clear_screen();
  ui.centre_at(screen_row::kTitle, session.title(), Colour::kHeading);
  draw_command_label(ui, session);
  ui.centre_at(screen_row::kCommandTitle, kCommandTitle, Colour::kHeading);
  ui.centre_at(screen_row::kCompany, company_line(session), Colour::kHeading);
  ui.colour(Colour::kLabel);
}

void draw_screen(EditState& state, std::string_view subtitle) {
  draw_heading(state);
  state.ui.centre_at(screen_row::kSubtitle, subtitle, Colour::kInverse);
  state.ui.colour(Colour::kLabel);
  // The blanks around a subtitle show in its inverse bar but are dropped for the help: " G/L
  // Accounts " gives "A/R - Edit Accounts: G/L Accounts".
  state.ui.set_screen_help({std::string(kCommandTitle) + ": " + trim(subtitle), "", {}});
}

void show_hint(EditState& state, std::string_view text) {
  Ui& ui = state.ui;
  // Cleared first, so that a shorter hint leaves nothing of a longer one.
  ui.locate_clear_line(screen_row::kHint, 0);
  ui.centre_at(screen_row::kHint, text, Colour::kLabel);
}

void keys_end_flush(EditState& state) {
  Ui& ui = state.ui;
  ui.clear_key_map();
  ui.map_key(1, key_action::kEnd);
  ui.map_key(2, key_action::kFlush);
  ui.key_labels(std::vector<KeyLabel>{{23, "1: END "}, {46, "2: FLUSH "}});
}

void keys_end_only(EditState& state) {
  Ui& ui = state.ui;
  ui.clear_key_map();
  ui.map_key(1, key_action::kEnd);
  ui.key_labels(std::vector<KeyLabel>{{23, "1: END "}});
}

void wait_for_enter(EditState& state, int row) {
  Ui& ui = state.ui;
  std::string text = "Press " + ui.settings().key_name + " to continue.";
  ui.locate_clear_line(row, 0);
  ui.print_at(row, ui.centred_column(static_cast<int>(text.size())), text, Colour::kInverse);
  ui.colour(Colour::kLabel);
  constexpr int kEnter = 13;
  // Other keys are read and dropped.
  while (ui.read_key() != kEnter) {
  }
  ui.locate_clear_line(row, 0);
}

// Returns true when there was a refusal, so a caller can show the reason and stop in one test.
bool refused(EditState& state, Refusal refusal) {
  if (refusal == Refusal::kNone) return false;
  state.ui.message(refusal_text(refusal));
  return true;
}

std::string amount_field_text(double cents) { return csv_amount(cents); }

std::string entered_text(const FieldResult& result) {
  // A blank exit counts as empty whatever the text holds; otherwise only trailing blanks are
  // removed.
  if (result.exit == exit_code::kBlank) return "";
  return rtrim(result.text);
}

}  // namespace arbill::edit
