#include "new_company_files.hpp"

#include <source_location>
#include <vector>

#include "config/company_config.hpp"
#include "dos_files.hpp"
#include "files/company_files.hpp"
#include "files/directory.hpp"
#include "files/preset_lists.hpp"
#include "files/status_file.hpp"
#include "program.hpp"

namespace arbill::reports {

namespace {

int write_configuration(const std::string& name) {
  return write_company_config(name, new_company_config(no_password_marker()));
}

int write_presets(const std::string& name) {
  return write_preset_lists(name, new_company_preset_lists());
}

// The G/L account, repetitive charge, customer and journal files and the
// invoice index start without a record.
int write_empty(const std::string& name) { return dos::create(name); }

// Position 0 alone, every bound 1: three empty lists.
int write_directory(const std::string& name) { return save_directory_image(name, Directory()); }

int write_new_status(const std::string& name) { return write_status(name, new_company_status()); }

struct NewFile {
  CompanyFileKind kind;
  int (*write)(const std::string& name);
};

// In the order they are written. The configuration file comes last: its
// presence is what makes a company exist, so a disk that fills up on the
// way never leaves a half company that looks complete.
constexpr NewFile kNewCompanyFiles[] = {
    {CompanyFileKind::kPresetLists, write_presets},
    {CompanyFileKind::kGlAccounts, write_empty},
    {CompanyFileKind::kRepetitiveCharges, write_empty},
    {CompanyFileKind::kCustomers, write_empty},
    {CompanyFileKind::kJournal, write_empty},
    {CompanyFileKind::kDirectoryImage, write_directory},
    {CompanyFileKind::kInvoiceIndex, write_empty},
    {CompanyFileKind::kStatus, write_new_status},
    {CompanyFileKind::kConfiguration, write_configuration},
};

[[noreturn]] void give_up(const std::vector<std::string>& written, int error,
                          std::source_location where = std::source_location::current()) {
  for (auto name = written.rbegin(); name != written.rend(); ++name) dos::remove(*name);
  terminal_error(error, where);
}

}  // namespace

void write_new_company_files(char drive, const std::string& code, bool take_lock) {
  std::vector<std::string> written;
  if (take_lock) {
    std::string lock = company_file_name(drive, code, CompanyFileKind::kLock);
    if (int error = dos::create(lock)) give_up(written, error);
    written.push_back(lock);
  }
  for (const auto& file : kNewCompanyFiles) {
    std::string name = company_file_name(drive, code, file.kind);
    if (int error = file.write(name)) give_up(written, error);
    written.push_back(name);
  }
}

}  // namespace arbill::reports
