// A backup archive as arbill restore takes it apart, manifest and all.
#include <string>

#include "backup/backup_archive.hpp"

using namespace arbill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  backup::Backup backup;
  std::string problem;
  backup::unpack_backup(std::string(reinterpret_cast<const char*>(data), size), backup, problem);
  return 0;
}
