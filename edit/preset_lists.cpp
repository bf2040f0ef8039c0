// Preset account lists: the accounts every new invoice and every new cash
// receipt starts with, fourteen at most for each journal.
#include <algorithm>

#include "edit.hpp"

namespace arbill::edit {

namespace {

constexpr int kTitleRow = 6;
constexpr int kFirstRow = 7;
constexpr int kNumberWidth = 4;
constexpr int kNameWidth = 20;
// The first account row is 7, so fourteen lines end at row 20 and the confirm row stays clear of
// them.
constexpr int kConfirmRow = 22;

// The list value also serves as an index into the stored presets and into accounts_, which has two
// elements, so it has to be 0 or 1.
struct Column {
  int list;
  const char* title;
  int left;  // where the line number stands
};
constexpr Column kColumns[] = {
    {preset_list::kInvoices, "Invoice Register", 4},
    {preset_list::kReceipts, "Cash Receipts Journal", 42},
};

// For the left list the numbers stand at column 8 and the names at 13, ending before 33; for the
// right list they stand at 46 and 51. The first list therefore stays clear of the second at column
// 42.
int number_column(const Column& column) { return column.left + 4; }
int name_column(const Column& column) { return number_column(column) + kNumberWidth + 1; }

class PresetScreen {
 public:
  // Works on copies of the stored lists, so that leaving the form without accepting it changes
  // nothing in the books.
  explicit PresetScreen(EditState& state) : state_(state), books_(state.books) {
    for (const Column& column : kColumns)
      accounts_[static_cast<size_t>(column.list)] = books_.presets().preset_accounts(column.list);
  }

  void run() {
    build_form();
    draw();
    if (run_form(state_, form_) != FormEnd::kAccepted) return;
    PresetLists& presets = books_.presets();
    for (const Column& column : kColumns) {
      auto& stored = presets.lists[static_cast<size_t>(column.list)];
      const std::vector<int>& accounts = accounts_[static_cast<size_t>(column.list)];
      // The slots are cleared before the copy so that no number of a longer, older list remains.
      // Three accounts fill slots 0 to 2, the end mark goes in slot 3 and the rest stay 0; a list
      // that fills every slot has no end mark.
      stored.fill(0);
      std::copy(accounts.begin(), accounts.end(), stored.begin());
      if (accounts.size() < stored.size()) stored[accounts.size()] = kPresetListEnd;
    }
    must(books_.save_presets());
  }

 private:
  std::vector<int>& accounts_of(const Column& column) {
    return accounts_[static_cast<size_t>(column.list)];
  }

  void draw() {
    Ui& ui = state_.ui;
    draw_screen(state_, " Preset Account Lists ");
    for (const Column& column : kColumns) {
      ui.print_at(kTitleRow, column.left, column.title, Colour::kLabel);
      for (int line = 0; line < kPresetListLength; ++line) {
        std::string number = std::to_string(line + 1) + ".";
        // Pads to three characters so the points line up: "1." gets one space in front, "14."
        // none.
        number.insert(0, 3 - std::min<size_t>(3, number.size()), ' ');
        ui.print_at(kFirstRow + line, column.left, number, Colour::kLabel);
      }
      show_list(column);
    }
    show_hint(state_, "Enter on an empty line ends a list; a single blank removes an account");
  }

  // Redraws all the lines of one list, because removing an account moves those below it up by one.
  void show_list(const Column& column) {
    Ui& ui = state_.ui;
    const std::vector<int>& accounts = accounts_of(column);
    for (int line = 0; line < kPresetListLength; ++line) {
      int row = kFirstRow + line;
      ui.locate(row, number_column(column));
      // Clears number, gap and name, 4 + 1 + 20 = 25 characters, before the test for an empty
      // line, so a line that has just lost its account is wiped as well.
      ui.clear_characters(kNumberWidth + 1 + kNameWidth);
      if (line >= static_cast<int>(accounts.size())) continue;
      int number = accounts[static_cast<size_t>(line)];
      ui.print_at(row, number_column(column), std::to_string(number), Colour::kData);
      // An account number that the directory does not hold is still shown, without a name.
      if (int position = books_.directory().find_account(number)) {
        std::string name = books_.account_at(position).name;
        if (static_cast<int>(name.size()) > kNameWidth) name.resize(kNameWidth);
        ui.print_at(row, name_column(column), name, Colour::kData);
      }
    }
    ui.colour(Colour::kLabel);
  }

  // Line k of a list: typed, kept, ended (Enter on the first empty line) or
  // removed (a single blank).
  std::string accept(const Column& column, int line, const FieldResult& result) {
    std::vector<int>& accounts = accounts_of(column);
    size_t at = static_cast<size_t>(line);
    bool filled = at < accounts.size();
    if (result.exit == exit_code::kBlank) {
      // A blank on the empty line after the list removes nothing, since there is no element there
      // to erase.
      if (filled) accounts.erase(accounts.begin() + line);
      show_list(column);
      return "";
    }
    if (result.text.empty()) return "";  // an empty line ends the list
    int number = static_cast<int>(result.value);
    if (!books_.has_account(number)) return refusal_text(Refusal::kInvalidAccount);
    // Skipping the line itself lets its own number be entered again; the same number on another
    // line is refused.
    for (size_t i = 0; i < accounts.size(); ++i)
      if (i != at && accounts[i] == number) return refusal_text(Refusal::kAccountListed);
    // Appending puts the number on the line it was typed on, because the form asks no line beyond
    // the first empty one.
    if (filled)
      accounts[at] = number;
    else
      accounts.push_back(number);
    show_list(column);
    return "";
  }

  // The fields run down the invoice list and then the receipts list. A line is asked while its
  // index is not above the current list size: with three accounts, indexes 0 to 3 are asked, and
  // filling index 3 opens index 4. The handlers keep this, so the object must stay where it is
  // once the form is built.
  void build_form() {
    for (const Column& column : kColumns)
      for (int line = 0; line < kPresetListLength; ++line) {
        // Points at an entry of the constant table, which is still there when the handlers run
        // long after this loop has ended.
        const Column* in = &column;
        form_.fields.push_back(
            {kFirstRow + line, number_column(column), field::kDigits, kNumberWidth,
             [this, in, line]() -> std::string {
               const std::vector<int>& accounts = accounts_of(*in);
               if (line >= static_cast<int>(accounts.size())) return "";
               return std::to_string(accounts[static_cast<size_t>(line)]);
             },
             [this, in, line](const FieldResult& result) { return accept(*in, line, result); },
             // The lines up to the first empty one are asked.
             [this, in, line] { return line <= static_cast<int>(accounts_of(*in).size()); }, 0});
      }
    form_.confirm_row = kConfirmRow;
  }

  EditState& state_;
  CompanyBooks& books_;
  std::array<std::vector<int>, 2> accounts_;
  Form form_;
};

}  // namespace

void edit_preset_lists(EditState& state) { PresetScreen(state).run(); }

}  // namespace arbill::edit
