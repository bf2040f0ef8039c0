// The names of a company's files on its data drive: drive letter, ":", "A-",
// the six-character company code and the extension of the file's kind.
#pragma once

#include <string>
#include <string_view>

namespace arbill {

enum class CompanyFileKind {
  kConfiguration,      // ".CNF"
  kStatus,             // ".S"
  kDirectoryImage,     // ".X"
  kCustomers,          // ".CL"
  kGlAccounts,         // ".L"
  kRepetitiveCharges,  // ".RL"
  kJournal,            // ".J"
  kInvoiceIndex,       // ".CI"
  kPresetLists,        // ".P"
  kLock,               // ".LOK"
  kReport,             // ".RPT"
};

struct CompanyFileName {
  CompanyFileKind kind;
  const char* extension;
  const char* title;  // what the file holds, for listings
};

// Every company file, in the order the dump lists them.
constexpr CompanyFileName kCompanyFiles[] = {
    {CompanyFileKind::kConfiguration, ".CNF", "company configuration"},
    {CompanyFileKind::kStatus, ".S", "status file"},
    {CompanyFileKind::kDirectoryImage, ".X", "directory image"},
    {CompanyFileKind::kCustomers, ".CL", "customer file"},
    {CompanyFileKind::kGlAccounts, ".L", "G/L account file"},
    {CompanyFileKind::kRepetitiveCharges, ".RL", "repetitive charge file"},
    {CompanyFileKind::kJournal, ".J", "journal file"},
    {CompanyFileKind::kInvoiceIndex, ".CI", "invoice index"},
    {CompanyFileKind::kPresetLists, ".P", "preset account lists"},
    {CompanyFileKind::kLock, ".LOK", "company lock"},
    {CompanyFileKind::kReport, ".RPT", "report file"},
};

const char* company_extension(CompanyFileKind kind);

// drive + ":" + "A-" + code + extension ("C:A-ACME01.CL").
std::string company_file_name(char drive, std::string_view code, std::string_view extension);
std::string company_file_name(char drive, std::string_view code, CompanyFileKind kind);

}  // namespace arbill
