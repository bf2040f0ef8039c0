// The screen of one list: its items a page at a time, and the prompt for
// the key of the item to add, change or delete.
#include <algorithm>

#include "codec.hpp"
#include "edit.hpp"

namespace arbill::edit {

namespace {

// Runs the pages, the key prompt and the item questions that the lists share. run_list_screen
// draws a page, reads a key, looks it up in the directory and calls the screen's open_item with
// the position found, or 0 for a new item. edit_item then asks whether to change or delete, runs
// the form and calls the save or remove action it was given. Positions count through the whole
// directory, while first counts from 0 within one list; list_begin converts between the two.
constexpr int kHeadingRow = 6;
constexpr int kFirstItemRow = 7;
constexpr int kItemsPerPage = 12;
// The row right below the last item: 7 + 12 = 19.
constexpr int kCountRow = kFirstItemRow + kItemsPerPage;
constexpr int kPromptRow = 21;
constexpr int kLeftColumn = 6;
constexpr int kKeyWidth = 4;

Refusal invalid_key_refusal(int list) {
  switch (list) {
    case directory_list::kRepetitiveCharges: return Refusal::kInvalidCharge;
    case directory_list::kCustomers: return Refusal::kInvalidCustomer;
    default: return Refusal::kInvalidAccount;
  }
}

// first is the index of the page's first item. With 30 items, first 12 gives "Showing 13-24 of
// 30", and first 24 gives "Showing 25-30 of 30" because the end is held to the size.
void draw_page(EditState& state, const ListScreen& screen, int first) {
  Ui& ui = state.ui;
  const Directory& directory = state.books.directory();
  draw_screen(state, screen.title);
  ui.print_at(kHeadingRow, kLeftColumn, screen.column_heading, Colour::kLabel);
  int begin = directory.list_begin(screen.list);
  int size = directory.list_size(screen.list);
  ui.colour(Colour::kData);
  for (int i = 0; i < kItemsPerPage && first + i < size; ++i) {
    std::string line = screen.line(begin + first + i);
    // An item too long for the row is cut at the screen's edge.
    if (static_cast<int>(line.size()) > ui.width() - kLeftColumn)
      line.resize(static_cast<size_t>(ui.width() - kLeftColumn));
    ui.print_at(kFirstItemRow + i, kLeftColumn, line);
  }
  std::string count;
  if (size == 0)
    count = "The list is empty.";
  else
    count = "Showing " + std::to_string(first + 1) + "-" +
            std::to_string(std::min(first + kItemsPerPage, size)) + " of " +
            std::to_string(size);
  ui.print_at(kCountRow, kLeftColumn, count, Colour::kLabel);
  show_hint(state, screen.hint);
}

// The first item of the page that shows the item at the position.
int page_of(const EditState& state, const ListScreen& screen, int position) {
  // Whole-number division rounds down to the start of a page: index 29 gives 29 / 12 * 12 = 24.
  int index = position - state.books.directory().list_begin(screen.list);
  return index < 0 ? 0 : index / kItemsPerPage * kItemsPerPage;
}

}  // namespace

void run_list_screen(EditState& state, const ListScreen& screen) {
  Ui& ui = state.ui;
  int first = 0;
  for (;;) {
    // The size is read again on each pass because the item's screen may have added or deleted one.
    // With 30 items, first goes 0, 12, 24, and then 36 turns back to 0.
    int size = state.books.directory().list_size(screen.list);
    if (first >= size) first = 0;
    draw_page(state, screen, first);
    keys_end_only(state);
    ui.print_at(kPromptRow, kLeftColumn, screen.key_label, Colour::kLabel);
    int column = kLeftColumn + static_cast<int>(screen.key_label.size());
    ui.colour(Colour::kData);
    // The help is optional: a screen may leave key_help unset.
    if (screen.key_help) ui.describe_next_field(screen.key_help());
    FieldResult typed = ui.field_at(kPromptRow, column, field::kDigits, kKeyWidth);
    if (typed.exit == exit_code::kAction1 || typed.exit == exit_code::kBack) return;
    if (typed.exit == exit_code::kEmpty) {
      first += kItemsPerPage;  // the next page; after the last, the first again
      continue;
    }
    if (typed.exit != exit_code::kEntered) continue;
    int key = static_cast<int>(typed.value);
    if (!valid_key(key)) {
      refused(state, invalid_key_refusal(screen.list));
      continue;
    }
    int position = state.books.directory().find(screen.list, key);
    // A new item needs a directory entry: say so before its screen is typed.
    if (position == 0 && !state.books.directory_has_room()) {
      refused(state, Refusal::kDirectoryFull);
      continue;
    }
    screen.open_item(key, position);
    // The item is looked up again because it may be new or have moved. After a delete, or an add
    // that was given up, find returns 0 and the page stays where it was.
    if (int now = state.books.directory().find(screen.list, key))
      first = page_of(state, screen, now);
  }
}

ItemAction ask_item_action(EditState& state, int row) {
  Ui& ui = state.ui;
  constexpr std::string_view kPrompt = "Change or Delete? (C/D) ";
  keys_end_only(state);
  for (;;) {
    ui.print_at(row, 10, kPrompt, Colour::kLabel);
    ui.colour(Colour::kData);
    FieldResult answer = ui.field_default_at(row, 10 + static_cast<int>(kPrompt.size()),
                                             field::kText, 1, "C");
    ui.locate_clear_line(row, 10);
    if (answer.exit == exit_code::kAction1 || answer.exit == exit_code::kBack)
      return ItemAction::kBack;
    std::string letter = to_upper(answer.text);
    if (letter == "C") return ItemAction::kChange;
    if (letter == "D") return ItemAction::kDelete;
    // Anything but C or D beeps and asks again.
    ui.beep();
  }
}

// N is offered, and F1 and back-space also mean no, so a delete takes a typed Y. The key map is
// the one ask_item_action has set.
bool confirm_delete(EditState& state, int row) {
  Ui& ui = state.ui;
  constexpr std::string_view kPrompt = "Delete? (Y/N) ";
  for (;;) {
    ui.print_at(row, 10, kPrompt, Colour::kLabel);
    ui.colour(Colour::kData);
    FieldResult answer = ui.field_default_at(row, 10 + static_cast<int>(kPrompt.size()),
                                             field::kYesNo, 1, "N");
    ui.locate_clear_line(row, 10);
    if (answer.exit == exit_code::kAction1 || answer.exit == exit_code::kBack) return false;
    if (answer.text == "Y") return true;
    if (answer.text == "N") return false;
  }
}

void edit_item(EditState& state, int position, int action_row, Form& form,
               const std::function<Refusal()>& save, const std::function<Refusal()>& remove) {
  // A new item has nothing to delete, so it goes straight to its form.
  if (position != 0) {
    ItemAction action = ask_item_action(state, action_row);
    if (action == ItemAction::kBack) return;
    if (action == ItemAction::kDelete) {
      // A refusal is shown, but the item's screen is left either way; a refused save below ends
      // the same way.
      if (confirm_delete(state, action_row)) refused(state, remove());
      return;
    }
  }
  if (run_form(state, form) != FormEnd::kAccepted) return;
  refused(state, save());
}

}  // namespace arbill::edit
