// The reports and company maintenance program: the receivables reports and
// the two commands that make and rename a company's set of files.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "company_code.hpp"
#include "files/company_files.hpp"
#include "program.hpp"

namespace arbill::reports {

// Commands of this program.
void create_company(Program& program);
void change_company_code(Program& program);
void print_ar_ledger(Program& program);         // 35
void print_aged_receivables(Program& program);  // 36
void print_mailing_labels(Program& program);    // 34
void print_account_analysis(Program& program);  // 37
void print_statements(Program& program);        // 38

// The screen heading every command of this program draws: the installation
// title, the command title and, when code is not empty, the company line.
void draw_heading(Program& program, std::string_view title, std::string_view code = "");

// How the data drive is tried before a company's files are made or renamed.
enum class WriteTest {
  kGrowFile,   // create company: a 128-byte record written as record 100
  kEmptyFile,  // change company code: an empty file
};
// True when the data drive can take the company's files; otherwise its
// message has been shown. A fixed disk is asked for its free space instead
// (create company) or taken as it is (change company code).
bool data_drive_ready(Program& program, WriteTest test);

// Is there a company of that code on the data drive? Each kind of file is
// looked for; the first one found shows "Company <code> Already Exists".
bool company_already_exists(Program& program, const std::string& code,
                            std::span<const CompanyFileKind> files);
// "Company <code> Already Exists".
std::string company_exists_message(std::string_view code);

// Holds the company of a new code for the session before its files are
// made or renamed there, so that of two workstations taking one code at
// once one gets it and the other is told. The code is checked again once
// held (the other may have made it and let it go meanwhile); false, with
// the message shown and nothing held, when it cannot be had. A lock that
// cannot be made goes to the terminal-error path.
bool claimed_new_company(Program& program, const std::string& code,
                         std::span<const CompanyFileKind> files);

// "OK? (Y/N) " at (row, column) with the answer "Y" as default; false for
// "N" and for any way of leaving the answer other than Enter.
bool confirmed(Ui& ui, int row, int column);

// The key map of both commands: function key 1 (END) is the only one in use.
void use_end_key_only(Ui& ui);

// The same for the dialogs of a report: the key-label line is cleared whole
// first, as the printing keys of a 40-column screen start left of where a
// label set is cleared from.
void use_end_key_only_after_printing(Ui& ui);

// Paper of its own for the statements and the mailing labels: "Insert
// <forms> in the printer." and "When ready press ENTER ", until the
// operator presses Enter on nothing typed.
void wait_for_forms(Ui& ui, std::string_view insert_forms);
// At the end of such a command: "The Print <command>" and that proper forms
// must go back into the printer, until Enter.
void forms_end_notice(Ui& ui, std::string_view the_print_command);

}  // namespace arbill::reports
