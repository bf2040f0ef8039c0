// Command 34, Print Mailing Labels: a six-line label for every customer,
// its number and the four lines of its address, without page headings and
// from the left edge of the label stock. On the printer the labels are put
// in and aligned first, and the operator is reminded to take them out at
// the end. The company files are read, never written.
#include "account_analysis.hpp"
#include "codec.hpp"
#include "report/report_output.hpp"
#include "reports.hpp"

namespace arbill::reports {

namespace {

constexpr std::string_view kScreenTitle = " A/R - Print Mailing Labels ";
constexpr std::string_view kInsertLabels = "Insert mailing labels in the printer.";
constexpr std::string_view kEndedCommand = "The Print Mailing Labels";
constexpr std::string_view kAlignQuestion = "Align the form? (Y/N) ";
constexpr int kAlignRow = 12;
constexpr int kAlignFromCentre = -16;
constexpr std::string_view kAlignmentLine = "******* A/R  Mailing Labels *******";
constexpr int kAlignmentLines = 5;
constexpr std::string_view kIndent = "   ";

// A printer that lays labels on a sheet (the PDF printer) takes each label's
// lines for the next label of the sheet.
void print_alignment_label(ReportOutput& report) {
  report.begin_label();
  for (int i = 0; i < kAlignmentLines; ++i) report.put_line(kAlignmentLine);
  report.put_blank_line();
}

// "Align the form?" until the answer is "N", an alignment label for any
// other answer; false when the operator ended the command.
bool labels_aligned(Ui& ui, ReportOutput& report) {
  int column = ui.centre() + kAlignFromCentre;
  for (;;) {
    ui.locate_clear_line(kAlignRow, 0);
    ui.print_at(kAlignRow, column, kAlignQuestion, Colour::kLabel);
    ui.colour(Colour::kData);
    FieldResult answer =
        ui.field_at(kAlignRow, column + static_cast<int>(kAlignQuestion.size()), field::kText, 1);
    ui.colour(Colour::kNormal);
    if (answer.exit == exit_code::kAction1) return false;
    if (answer.exit != exit_code::kEntered) continue;
    if (to_upper(answer.text) == "N") return true;
    print_alignment_label(report);
  }
}

// The number with the blank of its sign, and each address line, even an
// empty one, after the indent.
void print_label(ReportOutput& report, const Customer& customer) {
  report.begin_label();
  report.put_line(std::string(kIndent) + " " + std::to_string(customer.number));
  report.put_line(std::string(kIndent) + customer.name);
  for (const std::string& line : customer.address) report.put_line(std::string(kIndent) + line);
  report.put_blank_line();
}

}  // namespace

void print_mailing_labels(Program& program) {
  Session& session = program.session();
  Ui& ui = program.ui();
  ReportCompany company(program, kScreenTitle);
  ReportOutput report(session, ui, company.config().name);
  report.set_left_margin(0);
  report.open();
  bool on_labels = report.destination() != report_destination::kScreen;
  try {
    bool ready = true;
    if (on_labels) {
      use_end_key_only_after_printing(ui);
      wait_for_forms(ui, kInsertLabels);
      ready = labels_aligned(ui, report);
      report.draw_printing_keys();
    }
    for (int p = company.customers_begin(); ready && p < company.customers_end(); ++p) {
      report.poll();
      print_label(report, company.customer_at(p));
    }
  } catch (const ReportStopped&) {
    // The operator ended the labels; they still get their end.
  }
  report.end_report();
  if (on_labels) {
    forms_end_notice(ui, kEndedCommand);
    program.hand_off("QRN");
  }
  // Labels shown on the screen may be followed at once by the analyses
  // queued after them.
  run_queued_analyses(company);
}

}  // namespace arbill::reports
