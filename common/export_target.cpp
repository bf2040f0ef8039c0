#include "export_target.hpp"

#include <algorithm>
#include <cctype>

#include "files/company_files.hpp"
#include "files/csv_accounts.hpp"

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

std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

bool starts_with(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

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
  if (starts_with(file_name, kHiddenPrefix)) return true;
  std::string name = upper(file_name);
  std::string_view extension = extension_of(name);
  // A company of this system or of the general-accounting package, any code.
  if ((starts_with(name, "A-") || starts_with(name, "G-")) && company_extension(extension))
    return true;
  if (starts_with(name, "AR") &&
      std::find(std::begin(kNewFileExtensions), std::end(kNewFileExtensions), extension) !=
          std::end(kNewFileExtensions))
    return true;
  if (extension == kProgramDiskExtension) return true;
  return starts_with(name, kProgramFilePrefix) && extension == kProgramFileExtension;
}

bool written_by_an_export(std::string_view first_bytes) {
  std::string_view line = first_bytes.substr(0, first_bytes.find('\n'));
  if (ends_with(line, "\r")) line.remove_suffix(1);
  for (CsvList list : {CsvList::kGlAccounts, CsvList::kRepetitiveCharges, CsvList::kCustomers}) {
    std::string header = csv_line(csv_columns(list));
    while (!header.empty() && (header.back() == '\n' || header.back() == '\r')) header.pop_back();
    if (line == header) return true;
  }
  return starts_with(line, kLedgerHeadingStart) && ends_with(line, kLedgerHeadingEnd);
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
