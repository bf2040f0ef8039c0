// Import and export: the company's G/L accounts, repetitive charges and
// customers as CSV files on the data drive, and its journal out as a ledger
// journal file.
#include <algorithm>
#include <array>

#include "codec.hpp"
#include "commit/company_write.hpp"
#include "dos_files.hpp"
#include "edit.hpp"
#include "export_target.hpp"
#include "files/csv_accounts.hpp"
#include "ledger_export/ledger_journal.hpp"

namespace arbill::edit {

namespace {

// Moves the company's lists in and out of files on the data drive, and its journal out. Each
// direction first settles the file names on a form. An import reads the files that are there, has
// plan_import check them together, and changes the books through apply_import only when no problem
// came back. The exports judge every target and ask before replacing earlier ones, then build all
// the text in memory and hand it to one company write. A step that fails or is declined ends the
// command before the later steps run.
constexpr int kLabelColumn = 10;
constexpr int kValueColumn = 36;
// The files take one row each, 10 to 12, which leaves row 13 blank above the confirmation.
constexpr int kFirstFileRow = 10;
constexpr int kConfirmRow = 14;
constexpr int kReportRow = 16;
constexpr int kProblemsShown = 5;
constexpr int kWrapIndent = 2;  // the later rows of a text too long for one
// Room for the longest name valid_file_name accepts: 8 + 1 + 3 characters.
constexpr int kFileNameWidth = 12;

constexpr const char* kNoImportFiles = "No Import Files";
constexpr const char* kNothingImported = "Nothing Imported";
constexpr const char* kInvalidFileName = "Invalid File Name";
constexpr const char* kWriteProtected = "Data Disk Write Protected";
constexpr const char* kNothingExported = "Nothing Exported";
constexpr const char* kLedgerSuffix = ".LED";  // after the company code: ACME01.LED

struct CsvFileKind {
  CsvList list;
  const char* label;
  const char* suffix;  // after the company code: ACME01GL.CSV
};
// The order here is also the order of the form's rows and of the names array, so an index k means
// the same file in all three.
constexpr CsvFileKind kFileKinds[] = {
    {CsvList::kGlAccounts, "G/L Accounts File . . . :", "GL.CSV"},
    {CsvList::kRepetitiveCharges, "Repetitive Charges File :", "RC.CSV"},
    {CsvList::kCustomers, "Customers File  . . . . :", "CU.CSV"},
};
constexpr size_t kKinds = std::size(kFileKinds);

// A DOS file name: up to eight letters, digits, "-" or "_", and an
// extension of up to three after a point.
bool valid_file_name(const std::string& name) {
  // Only capitals pass, so callers put the typed name in upper case first. An empty part fails,
  // which refuses both an empty name and one that ends in a point.
  auto part_ok = [](const std::string& part, size_t longest) {
    if (part.empty() || part.size() > longest) return false;
    for (char c : part)
      if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
        return false;
    return true;
  };
  size_t point = name.find('.');
  if (point == std::string::npos) return part_ok(name, 8);
  // The split is at the first point. A second one stays in the extension and fails there as a
  // character: "A.B.C" is tested as "A" and "B.C".
  return part_ok(name.substr(0, point), 8) && part_ok(name.substr(point + 1), 3);
}

// The screen of both directions: three file names and "OK? (Y/N) ".
bool ask_file_names(EditState& state, const char* title, const std::vector<std::string>& about,
                    std::array<std::string, kKinds>& names) {
  Ui& ui = state.ui;
  draw_screen(state, title);
  ui.colour(Colour::kLabel);
  ui.lines_at(6, kLabelColumn, about);
  for (size_t k = 0; k < kKinds; ++k) {
    // The names start as company code plus suffix, and the form's fields then edit this same
    // array.
    names[k] = state.session.company_code() + kFileKinds[k].suffix;
    ui.print_at(kFirstFileRow + static_cast<int>(k), kLabelColumn, kFileKinds[k].label);
  }
  show_hint(state, "A single blank leaves a file out; F1 leaves unchanged");
  Form form;
  form.confirm_row = kConfirmRow;
  // k is captured by value because the loop is over when run_form calls these functions; names
  // belongs to the caller and is captured by reference.
  for (size_t k = 0; k < kKinds; ++k)
    form.fields.push_back({kFirstFileRow + static_cast<int>(k), kValueColumn, field::kText,
                           kFileNameWidth, [&names, k] { return names[k]; },
                           [&names, k](const FieldResult& result) -> std::string {
                             std::string name = to_upper(entered_text(result));
                             // An empty name is accepted and means that the file is left out, so
                             // callers must skip it. A refused name leaves the one before it in
                             // the array.
                             if (!name.empty() && !valid_file_name(name)) return kInvalidFileName;
                             names[k] = name;
                             return "";
                           },
                           nullptr, 0});
  for (const auto& field : form.fields) show_field(state, field);
  return run_form(state, form) == FormEnd::kAccepted;
}

// Drive B and ACME01GL.CSV give "B:ACME01GL.CSV".
std::string dos_name(const EditState& state, const std::string& name) {
  return std::string(1, state.session.data_drive()) + ":" + name;
}

using export_target::Target;

// The verdict on a file of the data drive that an export is to write.
Target judge_target(EditState& state, const std::string& name) {
  // A system name is settled by the name alone, before the disk is read.
  if (export_target::is_system_file_name(name)) return Target::kSystemName;
  std::vector<uint8_t> bytes;
  int error = dos::read_bytes(dos_name(state, name), bytes);
  if (error == dos::kFileNotFound) return Target::kNew;
  must(error);
  // judge gets at most the first kMarkBytes of the file; the minimum keeps the range inside a
  // shorter one.
  size_t shown = std::min(bytes.size(), export_target::kMarkBytes);
  return export_target::judge(name, true, std::string(bytes.begin(), bytes.begin() + shown));
}

// Every file an export is to write, judged before any is written: false,
// with the reason on the message line, when one may not be written, or when
// the operator does not agree to write over earlier exports.
bool targets_allowed(EditState& state, const std::vector<std::string>& names) {
  std::string earlier;
  int earlier_count = 0;
  for (const std::string& name : names) {
    if (name.empty()) continue;
    Target target = judge_target(state, name);
    // The first file that may not be written ends the whole export, whatever the verdicts on the
    // others would be.
    if (target == Target::kSystemName || target == Target::kOtherFile) {
      state.ui.message(std::string(export_target::refusal_message(target)) + ": " + name + " - " +
                       kNothingExported);
      return false;
    }
    if (target == Target::kEarlierExport) {
      earlier += (earlier.empty() ? "" : ", ") + name;
      ++earlier_count;
    }
  }
  if (earlier.empty()) return true;
  Ui& ui = state.ui;
  // 27 characters stand before the names and 8 after. Three names of 12 with their commas make 27
  // + 40 + 8 = 75, which with column 10 and the answer needs 86, so a screen 80 wide gets the
  // count instead. Two such names need 72 and are spelt out.
  std::string question = "Replace the earlier export " + earlier + "? (Y/N) ";
  // The names, unless they would run past the screen's edge.
  if (kLabelColumn + static_cast<int>(question.size()) + 1 > ui.width())
    question = "Replace the " + std::to_string(earlier_count) + " earlier exports? (Y/N) ";
  // N is the answer offered, and F1 counts as N. Anything but F1, N or Y clears the row and asks
  // again.
  for (;;) {
    ui.locate_clear_line(kReportRow, 0);
    ui.print_at(kReportRow, kLabelColumn, question, Colour::kLabel);
    ui.colour(Colour::kData);
    FieldResult answer = ui.field_default_at(
        kReportRow, kLabelColumn + static_cast<int>(question.size()), field::kYesNo, 1, "N");
    if (answer.exit == exit_code::kAction1 || answer.text == "N") {
      ui.locate_clear_line(kReportRow, 0);
      return false;
    }
    if (answer.text == "Y") {
      ui.locate_clear_line(kReportRow, 0);
      return true;
    }
  }
}

// The files of one export (name, text) go to the disk in one company
// write, all of them or none: false, with the reason on the message line,
// when they could not be written.
bool write_export_files(EditState& state,
                        const std::vector<std::pair<std::string, std::string>>& files) {
  CompanyWrite write;
  for (const auto& [name, text] : files)
    write.replace(dos_name(state, name), std::vector<uint8_t>(text.begin(), text.end()));
  int error = write.commit();
  state.ui.key_labels(std::vector<KeyLabel>{});
  // A full or write-protected disk is something the operator can put right, so these two are
  // reported and return false; other errors go to must.
  if (error == dos::kDiskFull) {
    refused(state, Refusal::kDiskFull);
    return false;
  }
  if (error == dos::kWriteProtected) {
    state.ui.message(kWriteProtected);
    return false;
  }
  must(error);
  return true;
}

// A text over as many rows as it takes from the row on, its later rows
// indented further; false, with nothing shown, when it does not fit above
// last_row.
bool show_wrapped(Ui& ui, int& row, int last_row, int column, std::string_view text) {
  // All rows are wrapped to the width left after the indent, the first included, so the indented
  // ones still end on the screen: width 80 and column 4 leave 74.
  std::vector<std::string> lines = wrap_words(text, ui.width() - column - kWrapIndent);
  // row belongs to the caller and moves only when the text is shown. Three lines from row 16 end
  // on 16 + 3 - 1 = 18, so they need a last_row of at least 18.
  if (row + static_cast<int>(lines.size()) - 1 > last_row) return false;
  for (size_t i = 0; i < lines.size(); ++i)
    ui.print_at(row++, column + (i == 0 ? 0 : kWrapIndent), lines[i], Colour::kData);
  return true;
}

// As many problems as the rows above the hint take, whole, and how many
// more there are.
void show_problems(EditState& state, const std::vector<ImportProblem>& problems) {
  Ui& ui = state.ui;
  int row = kReportRow;
  int last_row = screen_row::kHint - 1;
  ui.print_at(row++, 2, "Nothing was imported. The files have these problems:", Colour::kLabel);
  size_t shown = 0;
  for (; shown < problems.size() && shown < kProblemsShown; ++shown) {
    // While more problems follow, one row is held back for the closing "... and N more"; the very
    // last problem may use that row itself.
    bool more_after = shown + 1 < problems.size();
    if (!show_wrapped(ui, row, last_row - (more_after ? 1 : 0), 4, problems[shown].text())) break;
  }
  // A problem that did not fit was not counted as shown, so it belongs to the remainder: 7
  // problems with 5 shown give "... and 2 more".
  if (shown < problems.size())
    ui.print_at(row, 4, "... and " + std::to_string(problems.size() - shown) + " more",
                Colour::kLabel);
  ui.colour(Colour::kLabel);
  ui.message(kNothingImported);
}

}  // namespace

void import_accounts(EditState& state) {
  std::array<std::string, kKinds> names;
  if (!ask_file_names(state, " Import Accounts ",
                      {"New G/L accounts, repetitive charges and customers are read",
                       "from CSV files on the data drive: a header row, then one row",
                       "per item. A file that is not there is left out."},
                      names))
    return;
  std::vector<ImportFile> files;
  for (size_t k = 0; k < kKinds; ++k) {
    if (names[k].empty()) continue;
    std::vector<uint8_t> bytes;
    int error = dos::read_bytes(dos_name(state, names[k]), bytes);
    // A missing file is treated like one left out. The import stops with a message only when no
    // file at all was found.
    if (error == dos::kFileNotFound) continue;
    must(error);
    files.push_back({kFileKinds[k].list, names[k], std::string(bytes.begin(), bytes.end())});
  }
  if (files.empty()) {
    state.ui.message(kNoImportFiles);
    return;
  }
  state.ui.wait_notice(state.ui.message_row());
  ImportPlan plan;
  // The files are checked together before the books are touched, so a problem in one of them holds
  // back the others too.
  std::vector<ImportProblem> problems = plan_import(state.books, files, plan);
  state.ui.key_labels(std::vector<KeyLabel>{});
  if (!problems.empty()) {
    show_problems(state, problems);
    return;
  }
  // The books can still refuse a plan that had no problems; then the reason is shown and no
  // success is reported.
  if (refused(state, apply_import(state.books, plan))) return;
  state.ui.print_at(kReportRow, kLabelColumn,
                    "Imported " + counted_items(plan.accounts.size(), "G/L account") + ", " +
                        counted_items(plan.charges.size(), "repetitive charge") + ", " +
                        counted_items(plan.customers.size(), "customer") + ".",
                    Colour::kLabel);
  wait_for_enter(state, kReportRow + 2);
}

void export_accounts(EditState& state) {
  std::array<std::string, kKinds> names;
  if (!ask_file_names(state, " Export Accounts ",
                      {"The G/L accounts, repetitive charges and customers are written",
                       "to CSV files on the data drive, new ones or earlier exports:",
                       "a header row, then one row per item."},
                      names))
    return;
  // This may ask the operator a question, so it comes before the wait notice.
  if (!targets_allowed(state, {names.begin(), names.end()})) return;
  state.ui.wait_notice(state.ui.message_row());
  std::string report;
  std::vector<std::pair<std::string, std::string>> files;
  for (size_t k = 0; k < kKinds; ++k) {
    if (names[k].empty()) continue;
    files.emplace_back(names[k], export_csv(state.books, kFileKinds[k].list));
    // The reported count is the size of the directory list, not a count of the rows in the text.
    int items = state.books.directory().list_size(csv_directory_list(kFileKinds[k].list));
    report +=
        (report.empty() ? "" : ", ") + counted_items(items, csv_item_name(kFileKinds[k].list));
  }
  state.ui.key_labels(std::vector<KeyLabel>{});
  if (report.empty()) return;  // every file was left out
  // The report was put together before the write but is printed only after it succeeded.
  if (!write_export_files(state, files)) return;
  state.ui.print_at(kReportRow, kLabelColumn, "Exported " + report + ".", Colour::kLabel);
  wait_for_enter(state, kReportRow + 2);
}

void export_ledger_journal(EditState& state) {
  Ui& ui = state.ui;
  draw_screen(state, " Export Ledger Journal ");
  ui.colour(Colour::kLabel);
  ui.lines_at(6, kLabelColumn,
              {"The journal is written as a plain-text accounting journal",
               "that ledger and hledger read, to a file on the data drive,",
               "a new one or an earlier export."});
  ui.print_at(kFirstFileRow, kLabelColumn, "Ledger Journal File . . :");
  show_hint(state, "F1 leaves unchanged");
  std::string name = state.session.company_code() + kLedgerSuffix;
  Form form;
  form.confirm_row = kConfirmRow;
  form.fields.push_back({kFirstFileRow, kValueColumn, field::kText, kFileNameWidth,
                         [&name] { return name; },
                         [&name](const FieldResult& result) -> std::string {
                           std::string typed = to_upper(entered_text(result));
                           // An empty name is refused here, unlike on the form for the CSV files:
                           // the journal is the only file, so leaving it out means leaving with
                           // F1.
                           if (!valid_file_name(typed)) return kInvalidFileName;
                           name = typed;
                           return "";
                         },
                         nullptr, 0});
  show_field(state, form.fields.front());
  if (run_form(state, form) != FormEnd::kAccepted) return;
  if (!targets_allowed(state, {name})) return;
  ui.wait_notice(ui.message_row());

  ledger_export::LedgerBooks books;
  must(ledger_export::gather_books(state.books, books));
  ledger_export::JournalExport journal = ledger_export::write_journal(books);
  // A problem ends the export before the disk is written, so an earlier export under this name
  // stays as it was.
  if (!journal.problem.empty()) {
    ui.key_labels(std::vector<KeyLabel>{});
    // show_wrapped advances the row it is given, so it needs a variable and not the constant.
    int row = kReportRow;
    show_wrapped(ui, row, screen_row::kHint - 1, 2,
                 "The journal cannot be exported: " + journal.problem);
    ui.colour(Colour::kLabel);
    ui.message(kNothingExported);
    return;
  }
  if (!write_export_files(state, {{name, journal.text}})) return;
  std::string report = "Exported " + std::to_string(journal.transactions) + " journal " +
                       (journal.transactions == 1 ? "entry" : "entries");
  // Void invoices are counted apart from the journal entries and mentioned only when there are
  // some.
  if (journal.void_invoices > 0)
    report += " and " + counted_items(journal.void_invoices, "void invoice") + " as comments";
  ui.print_at(kReportRow, kLabelColumn, report + ".", Colour::kLabel);
  wait_for_enter(state, kReportRow + 2);
}

}  // namespace arbill::edit
