#include "new_company_files.hpp"

#include <vector>

#include "commit/company_write.hpp"
#include "company_lock.hpp"
#include "config/company_config.hpp"
#include "dos_files.hpp"
#include "files/company_files.hpp"
#include "files/directory.hpp"
#include "files/preset_lists.hpp"
#include "files/status_file.hpp"
#include "program.hpp"

namespace arbill::reports {

namespace {

std::vector<uint8_t> configuration() {
  return dos::crlf_bytes(company_config_lines(new_company_config(no_password_marker())));
}
std::vector<uint8_t> presets() { return dos::crlf_bytes(preset_lines(new_company_preset_lists())); }
// The G/L account, repetitive charge, customer and journal files and the
// invoice index start without a record.
std::vector<uint8_t> empty() { return {}; }
// Position 0 alone, every bound 1: three empty lists.
std::vector<uint8_t> directory() { return directory_image_bytes(Directory()); }
std::vector<uint8_t> status() { return dos::crlf_bytes(status_lines(new_company_status())); }

struct NewFile {
  CompanyFileKind kind;
  std::vector<uint8_t> (*contents)();
};

// The configuration file comes last: its presence is what makes a company
// exist, so while the files are switched in one by one nobody takes the
// company for a complete one too early.
constexpr NewFile kNewCompanyFiles[] = {
    {CompanyFileKind::kPresetLists, presets},
    {CompanyFileKind::kGlAccounts, empty},
    {CompanyFileKind::kRepetitiveCharges, empty},
    {CompanyFileKind::kCustomers, empty},
    {CompanyFileKind::kJournal, empty},
    {CompanyFileKind::kDirectoryImage, directory},
    {CompanyFileKind::kInvoiceIndex, empty},
    {CompanyFileKind::kStatus, status},
    {CompanyFileKind::kConfiguration, configuration},
};

}  // namespace

// The caller holds the company. The files then appear all at once, each
// made new: should a file of the company have appeared since the code was
// checked, none is made.
int write_new_company_files(char drive, const std::string& code) {
  CompanyWrite write;
  for (const auto& file : kNewCompanyFiles)
    write.create(company_file_name(drive, code, file.kind), file.contents());
  int error = write.commit();
  if (error) release_company_lock(drive, code);
  if (error && error != dos::kFileExists) terminal_error(error);
  return error;
}

}  // namespace arbill::reports
