/*
 * Gives the fuzz targets a private pair of DOS drives backed by a temporary host folder. The
 * folder's path lives in one function-local string: use_fuzz_drives sets it, drive_folder builds
 * paths from it and remove_home deletes it at exit. So use_fuzz_drives has to run before put_file.
 */
#include "fuzz_drive.hpp"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "dos_files.hpp"
#include "installation.hpp"

namespace arbill::fuzz {

namespace {

std::string& home() {
  static std::string folder;
  return folder;
}

void remove_home() {
  std::error_code ignored;
  std::filesystem::remove_all(home(), ignored);
}

}  // namespace

void use_fuzz_drives() {
  if (!home().empty()) return;
  // mkdtemp overwrites the X's in place, so the pattern has to be a writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "arbill-fuzz-XXXXXX").string();
  home() = ::mkdtemp(pattern.data());
  // home() was first called above, so its string is destroyed only after remove_home has run.
  std::atexit(remove_home);
  Installation installation =
      parse_installation("drive A = a kind=2\ndrive C = c kind=2\n", home());
  for (const auto& drive : installation.drives)
    std::filesystem::create_directories(drive.directory);
  dos::use_installation(installation);
}

std::string drive_folder(char drive) { return home() + "/" + static_cast<char>(drive - 'A' + 'a'); }

void put_file(char drive, const std::string& name, const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen((drive_folder(drive) + "/" + name).c_str(), "wb");
  if (!file) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

}  // namespace arbill::fuzz
