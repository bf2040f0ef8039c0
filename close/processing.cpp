// One attempt at the new period. It starts from the company's files as they
// are on the data drive now, whatever an earlier attempt did: the status
// file, the directory image, the customer, journal, G/L account and
// repetitive charge files are read whole. The new period is worked out in
// memory, written as work files on the processing drive, and switched in at
// once; until the switch no company file changes.
#include "close/end_of_period.hpp"
#include "commit/work_files.hpp"
#include "dates.hpp"
#include "dos_files.hpp"
#include "files/company_files.hpp"
#include "files/gl_account_file.hpp"
#include "files/repetitive_charge_file.hpp"
#include "outcome.hpp"

namespace arbill::close {

namespace {

void read_company(const EndOfPeriod& state, ClosingCompany& company) {
  Session& session = state.program.session();
  auto file = [&](CompanyFileKind kind) {
    return company_file_name(session.data_drive(), session.company_code(), kind);
  };
  company.config = state.config;
  must(read_status(file(CompanyFileKind::kStatus), company.status));
  must(load_directory_image(file(CompanyFileKind::kDirectoryImage), company.status.bounds,
                            company.directory));
  must(company.journal.read_all(file(CompanyFileKind::kJournal)));
  must(company.customers.read_all(file(CompanyFileKind::kCustomers),
                                  customer_layout::kRecordLength));
  must(company.accounts.read_all(file(CompanyFileKind::kGlAccounts),
                                 gl_account_layout::kRecordLength));
  must(company.charges.read_all(file(CompanyFileKind::kRepetitiveCharges),
                                repetitive_charge_layout::kRecordLength));
}

void show_processing(Program& program) {
  Ui& ui = program.ui();
  draw_command_heading(program, kTitle);
  ui.centre_at(ui.message_row(), " Processing -- Please stand by ", Colour::kInverse);
  ui.colour(Colour::kNormal);
}

// The work files named on the processing drive before the first is made,
// so that those of an attempt that is stopped go at the next recovery.
int note_work_files(const EndOfPeriod& state, WorkFiles& work) {
  std::vector<std::string> names;
  for (int stage = 1; stage <= kStages; ++stage)
    names.push_back(work_file(state.processing, state.program.session().company_code(),
                              static_cast<Stage>(stage)));
  return work.note(names);
}

// The company is in its new period: the queue runner loads the new
// directory into the session before the next command that needs one. Once
// the switch is done the close reads nothing more of the company, so a
// drive that fails now is never told as a close that failed.
void session_takes_new_period(Session& session) {
  session.set_ses(layout::ses::kDirectoryLoaded, 0);
}

// A drive the work files could not be written to.
Next work_files_failed(EndOfPeriod& state, const WorkFilesWritten& written, WorkFiles& work) {
  Ui& ui = state.program.ui();
  const std::string code = state.program.session().company_code();
  // The work files go before the operator is told: a write-protected drive
  // refuses this too, but one that took the first files is cleared of them.
  if (delete_work_files(state.processing, code, written.stages_reached)) work.done();
  if (written.error == dos::kDiskFull) {
    ui.message(message::kProcessingDiskFull);
    return Next::kEnd;
  }
  if (written.error == dos::kWriteProtected) {
    ui.message(message::kProcessingDiskWriteProtected);
    return Next::kStartScreen;
  }
  terminal_error(written.error);
}

}  // namespace

Next process(EndOfPeriod& state) {
  show_processing(state.program);
  Ui& ui = state.program.ui();
  ClosingCompany company;
  read_company(state, company);
  Closing closing = build_new_period(company, {state.as_of, state.clear_year_to_date});
  switch (closing.refusal) {
    case ClosingRefusal::kNone:
      break;
    case ClosingRefusal::kTooManyTransactions:
      ui.message(message::kTooManyTransactions);
      ui.message(message::drive_error(state.processing));
      return Next::kStartScreen;
    case ClosingRefusal::kJournalFull:
      // The carried entries do not fit the new journal: as a full processing
      // disk at that stage, with nothing written yet.
      ui.message(message::kProcessingDiskFull);
      return Next::kEnd;
  }

  const std::string code = state.program.session().company_code();
  WorkFiles work;
  if (int error = note_work_files(state, work)) return work_files_failed(state, {error, 0}, work);
  WorkFilesWritten written = write_work_files(state.processing, code, closing.period);
  if (written.error != dos::kOk) return work_files_failed(state, written, work);

  int error = replace_company_files(state, closing.period);
  if (error == dos::kOk) {
    work.done();
    session_takes_new_period(state.program.session());
    record_outcome("End-of-Period: period closed, new as-of " + date_text(state.as_of) +
                   (state.clear_year_to_date ? ", year-to-date figures cleared" : ""));
    return Next::kEnd;
  }
  if (delete_work_files(state.processing, code, kStages)) work.done();
  if (error == dos::kDiskFull) {
    ui.message(message::kDiskFull);
    return Next::kEnd;
  }
  terminal_error(error);
}

}  // namespace arbill::close
