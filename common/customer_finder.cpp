/*
 * Lets the operator pick a customer from a list over the screen and returns the number as text.
 * found_customers gathers the rows, matching_customers reduces them to the indexes that fit the
 * typed text, and Finder draws, reads a key and acts on it until the operator takes a customer or
 * leaves. A change of the typed text filters again and returns the mark to the top; a move of the
 * mark changes only mark_, and the next draw scrolls to it. customer_field_help ties this to a
 * field's find key.
 */
#include "customer_finder.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "codec.hpp"
#include "files/customer_file.hpp"
#include "files/directory.hpp"
#include "key_script.hpp"
#include "report/amount_format.hpp"

namespace arbill {

namespace {

constexpr int kNumberWidth = 4;
constexpr int kMostTyped = 30;
constexpr std::string_view kPrompt = "Find a customer: ";

// Holds references to the Ui and the customers, so both must outlive it. shown_ holds indexes into
// customers_, while mark_ and first_ are positions in shown_; mixing the two kinds picks the wrong
// customer.
class Finder {
 public:
  Finder(Ui& ui, const std::vector<FoundCustomer>& customers) : ui_(ui), customers_(customers) {
    // On 80 columns the frame runs from column 6 to 73; a narrower screen gives it the full width.
    left_ = ui_.width() < 80 ? 0 : 6;
    right_ = ui_.width() - 1 - left_;
    top_ = 1;
    // Eight rows below the top is the least height, which still leaves three list rows.
    bottom_ = std::max(top_ + 8, ui_.message_row() - 2);
    narrow();
  }

  std::optional<std::string> run() {
    for (;;) {
      draw();
      int key = ui_.read_key();
      if (key == Ui::kFunctionKeyBase + 1 || key == key_code::kEscape) return std::nullopt;
      if (key == key_code::kEnter) {
        // With no match there is no entry under the mark to take, so Enter only beeps and the loop
        // goes on.
        if (shown_.empty()) {
          ui_.beep();
          continue;
        }
        return std::to_string(customers_[shown_[static_cast<size_t>(mark_)]].number);
      }
      act(key);
    }
  }

 private:
  // The list fills rows top_ + 3 to bottom_ - 3; draw places the fixed rows by the same offsets,
  // so a change here needs one there.
  int list_rows() const { return bottom_ - top_ - 5; }  // prompt, heading, count, keys
  int inner() const { return right_ - left_ - 1; }
  // What is typed stays on the prompt's row, a narrow screen's too.
  int most_typed() const {
    // An 80-column screen has 66 columns inside and room for 47 characters, so the limit of 30
    // holds; 40 columns leave 38 inside and allow 19.
    return std::min(kMostTyped, inner() - 2 - static_cast<int>(kPrompt.size()));
  }
  // What remains of a row after the number, the amount and the gaps, but at least eight
  // characters.
  int name_width() const { return std::max(8, inner() - 2 - kNumberWidth - 2 - kAmountWidth - 1); }

  // The mark and the scroll position start over because their old values may lie past the end of a
  // shorter list.
  void narrow() {
    shown_ = matching_customers(customers_, typed_);
    mark_ = 0;
    first_ = 0;
  }

  void act(int key) {
    int last = static_cast<int>(shown_.size()) - 1;
    switch (key) {
      case Ui::kExtendedKeyBase + scan_code::kDown:
        mark_ = std::min(last, mark_ + 1);
        return;
      case Ui::kExtendedKeyBase + scan_code::kUp:
        mark_ = std::max(0, mark_ - 1);
        return;
      case Ui::kExtendedKeyBase + scan_code::kPageDown:
        mark_ = std::min(last, mark_ + list_rows());
        return;
      case Ui::kExtendedKeyBase + scan_code::kPageUp:
        mark_ = std::max(0, mark_ - list_rows());
        return;
      case Ui::kExtendedKeyBase + scan_code::kHome:
        mark_ = 0;
        return;
      case Ui::kExtendedKeyBase + scan_code::kEnd:
        mark_ = std::max(0, last);
        return;
      case key_code::kBackspace:
      case Ui::kExtendedKeyBase + scan_code::kLeft:
        if (typed_.empty()) {
          ui_.beep();
          return;
        }
        typed_.pop_back();
        narrow();
        return;
      default:
        break;
    }
    // Control codes, 127 and everything from kFunctionKeyBase up are refused, since typed_ keeps
    // each key as a single byte.
    bool printable = key >= 32 && key < Ui::kFunctionKeyBase && key != 127;
    if (!printable || static_cast<int>(typed_.size()) >= most_typed()) {
      ui_.beep();
      return;
    }
    typed_.push_back(static_cast<char>(key));
    narrow();
  }

  void draw() {
    ui_.cursor(false);
    ui_.frame(top_, left_, bottom_, right_);
    int column = left_ + 2;
    ui_.print_at(top_ + 1, column, kPrompt, Colour::kLabel);
    ui_.print_at(top_ + 1, column + static_cast<int>(kPrompt.size()), typed_, Colour::kData);
    std::string heading = pad(" No.", kNumberWidth + 2) + pad("Name", name_width() + 1);
    heading += std::string(static_cast<size_t>(kAmountWidth - 8), ' ') + "Balance";
    ui_.print_at(top_ + 2, column, heading, Colour::kHeading);
    // Scrolls just far enough to show the mark: with ten rows and first_ at 0, a mark at 10 moves
    // first_ to 1.
    if (mark_ < first_) first_ = mark_;
    if (mark_ >= first_ + list_rows()) first_ = mark_ - list_rows() + 1;
    for (int row = 0; row < list_rows(); ++row) {
      int index = first_ + row;
      if (index >= static_cast<int>(shown_.size())) break;
      const FoundCustomer& customer = customers_[shown_[static_cast<size_t>(index)]];
      char number[16];
      // Rows start one column left of the heading and the number is one wider, so the names still
      // line up under "Name" and the marked row has a blank before a four-digit number.
      std::snprintf(number, sizeof number, "%*d  ", kNumberWidth + 1, customer.number);
      std::string line =
          number + pad(customer.name.substr(0, static_cast<size_t>(name_width())), name_width()) +
          " " + format_amount(customer.balance);
      ui_.print_at(top_ + 3 + row, column - 1, line,
                   index == mark_ ? Colour::kInverse : Colour::kLabel);
    }
    std::string count =
        std::to_string(shown_.size()) + " of " + std::to_string(customers_.size()) + " customers";
    ui_.print_at(bottom_ - 2, column, count, Colour::kLabel);
    std::string keys =
        ui_.settings().key_name + " takes it   " + ui_.key_label(1) + " leaves   UP DOWN PGUP PGDN";
    ui_.print_at(bottom_ - 1, column, keys.substr(0, static_cast<size_t>(inner() - 2)),
                 Colour::kInverse);
    // Printing the list moved the position, so the cursor goes back behind the typed text before
    // it is shown again.
    ui_.locate(top_ + 1, column + static_cast<int>(kPrompt.size() + typed_.size()));
    ui_.cursor(true);
    ui_.colour(Colour::kNormal);
  }

  // Cuts a longer text as well as filling a shorter one; a negative width gives an empty text.
  static std::string pad(std::string text, int width) {
    text.resize(static_cast<size_t>(std::max(0, width)), ' ');
    return text;
  }

  Ui& ui_;
  const std::vector<FoundCustomer>& customers_;
  std::vector<size_t> shown_;
  std::string typed_;
  int mark_ = 0;
  int first_ = 0;
  int left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
};

}  // namespace

// One Customer is reused for every read, and what the list needs is copied out of it. The number
// comes from the directory's key, not from the record.
std::vector<FoundCustomer> found_customers(const Directory& directory,
                                           const std::function<bool(int, Customer&)>& read) {
  std::vector<FoundCustomer> found;
  Customer customer;
  for (int position = directory.list_begin(directory_list::kCustomers);
       position < directory.list_end(directory_list::kCustomers); ++position) {
    if (!read(position, customer)) continue;
    found.push_back({directory.key(position), customer.name, customer.balance()});
  }
  return found;
}

std::vector<size_t> matching_customers(const std::vector<FoundCustomer>& customers,
                                       std::string_view typed) {
  std::vector<size_t> shown;
  for (size_t i = 0; i < customers.size(); ++i) {
    const FoundCustomer& customer = customers[i];
    // rfind from position 0 tests only the beginning: "12" keeps 12, 120 and 1205 but not 312.
    if (typed.empty() || find_any_case(customer.name, typed) != std::string_view::npos ||
        std::to_string(customer.number).rfind(typed, 0) == 0)
      shown.push_back(i);
  }
  return shown;
}

std::optional<std::string> choose_customer(Ui& ui, const std::vector<FoundCustomer>& customers) {
  // A named object, so that it lasts until run returns; a temporary would be gone before the list
  // is drawn.
  Overlay overlay(
      ui, {"find a customer",
           "Every customer with its number and balance. Type part of the name or the first digits "
           "of the number to narrow the list.",
           {{"UP DOWN", "moves the mark; PGUP PGDN a page, HOME END the first, the last"},
            {"Backspace", "takes back a character of what was typed"},
            {ui.settings().key_name, "puts the number of the customer marked into the field"},
            {ui.key_label(1) + " Esc", "leaves the field as it was"}}});
  return Finder(ui, customers).run();
}

FieldHelp customer_field_help(std::function<std::vector<FoundCustomer>()> customers,
                              std::string rule) {
  // The list is read once, when the key is first pressed, and kept for the
  // field's later presses.
  auto list = std::make_shared<std::optional<std::vector<FoundCustomer>>>();
  // Copies of the closure share the one list through the pointer, so a copied FieldHelp does not
  // read the customers again.
  return {std::move(rule),
          [customers = std::move(customers), list](Ui& ui) -> std::optional<std::string> {
            // The optional tells "not read yet" from "read and empty", so an empty list is not
            // read again either.
            if (!*list) *list = customers();
            return choose_customer(ui, **list);
          },
          {}};
}

}  // namespace arbill
