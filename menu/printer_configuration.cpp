// The printer configuration: the printer items the session header's item
// table lists, each on its row, edited in the table's order. Every accepted
// value goes into the session at once, so the next report uses it whether or
// not the configuration is saved. Control characters are kept as codes: they
// reach the printer when a report opens, never the screen.
#include "printer_configuration.hpp"

#include <algorithm>

#include "codec.hpp"
#include "config/screen_printer_config.hpp"
#include "configuration_prompts.hpp"
#include "menu.hpp"
#include "menu_messages.hpp"

namespace arbill::menu {

namespace {

using namespace layout;
using namespace printer_limits;

constexpr int kTitleRow = 2;
constexpr int kItemColumn = 12;
constexpr int kValueColumn = kItemColumn + 22;
constexpr int kPositions = 10;
constexpr int kFirstItemRow = 3;
constexpr int kLastItemRow = 20;

enum Item {
  kPrinterType = 1,
  kLinesPerPage,
  kLeftMargin,
  kLineAdvance,
  kTopOfForm,
  kControlCharacters,
  kCrLf,
  kBaudRate,
  kUpperCase,
  kIdLine,
};

struct Position {
  int item;
  int row;
};

// The used positions of the item table in the session header; a code or a
// row out of range leaves its position unused.
std::vector<Position> item_positions(const Session& session) {
  std::vector<Position> positions;
  for (int i = 0; i < kPositions; ++i) {
    int item = session.hdr(header::kPrinterItems + i);
    int row = session.hdr(header::kPrinterRows + i);
    if (item >= kPrinterType && item <= kIdLine && row >= kFirstItemRow && row <= kLastItemRow)
      positions.push_back({item, row});
  }
  return positions;
}

// ---- how an item is shown ----

// An item's label, the explanation of its codes after the value, and the
// explanation's further lines, standing under its first code.
struct ItemText {
  int item;
  const char* label;
  const char* explanation;
  std::vector<const char*> more;
};

const ItemText kItemTexts[] = {
    {kPrinterType, "Printer Type", ": 1 = Parallel Interface", {"2 = RS232 Interface"}},
    {kLinesPerPage, "Lines per Page", "", {}},
    {kLeftMargin, "Left Margin", "", {}},
    {kLineAdvance, "Line Advance Char.... ", " : 1 = Null", {"2 = Space"}},
    {kTopOfForm, "Printer Top-of-Form.. ", " : 1 = Count Lines", {"2 = Form Feeds"}},
    {kControlCharacters, "Control Characters... : ", "", {}},
    {kCrLf, "CR / LF Option ", ": 1 = CR Only", {"2 = CR, then LF", "3 = LF, then CR "}},
    {kBaudRate, "Baud Rate", "", {}},
    {kUpperCase, "Convert to Uppercase? ", " : (Y/N)", {}},
    {kIdLine, "ID Line: ", "", {}},
};

const ItemText& item_text(int item) {
  for (const auto& text : kItemTexts)
    if (text.item == item) return text;
  return kItemTexts[0];
}

// The items typed as a number: the field's width, the values offered as
// they are shown and typed, and how far the value shown lies from the code
// stored (the options are shown as their code plus 1, the printer type 2
// or 3 as 1 or 2).
struct NumberItem {
  int item;
  int width;
  int lowest, highest;
  int shown_minus_stored;
  int PrinterSection::*stored;
};

constexpr NumberItem kNumberItems[] = {
    {kPrinterType, 1, 1, 2, -1, &PrinterSection::printer_type},
    {kLinesPerPage, 3, kFewestLines, kMostLines, 0, &PrinterSection::lines_per_page},
    {kLeftMargin, 2, 0, kWidestMargin, 0, &PrinterSection::left_margin},
    {kLineAdvance, 1, 1, 2, 1, &PrinterSection::line_advance},
    {kTopOfForm, 1, 1, 2, 1, &PrinterSection::top_of_form},
    {kCrLf, 1, 1, 3, 1, &PrinterSection::crlf},
    {kBaudRate, 4, 0, 9999, 0, &PrinterSection::baud_rate},  // only the rates themselves
};

const NumberItem* number_item(int item) {
  for (const auto& number : kNumberItems)
    if (number.item == item) return &number;
  return nullptr;
}

std::string control_codes_text(const PrinterSection& printer) {
  std::string text;
  for (int code : printer.controls) text += (text.empty() ? "" : ",") + std::to_string(code);
  return text;
}

// The value as the screen shows it after the label.
std::string value_text(int item, const PrinterSection& printer) {
  if (const NumberItem* number = number_item(item))
    return std::to_string(printer.*number->stored + number->shown_minus_stored);
  switch (item) {
    case kControlCharacters: {
      std::string codes = control_codes_text(printer);
      return codes.empty() ? " None " : codes;
    }
    case kUpperCase:
      return printer.upper_case ? "Y" : "N";
    default:
      return printer.id_line.empty() ? " None " : printer.id_line;
  }
}

constexpr int kIdLineOwnRow = 59;  // an identification line this long stands on its own row

void draw_item(Ui& ui, const Position& at, const PrinterSection& printer) {
  const ItemText& text = item_text(at.item);
  std::string value = value_text(at.item, printer);
  int rows = 1 + static_cast<int>(text.more.size()) + (at.item == kIdLine ? 1 : 0);
  for (int row = at.row; row < at.row + rows && row <= kLastItemRow; ++row)
    ui.locate_clear_line(row, 0);
  ui.print_at(at.row, kItemColumn, text.label, Colour::kLabel);
  if (at.item == kIdLine) {
    if (printer.id_line.size() >= kIdLineOwnRow)
      ui.centre_at(at.row + 1, printer.id_line, Colour::kData);
    else
      ui.print_at(at.row, ui.column(), value, Colour::kData);
    return;
  }
  int value_column = at.item == kControlCharacters ? ui.column() : kValueColumn;
  ui.print_at(at.row, value_column, value, Colour::kData);
  int explanation_column = ui.column();
  std::string_view explanation = text.explanation;
  ui.print_at(at.row, explanation_column, explanation, Colour::kLabel);
  int more_column = explanation_column + static_cast<int>(explanation.find('1'));
  int row = at.row;
  for (const char* line : text.more) ui.print_at(++row, more_column, line);
}

void draw_printer_configuration(MenuState& state, const std::vector<Position>& positions,
                                const PrinterSection& printer) {
  Ui& ui = state.ui;
  draw_dialog_heading(state, "", "");
  ui.centre_at(kTitleRow, " Printer  Configuration ", Colour::kInverse);
  for (const auto& at : positions) draw_item(ui, at, printer);
}

// ---- editing an item ----

// A number typed for an item: the refusal shown, or "" when it is taken.
std::string take_number(const NumberItem& number, int value, PrinterSection& printer) {
  if (number.item == kBaudRate) {
    if (!is_baud_rate(value)) return "Invalid Baud Rate";
  } else if (value < number.lowest || value > number.highest) {
    return std::string(message::kInvalidOption);
  }
  printer.*number.stored = value - number.shown_minus_stored;
  return "";
}

std::string trimmed(std::string_view text) {
  size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return "";
  size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(begin, end - begin + 1));
}

std::string default_text(int item, const PrinterSection& printer) {
  switch (item) {
    case kControlCharacters: {
      std::string codes = control_codes_text(printer);
      return codes.empty() ? "NONE" : codes;
    }
    case kIdLine:
      return printer.id_line;
    default:
      return value_text(item, printer);
  }
}

enum class Edited { kAccepted, kBack, kAgain };

Edited edit_item(MenuState& state, const Position& at, PrinterSection& printer) {
  Ui& ui = state.ui;
  std::string shown = default_text(at.item, printer);
  ui.colour(Colour::kData);
  FieldResult typed;
  switch (at.item) {
    case kControlCharacters:
      typed = ui.field_default_at(at.row, kValueColumn, field::kText, 20, shown);
      break;
    case kUpperCase:
      typed = ui.field_default_at(at.row, kValueColumn, field::kYesNo, 1, shown);
      break;
    case kIdLine:
      // The 70 characters fit the screen only on a row of their own.
      typed = ui.field_default_at(at.row + 1, (ui.width() - kLongestIdLine) / 2, field::kText,
                                  kLongestIdLine, shown);
      break;
    default:
      typed = ui.field_default_at(at.row, kValueColumn, field::kDigits,
                                  number_item(at.item)->width, shown);
  }
  if (typed.exit == exit_code::kBack) return Edited::kBack;
  bool blank = typed.exit == exit_code::kBlank;
  if (typed.exit != exit_code::kEntered && typed.exit != exit_code::kEmpty && !blank)
    return Edited::kAgain;
  std::string refused;
  switch (at.item) {
    case kControlCharacters:
      if (blank || !parse_control_characters(typed.text, printer.controls))
        refused = "Invalid Control Character";
      break;
    case kUpperCase:
      printer.upper_case = typed.text == "Y" ? 1 : 0;
      break;
    case kIdLine:
      printer.id_line = blank ? "" : typed.text;
      break;
    default:
      refused = take_number(*number_item(at.item), static_cast<int>(typed.value), printer);
      break;
  }
  if (!refused.empty()) {
    ui.message(refused);
    return Edited::kAgain;
  }
  return Edited::kAccepted;
}

void put_into_session(Session& session, const PrinterSection& printer, int item) {
  set_printer_values(session, printer);
  // The printer chosen is where the next reports go.
  if (item == kPrinterType) session.set_ses(ses::kOutputDevice, printer.printer_type);
}

// The positions one after another, then the OK and save prompts; false when
// the operator went back from the first position.
bool edit_printer(MenuState& state, const std::vector<Position>& positions,
                  PrinterSection& printer) {
  int count = static_cast<int>(positions.size());
  for (int at = 0;;) {
    if (at < count) {
      const Position& position = positions[static_cast<size_t>(at)];
      PrinterSection edited = printer;
      Edited result = edit_item(state, position, edited);
      if (result == Edited::kBack) {
        draw_item(state.ui, position, printer);
        if (at == 0) return false;
        --at;
      } else if (result == Edited::kAccepted) {
        printer = edited;
        put_into_session(state.session, printer, position.item);
        draw_item(state.ui, position, printer);
        ++at;
      }
    } else if (at == count) {
      Answer ok = ok_prompt(state);
      state.ui.clear_from(kOkRow);
      if (ok == Answer::kYes)
        ++at;
      else if (count > 0)
        --at;
    } else {
      if (save_prompt(state,
                      [&] { return save_printer_section(state.session.program_path(), printer); }))
        return true;
      at = count;
    }
  }
}

// The saved printer section, when the operator asks for it and it is there;
// it goes into the session at once.
void retrieve(MenuState& state) {
  ScreenPrinterFile file;
  PrinterSection saved;
  if (read_screen_printer_file(state.session.program_path(), file) != 0 ||
      !printer_section_of(file, saved)) {
    state.ui.message("No Configuration on Disk");
    return;
  }
  put_into_session(state.session, saved, kPrinterType);
}

}  // namespace

DialogEnd printer_configuration(MenuState& state) {
  Answer retrieving = retrieve_prompt(state, "Retrieve printer configuration");
  if (retrieving == Answer::kBack) return DialogEnd::kBack;
  if (retrieving == Answer::kYes) retrieve(state);
  PrinterSection printer = printer_values_of(state.session);
  std::vector<Position> positions = item_positions(state.session);
  draw_printer_configuration(state, positions, printer);
  if (!edit_printer(state, positions, printer)) return DialogEnd::kBack;
  return DialogEnd::kDone;
}

bool parse_control_characters(std::string_view typed, std::vector<int>& codes) {
  std::string text = trimmed(to_upper(typed));
  std::vector<int> parsed;
  if (text != "NONE") {
    size_t start = 0;
    while (static_cast<int>(parsed.size()) < kMostControls) {
      size_t comma = text.find(',', start);
      std::string part = trimmed(std::string_view(text).substr(
          start, comma == std::string::npos ? std::string::npos : comma - start));
      if (part.empty() || part.size() > 3 ||
          part.find_first_not_of("0123456789") != std::string::npos)
        return false;
      int code = std::stoi(part);
      if (code > kHighestCode) return false;
      parsed.push_back(code);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  codes = parsed;
  return true;
}

}  // namespace arbill::menu
