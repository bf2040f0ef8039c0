/*
 * Builds the names of company files from drive, code and extension; a kind becomes its extension
 * through the kCompanyFiles table, and a kind not listed there gives an empty extension.
 */
#include "files/company_files.hpp"

namespace arbill {

const char* company_extension(CompanyFileKind kind) {
  for (const auto& file : kCompanyFiles)
    if (file.kind == kind) return file.extension;
  return "";
}

std::string company_file_name(char drive, std::string_view code, std::string_view extension) {
  std::string name(1, drive);
  name += ":A-";
  name += code;
  name += extension;
  return name;
}

std::string company_file_name(char drive, std::string_view code, CompanyFileKind kind) {
  return company_file_name(drive, code, company_extension(kind));
}

}  // namespace arbill
