// The switch to the new period: the company's status, directory image,
// customer file, journal, G/L account and repetitive charge files and the
// invoice index all take their new contents, and the work files go.
#include "close/end_of_period.hpp"
#include "dos_files.hpp"
#include "files/company_files.hpp"

namespace arbill::close {

int replace_company_files(const EndOfPeriod& state, const NewPeriod& period) {
  Session& session = state.program.session();
  char drive = session.data_drive();
  std::string code = session.company_code();
  auto file = [&](CompanyFileKind kind) { return company_file_name(drive, code, kind); };
  struct NewFile {
    CompanyFileKind kind;
    std::vector<uint8_t> contents;
  };
  std::vector<NewFile> files;
  files.push_back({CompanyFileKind::kDirectoryImage, directory_image_bytes(period.directory)});
  files.push_back({CompanyFileKind::kCustomers, period.customers});
  files.push_back({CompanyFileKind::kJournal, period.journal});
  files.push_back({CompanyFileKind::kGlAccounts, period.accounts});
  files.push_back({CompanyFileKind::kRepetitiveCharges, period.charges});
  files.push_back({CompanyFileKind::kInvoiceIndex, period.invoice_index});
  for (const NewFile& new_file : files)
    if (int error = dos::write_bytes(file(new_file.kind), new_file.contents)) return error;
  if (int error = dos::write_lines(file(CompanyFileKind::kStatus), status_lines(period.status)))
    return error;
  for (int stage = 1; stage <= kStages; ++stage)
    dos::remove(work_file(state.processing, code, static_cast<Stage>(stage)));
  return dos::kOk;
}

}  // namespace arbill::close
