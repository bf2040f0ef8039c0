// Company validation when the queue is run: the company configuration is on
// the data drive, the password fits, the as-of date is set when the queued
// commands need it, and the company configuration has been specified.
#include "codec.hpp"
#include "command_numbers.hpp"
#include "dates.hpp"
#include "disk_check.hpp"
#include "dos_files.hpp"
#include "help.hpp"
#include "menu.hpp"
#include "system_values.hpp"

namespace arbill::menu {

namespace {

using namespace layout;

constexpr int kPasswordWidth = 6;

// Commands that run without an as-of date (the end entry 0 is never queued
// in the menu's own list).
constexpr int kWithoutAsOfDate[] = {
    command::kMailingLabels,     command::kEndOfPeriod,     command::kTransfer,
    command::kCreateCompany,     command::kEditAccounts,    command::kPrintSchedules,
    command::kChangeCompanyCode, command::kDivideCustomers,
};

std::string drive_letter(const Session& session) { return std::string(1, session.data_drive()); }

// Clears the screen from row 2 down, so the caller must answer with kBackToMenuScreen to get the
// menu drawn again. A fixed disk cannot be swapped, so there the advice is to change the data
// drive instead of the disk.
void show_no_company_screen(MenuState& state) {
  Ui& ui = state.ui;
  const Session& session = state.session;
  bool fixed = session.drive_kind(session.data_drive()) == drive_kind::kFixedDisk;
  ui.clear_from(2);
  ui.colour(Colour::kLabel);
  ui.lines_at(10, ui.centre() - 16,
              {"Drive " + drive_letter(session) + " does not contain valid",
               "data for  company  " + session.company_code() + ".", "",
               std::string("Either  change the ") + (fixed ? "data drive" : "disk") + ", or",
               "change the company code."});
  ui.message("Incorrect Data Disk");
}

// Compares in capitals at the full field width: a stored "ab" becomes "AB" and four spaces, as the
// session holds six characters. Only the stored side is converted, so the session's text must
// already be in capitals.
bool password_fits(const Session& session, const CompanyConfig& config) {
  if (accepts_any_password(config)) return true;
  return pad_right(to_upper(config.password), kPasswordWidth) ==
         session.ses_text(ses::kPassword, kPasswordWidth);
}

// Everything not in the list needs the date, so a new command needs it until it is added there.
bool needs_as_of_date(int command) {
  for (int free : kWithoutAsOfDate)
    if (command == free) return false;
  return true;
}

}  // namespace

Validation validate_company(MenuState& state, CompanyConfig& config) {
  Session& session = state.session;
  Ui& ui = state.ui;
  int error = read_company_config(session.company_file(".CNF"), config);
  if (error == dos::kPathNotFound) {
    ui.message("Drive " + drive_letter(session) + " Not Available");
    return Validation::kBackToPrompt;
  }
  // A drive that could not read the file is in error; the company may well
  // be there.
  if (error == dos::kNotReady || error == dos::kAccessDenied) {
    ui.message("Error Condition in Drive " + drive_letter(session));
    return Validation::kBackToPrompt;
  }
  // A configuration behind a link is never read: someone made it so.
  if (error == dos::kNotAPlainFile) {
    ui.message(not_a_plain_file_message());
    return Validation::kBackToPrompt;
  }
  if (error != 0) {
    show_no_company_screen(state);
    return Validation::kBackToMenuScreen;
  }
  if (!password_fits(session, config)) {
    ui.message("Invalid Password");
    return Validation::kBackToPrompt;
  }
  return Validation::kOk;
}

bool as_of_date_ready(MenuState& state) {
  if (state.session.ses_text(ses::kAsOfDate, 8) != kDatePlaceholder) return true;
  for (const auto& command : state.queue) {
    if (needs_as_of_date(command.command)) {
      state.ui.message("As-of Date Has Not Been Set", advice::kSetAsOfDate);
      return false;
    }
  }
  return true;
}

Validation check_company_configuration(MenuState& state, const CompanyConfig& config) {
  if (config.numbers[config_number::kReceivables] != 0 ||
      state.queue.front().command >= command::kFirstMaintenance)
    return Validation::kOk;
  Ui& ui = state.ui;
  const Session& session = state.session;
  ui.clear_from(2);
  ui.colour(Colour::kLabel);
  ui.lines_at(7, ui.centre() - 18,
              {"The company configuration has never",
               "been specified for company " + company_on_drive(session) + ".", "",
               "Before any data entry commands  can", "be executed,  you  must specify the",
               "company  configuration,  using  the", "edit accounts command."});
  ui.message("No Company Configuration", advice::kSpecifyConfiguration);
  return Validation::kBackToMenuScreen;
}

}  // namespace arbill::menu
