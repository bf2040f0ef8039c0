// The switch to the new period, in one company write: the company's status,
// directory image, customer file, journal, G/L account and repetitive
// charge files and the invoice index all take their new contents, and the
// work files go, or nothing changes at all. A process stopped at any point
// of it leaves the old period or the new one; the next process to reach
// the drives finishes or undoes a switch that was under way.
#include "close/end_of_period.hpp"
#include "commit/company_write.hpp"
#include "files/company_files.hpp"

namespace arbill::close {

int replace_company_files(const EndOfPeriod& state, const NewPeriod& period) {
  Session& session = state.program.session();
  char drive = session.data_drive();
  std::string code = session.company_code();
  auto file = [&](CompanyFileKind kind) { return company_file_name(drive, code, kind); };

  CompanyWrite write;
  write.replace_lines(file(CompanyFileKind::kStatus), status_lines(period.status));
  write.replace(file(CompanyFileKind::kDirectoryImage), directory_image_bytes(period.directory));
  write.replace(file(CompanyFileKind::kCustomers), period.customers);
  write.replace(file(CompanyFileKind::kJournal), period.journal);
  write.replace(file(CompanyFileKind::kGlAccounts), period.accounts);
  write.replace(file(CompanyFileKind::kRepetitiveCharges), period.charges);
  write.replace(file(CompanyFileKind::kInvoiceIndex), period.invoice_index);
  for (int stage = 1; stage <= kStages; ++stage)
    write.remove(work_file(state.processing, code, static_cast<Stage>(stage)));
  return write.commit();
}

}  // namespace arbill::close
