// Forms: a screen's fields asked one after another with the field editor,
// going back with back-space, and an "OK? (Y/N) " at the end.
#include "edit.hpp"

namespace arbill::edit {

namespace {

// Runs a form as a loop over an index into its fields: each is read with its current value as
// default, handed to its accept callback and shown again, and the index then moves to the next
// field that is asked. An index past the last field means the confirmation, from which the
// operator can accept, leave or go back in.
constexpr const char* kConfirmPrompt = "OK? (Y/N) ";

bool is_asked(const FormField& field) { return !field.asked || field.asked(); }

// The next field asked from index on, in direction step; -1 or the field
// count when there is none.
int next_asked(const Form& form, int index, int step) {
  int count = static_cast<int>(form.fields.size());
  // The bounds are tested before the field is touched. The asked callbacks run on every move, so
  // an earlier answer can switch later fields on or off.
  while (index >= 0 && index < count && !is_asked(form.fields[static_cast<size_t>(index)]))
    index += step;
  return index;
}

FieldResult read_field(EditState& state, const FormField& field) {
  Ui& ui = state.ui;
  ui.colour(Colour::kData);
  if (field.type == field::kSecret) {
    // A secret is never offered as a default: its mask stays until a key.
    show_field(state, field);
    return ui.field_at(field.row, field.column, field.type, field.width);
  }
  return ui.field_default_at(field.row, field.column, field.type, field.width, field.shown());
}

enum class Answer { kYes, kNo, kBack, kLeave };

Answer confirm(EditState& state, const Form& form) {
  Ui& ui = state.ui;
  for (;;) {
    ui.print_at(form.confirm_row, form.confirm_column, kConfirmPrompt, Colour::kLabel);
    int column = form.confirm_column + static_cast<int>(std::string_view(kConfirmPrompt).size());
    ui.colour(Colour::kData);
    // Y is the default, so Enter alone accepts the form. Any result that is neither a way out nor
    // Y or N asks again.
    FieldResult answer = ui.field_default_at(form.confirm_row, column, field::kYesNo, 1, "Y");
    if (answer.exit == exit_code::kBack) return Answer::kBack;
    if (answer.exit == exit_code::kAction1) return Answer::kLeave;
    if (answer.text == "Y") return Answer::kYes;
    if (answer.text == "N") return Answer::kNo;
  }
}

void clear_confirm(EditState& state, const Form& form) {
  state.ui.locate_clear_line(form.confirm_row, form.confirm_column);
}

}  // namespace

void show_field(EditState& state, const FormField& field) {
  Ui& ui = state.ui;
  ui.colour(Colour::kData);
  std::string text = field.shown ? field.shown() : std::string();
  // Pads a short value, wiping leftovers on the screen, and cuts one longer than the field.
  text.resize(static_cast<size_t>(field.width), ' ');
  ui.print_at(field.row, field.column, text);
  ui.colour(Colour::kLabel);
}

FormEnd run_form(EditState& state, Form& form) {
  Ui& ui = state.ui;
  keys_end_only(state);
  // No field has this page number by default, so the first call of show_page draws even page 0.
  int page = -1;
  auto show_page = [&](int wanted) {
    if (wanted == page) return;
    page = wanted;
    if (form.draw_page) {
      form.draw_page(page);
      state.ui.redraw_key_labels();
    }
    for (const auto& field : form.fields)
      if (field.page == page) show_field(state, field);
  };
  int count = static_cast<int>(form.fields.size());
  int index = next_asked(form, 0, 1);
  for (;;) {
    if (index >= count) {
      if (count > 0) show_page(form.fields.back().page);
      Answer answer = confirm(state, form);
      clear_confirm(state, form);
      if (answer == Answer::kYes) return FormEnd::kAccepted;
      if (answer == Answer::kLeave) return FormEnd::kLeft;
      int back = answer == Answer::kBack ? next_asked(form, count - 1, -1) : next_asked(form, 0, 1);
      // When no field is asked, going back gives -1 and going forward gives the count; both lead
      // to the confirmation again.
      index = back < 0 ? count : back;
      continue;
    }
    // The reference is used again after accept, so a callback may alter fields but must not add or
    // remove any.
    FormField& field = form.fields[static_cast<size_t>(index)];
    show_page(field.page);
    FieldResult result = read_field(state, field);
    switch (result.exit) {
      // Values accepted so far remain where the callbacks wrote them, so callers edit a copy and
      // drop it on this result.
      case exit_code::kAction1: return FormEnd::kLeft;
      case exit_code::kBack: {
        // Puts the stored value back over whatever was on the screen; on the first asked field the
        // index stays put.
        show_field(state, field);
        int back = next_asked(form, index - 1, -1);
        if (back >= 0) index = back;
        continue;
      }
      case exit_code::kEntered:
      case exit_code::kEmpty:
      case exit_code::kBlank: {
        std::string refusal = field.accept ? field.accept(result) : std::string();
        if (!refusal.empty()) {
          ui.message(refusal);
          continue;
        }
        // Shows the value as it was taken, which can differ from the typing: a billing type typed
        // as f appears as F.
        show_field(state, field);
        index = next_asked(form, index + 1, 1);
        continue;
      }
      default: continue;  // any other key asks the field again
    }
  }
}

}  // namespace arbill::edit
