/*
 * Composes a file name from drive, company code and file kind, taking the extension from a table
 * searched by kind.
 */
#include "files/ga_files.hpp"

namespace arbill {

namespace {

struct GaFileName {
  GaFileKind kind;
  const char* extension;
};
// A kind added to the enum needs a row here, otherwise its name comes out without an extension.
constexpr GaFileName kGaFiles[] = {
    {GaFileKind::kConfiguration, ".CNF"}, {GaFileKind::kStatus, ".S"},
    {GaFileKind::kDirectoryImage, ".X"},  {GaFileKind::kJournal, ".J"},
    {GaFileKind::kLock, ".LOK"},
};

const char* ga_extension(GaFileKind kind) {
  for (const auto& file : kGaFiles)
    if (file.kind == kind) return file.extension;
  return "";
}

}  // namespace

std::string ga_file_name(char drive, std::string_view code, GaFileKind kind) {
  std::string name(1, drive);
  name += ":G-";
  name += code;
  name += ga_extension(kind);
  return name;
}

}  // namespace arbill
