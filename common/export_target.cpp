#include "export_target.hpp"

#include <algorithm>

#include "codec.hpp"
#include "files/company_files.hpp"
#include "files/csv_accounts.hpp"
#include "spreadsheet/receivables_csv.hpp"

namespace arbill::export_target {

namespace {

// The work files of end-of-period processing, beside the company files.
constexpr std::string_view kWorkExtensions[] = {".LT", ".RLT"};
// "AR" + code + ".J" and ".CL": the new journal and customer files of
// end-of-period processing.
constexpr std::string_view kNewFileExtensions[] = {".J", ".CL"};
// The program disk's configuration files (and a data drive's copy of the
// printer configuration, "C99CPCNF.TXM").
constexpr std::string_view kProgramDiskExtension = ".TXM";
constexpr std::string_view kProgramFilePrefix = "02";
constexpr std::string_view kProgramFileExtension = ".EXE";
// The company write's hidden files and the lock holder's.
constexpr std::string_view kHiddenPrefix = ".";

// How the ledger journal's first line begins and ends.
constexpr std::string_view kLedgerHeadingStart = "; Company ";
constexpr std::string_view kLedgerHeadingEnd = ": the receivables journal written by arbill";

std::string_view extension_of(std::string_view name) {
  size_t point = name.find_last_of('.');
  return point == std::string_view::npos ? std::string_view() : name.substr(point);
}

bool company_extension(std::string_view extension) {
  for (const auto& file : kCompanyFiles)
    if (extension == file.extension) return true;
  return std::find(std::begin(kWorkExtensions), std::end(kWorkExtensions), extension) !=
         std::end(kWorkExtensions);
}

}  // namespace

bool is_system_file_name(std::string_view file_name) {
  if (file_name.starts_with(kHiddenPrefix)) return true;
  std::string name = to_upper(file_name);
  std::string_view extension = extension_of(name);
  // A company of this system or of the general-accounting package, any code.
  if ((name.starts_with("A-") || name.starts_with("G-")) && company_extension(extension))
    return true;
  if (name.starts_with("AR") &&
      std::find(std::begin(kNewFileExtensions), std::end(kNewFileExtensions), extension) !=
          std::end(kNewFileExtensions))
    return true;
  if (extension == kProgramDiskExtension) return true;
  return name.starts_with(kProgramFilePrefix) && extension == kProgramFileExtension;
}

bool written_by_an_export(std::string_view first_bytes) {
  std::string_view line = first_bytes.substr(0, first_bytes.find('\n'));
  if (line.ends_with("\r")) line.remove_suffix(1);
  for (CsvList list : {CsvList::kGlAccounts, CsvList::kRepetitiveCharges, CsvList::kCustomers}) {
    std::string header = csv_line(csv_columns(list));
    while (!header.empty() && (header.back() == '\n' || header.back() == '\r')) header.pop_back();
    if (line == header) return true;
  }
  if (spreadsheet::is_receivables_header(line)) return true;
  return line.starts_with(kLedgerHeadingStart) && line.ends_with(kLedgerHeadingEnd);
}

Target judge(std::string_view file_name, bool exists, std::string_view first_bytes) {
  if (is_system_file_name(file_name)) return Target::kSystemName;
  if (!exists) return Target::kNew;
  return written_by_an_export(first_bytes) ? Target::kEarlierExport : Target::kOtherFile;
}

const char* refusal_message(Target target) {
  switch (target) {
    case Target::kSystemName:
      return "Company or Program File Name";
    case Target::kOtherFile:
      return "File Is Not an Earlier Export";
    default:
      return "";
  }
}

}  // namespace arbill::export_target
