#include "divide_target.hpp"

#include "commit/company_write.hpp"
#include "disk_check.hpp"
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
  // A write cut off there that cannot be finished yet names the drive to
  // bring back.
  if (std::optional<Recovery> unfinished = dos::unfinished_write(drive, true))
    return unfinished_write_message(*unfinished);
  dos::FindEntry found;
  if (dos::find(0, company_file_name(drive, code, ".*"), found) == dos::kOk)
    return message::company_on_drive_exists(code, drive);
  // A scratch file that is there already is someone's file: it is left as
  // it is, and the copy itself tells whether the disk takes the company.
  int error = dos::write_test(on_drive(drive, "XYZ"));
  if (error == dos::kOk) return "";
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
    case dos::kNotAPlainFile:
      return not_a_plain_file_message();
    default:
      return message::target_drive_error(drive);
  }
}

// Every file goes into one company write, each made new, so that one that
// appeared on the disk since it was checked is never written over. The
// configuration comes last: its presence is what makes a company exist.
int write_divided_company(char drive, const std::string& code, const DividedCompany& divided) {
  auto name = [&](CompanyFileKind kind) { return company_file_name(drive, code, kind); };
  CompanyWrite write;
  write.create(name(CompanyFileKind::kPresetLists), dos::crlf_bytes(divided.preset_lines));
  write.create(name(CompanyFileKind::kGlAccounts), divided.accounts);
  write.create(name(CompanyFileKind::kRepetitiveCharges), divided.charges);
  write.create(name(CompanyFileKind::kCustomers), divided.customers);
  write.create(name(CompanyFileKind::kJournal), divided.journal);
  write.create(name(CompanyFileKind::kInvoiceIndex), divided.index);
  write.create(name(CompanyFileKind::kStatus), dos::crlf_bytes(divided.status_lines));
  write.create(name(CompanyFileKind::kDirectoryImage), divided.directory_image);
  std::string printer = on_drive(drive, kDiskPrinterConfig);
  if (divided.printer_config && dos::exists(printer) != dos::kOk)
    write.create(printer, dos::crlf_bytes(*divided.printer_config));
  write.create(name(CompanyFileKind::kConfiguration), dos::crlf_bytes(divided.config_lines));
  return write.commit();
}

}  // namespace arbill::entry
