#include "divide_target.hpp"

#include "dos_files.hpp"
#include "files/company_files.hpp"
#include "messages.hpp"
#include "program.hpp"

namespace arbill::entry {

namespace {

std::string on_drive(char drive, const std::string& name) {
  return std::string(1, drive) + ":" + name;
}

std::vector<uint8_t> whole_file(const Session& session, CompanyFileKind kind) {
  std::vector<uint8_t> bytes;
  must(dos::read_bytes(session.company_file(company_extension(kind)), bytes));
  return bytes;
}

// One file of the divided company: its contents as lines or as bytes.
struct TargetFile {
  std::string name;
  const std::vector<std::string>* lines = nullptr;
  const std::vector<uint8_t>* bytes = nullptr;
};

// In the order they are written. The configuration comes last: its presence
// is what makes a company exist.
std::vector<TargetFile> target_files(char drive, const std::string& code,
                                     const DividedCompany& divided) {
  auto name = [&](CompanyFileKind kind) { return company_file_name(drive, code, kind); };
  std::vector<TargetFile> files = {
      {name(CompanyFileKind::kPresetLists), &divided.preset_lines, nullptr},
      {name(CompanyFileKind::kGlAccounts), nullptr, &divided.accounts},
      {name(CompanyFileKind::kRepetitiveCharges), nullptr, &divided.charges},
      {name(CompanyFileKind::kCustomers), nullptr, &divided.customers},
      {name(CompanyFileKind::kJournal), nullptr, &divided.journal},
      {name(CompanyFileKind::kInvoiceIndex), nullptr, &divided.index},
      {name(CompanyFileKind::kStatus), &divided.status_lines, nullptr},
      {name(CompanyFileKind::kDirectoryImage), nullptr, &divided.directory_image},
  };
  std::string printer = on_drive(drive, kDiskPrinterConfig);
  if (divided.printer_config && dos::exists(printer) != dos::kOk)
    files.push_back({printer, &*divided.printer_config, nullptr});
  files.push_back({name(CompanyFileKind::kConfiguration), &divided.config_lines, nullptr});
  return files;
}

// Removes the first count files of the list, newest first.
void remove_written(const std::vector<TargetFile>& files, size_t count) {
  for (size_t k = count; k-- > 0;) dos::remove(files[k].name);
}

}  // namespace

void read_divide_source(const Session& session, const Company& company, DivideSource& source) {
  source.config = company.config;
  source.status = company.status;
  source.directory = company.directory;
  source.presets = company.presets;
  source.accounts = whole_file(session, CompanyFileKind::kGlAccounts);
  source.charges = whole_file(session, CompanyFileKind::kRepetitiveCharges);
  source.customers = whole_file(session, CompanyFileKind::kCustomers);
  source.journal = whole_file(session, CompanyFileKind::kJournal);
  int error = dos::read_bytes(session.company_file(".CI"), source.index);
  if (error != dos::kFileNotFound) must(error);

  std::vector<std::string> printer;
  error = dos::read_lines(on_drive(session.data_drive(), kDiskPrinterConfig), printer);
  if (error == dos::kOk)
    source.printer_config = std::move(printer);
  else if (error != dos::kFileNotFound)
    must(error);
}

std::string target_disk_refusal(char drive, const std::string& code) {
  dos::FindEntry found;
  if (dos::find(0, company_file_name(drive, code, ".*"), found) == dos::kOk)
    return message::company_on_drive_exists(code, drive);
  // A scratch file that is there already is someone's file: it is left as
  // it is, and the copy itself tells whether the disk takes the company.
  std::string scratch = on_drive(drive, "XYZ");
  int error = dos::create_new(scratch);
  if (error == dos::kOk) error = dos::remove(scratch);
  if (error == dos::kOk || error == dos::kFileExists) return "";
  return target_disk_error(drive, code, error);
}

std::string target_disk_error(char drive, const std::string& code, int error) {
  switch (error) {
    case dos::kFileExists:
      return message::company_on_drive_exists(code, drive);
    case dos::kWriteProtected:
      return std::string(message::kTargetWriteProtected);
    case dos::kDiskFull:
      return std::string(message::kDiskFull);
    default:
      return message::target_drive_error(drive);
  }
}

int write_divided_company(char drive, const std::string& code, const DividedCompany& divided) {
  std::vector<TargetFile> files = target_files(drive, code, divided);
  for (size_t k = 0; k < files.size(); ++k) {
    const TargetFile& file = files[k];
    // Each file is made new first, so that one that appeared on the disk
    // since it was checked is never written over.
    if (int error = dos::create_new(file.name)) {
      remove_written(files, k);
      return error;
    }
    int error = file.lines ? dos::write_lines(file.name, *file.lines)
                           : dos::write_bytes(file.name, *file.bytes);
    if (error) {
      remove_written(files, k + 1);
      return error;
    }
  }
  return dos::kOk;
}

}  // namespace arbill::entry
