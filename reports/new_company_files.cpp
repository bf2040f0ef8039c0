#include "new_company_files.hpp"

#include <vector>

#include "config/company_config.hpp"
#include "commit/company_write.hpp"
#include "dos_files.hpp"
#include "files/company_files.hpp"
#include "files/directory.hpp"
#include "files/preset_lists.hpp"
#include "files/status_file.hpp"
#include "program.hpp"

namespace arbill::reports {

namespace {

std::vector<uint8_t> bytes_of(const std::vector<std::string>& lines) {
  std::string text = dos::crlf_text(lines);
  return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> configuration() {
  return bytes_of(company_config_lines(new_company_config(no_password_marker())));
}
std::vector<uint8_t> presets() { return bytes_of(preset_lines(new_company_preset_lists())); }
// The G/L account, repetitive charge, customer and journal files and the
// invoice index start without a record.
std::vector<uint8_t> empty() { return {}; }
// Position 0 alone, every bound 1: three empty lists.
std::vector<uint8_t> directory() { return directory_image_bytes(Directory()); }
std::vector<uint8_t> status() { return bytes_of(status_lines(new_company_status())); }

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

// The lock comes first, on its own: it is what keeps a second workstation
// away while the files are made. The files then appear all at once, each
// made new: of two workstations making the same company one makes them
// all, and the other none.
int write_new_company_files(char drive, const std::string& code, bool take_lock) {
  std::string lock = company_file_name(drive, code, CompanyFileKind::kLock);
  if (take_lock) must(dos::create(lock));
  CompanyWrite write;
  for (const auto& file : kNewCompanyFiles)
    write.create(company_file_name(drive, code, file.kind), file.contents());
  int error = write.commit();
  if (error && take_lock) dos::remove(lock);
  if (error && error != dos::kFileExists) terminal_error(error);
  return error;
}

}  // namespace arbill::reports
