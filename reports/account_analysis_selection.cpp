// The selective accounts' screen of the account analysis: customer numbers
// typed one after another join a queue shown as a grid of four columns;
// Enter on nothing typed prints them, backspace takes the last one back,
// function key 1 erases the queue or, when it is empty, leaves.
#include "account_analysis.hpp"
#include "reports.hpp"

namespace arbill::reports {

namespace {

constexpr size_t kQueueLimit = 20;
// The grid: entry i at row 6 + i / 4, in a cell of six columns.
constexpr int kGridRow = 6;
constexpr int kGridFromCentre = -16;
constexpr int kGridColumns = 4;
constexpr int kCellWidth = 6;
// The prompt and what it says about the keys.
constexpr int kPromptRow = 12;
constexpr int kPromptFromCentre = -12;
constexpr std::string_view kPrompt = "Enter customer account number ";
constexpr int kEndKeyRow = 13;
constexpr int kOtherwiseRow = 14;
constexpr int kOtherwiseFromCentre = -6;
constexpr int kPrintRow = 16;
constexpr int kEraseRow = 17;
constexpr int kNumberWidth = 4;
// A narrow screen has no room for the number after the prompt: it is typed
// on the row below, this far from the right edge.
constexpr int kNarrowFieldFromRight = 6;

class SelectionScreen {
 public:
  SelectionScreen(Ui& ui, const ReportCompany& company) : ui_(ui), company_(company) {}

  std::vector<int> select() {
    use_end_key_only_after_printing(ui_);
    start();
    for (;;) {
      FieldResult typed = read_number();
      switch (typed.exit) {
        case exit_code::kEntered:
          add(static_cast<int>(typed.value));
          break;
        case exit_code::kEmpty:
          if (!queue_.empty()) return queue_;
          break;
        case exit_code::kBack:
          if (!queue_.empty()) take_back_last();
          if (queue_.empty()) start();
          break;
        case exit_code::kAction1:
          if (queue_.empty()) return {};
          start();
          break;
        default:
          break;
      }
    }
  }

 private:
  int column(int from_centre) const { return ui_.centre() + from_centre; }
  bool narrow() const {
    return column(kPromptFromCentre) + static_cast<int>(kPrompt.size()) + kNumberWidth >
           ui_.width();
  }

  void start() {
    queue_.clear();
    ui_.clear_from(kGridRow);
    draw_prompt();
  }

  // What the keys do depends on whether anything is queued.
  void draw_prompt() {
    int left = column(kPromptFromCentre);
    ui_.print_at(kPromptRow, left, kPrompt, Colour::kLabel);
    for (int row = kEndKeyRow; row <= kEraseRow; ++row) ui_.locate_clear_line(row, 0);
    std::string end_key = ui_.key_label(1) + " ";
    if (queue_.empty()) {
      ui_.print_at(kEndKeyRow, left, "or press ", Colour::kLabel);
      ui_.print_at(kEndKeyRow, ui_.column(), end_key, Colour::kInverse);
      ui_.print_at(kEndKeyRow, ui_.column(), " ", Colour::kLabel);
    } else {
      ui_.print_at(kOtherwiseRow, column(kOtherwiseFromCentre), "Otherwise,", Colour::kLabel);
      ui_.print_at(kPrintRow, left, "press", Colour::kLabel);
      ui_.print_at(kPrintRow, ui_.column(), ui_.settings().key_name, Colour::kInverse);
      ui_.print_at(kPrintRow, ui_.column(), " to print", Colour::kLabel);
      ui_.print_at(kEraseRow, left, "or ", Colour::kLabel);
      ui_.print_at(kEraseRow, ui_.column(), end_key, Colour::kInverse);
      ui_.print_at(kEraseRow, ui_.column(), " to erase queue.", Colour::kLabel);
    }
    ui_.colour(Colour::kNormal);
  }

  FieldResult read_number() {
    int row = narrow() ? kEndKeyRow : kPromptRow;
    int at = narrow() ? ui_.width() - kNarrowFieldFromRight
                      : column(kPromptFromCentre) + static_cast<int>(kPrompt.size());
    ui_.locate(row, at);
    ui_.clear_characters(kNumberWidth);
    ui_.colour(Colour::kData);
    ui_.describe_next_field(company_.customer_field());
    return ui_.field_at(row, at, field::kDigits, kNumberWidth);
  }

  void add(int number) {
    int position = company_.directory().find_customer(number);
    if (position == 0) {
      ui_.message("Invalid Customer Number");
      return;
    }
    if (queue_.size() >= kQueueLimit) {
      ui_.message("Queue Full");
      return;
    }
    queue_.push_back(position);
    if (queue_.size() == 1) draw_prompt();
    show_cell(queue_.size() - 1, number);
  }

  void take_back_last() {
    show_cell(queue_.size() - 1, 0);
    queue_.pop_back();
  }

  // The number right-aligned in its cell; 0 blanks the cell.
  void show_cell(size_t i, int number) {
    int row = kGridRow + static_cast<int>(i) / kGridColumns;
    int at = column(kGridFromCentre) + kCellWidth * (static_cast<int>(i) % kGridColumns);
    std::string text = number == 0 ? "" : std::to_string(number);
    text.insert(0, static_cast<size_t>(std::max(0, kCellWidth - static_cast<int>(text.size()))),
                ' ');
    ui_.print_at(row, at, text, Colour::kData);
    ui_.colour(Colour::kNormal);
  }

  Ui& ui_;
  const ReportCompany& company_;
  std::vector<int> queue_;  // the positions of the customers chosen, in order
};

}  // namespace

std::vector<int> select_analysis_customers(Ui& ui, const ReportCompany& company) {
  return SelectionScreen(ui, company).select();
}

}  // namespace arbill::reports
