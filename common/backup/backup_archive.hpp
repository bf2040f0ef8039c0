// The backup archive: a gzip-compressed tar (as `tar tzf` lists it) of the
// manifest (backup_manifest.hpp) followed by the files it names, each a
// plain file under its own name. Made and read in memory; the archive is
// taken apart entirely, and every file checked against the manifest,
// before a restore touches a drive.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backup/backup_manifest.hpp"

namespace arbill::backup {

struct BackupFile {
  std::string name;  // as the manifest names it
  std::vector<uint8_t> bytes;
};

struct Backup {
  std::string code;     // the receivables company
  std::string ga_code;  // its general-accounting company; empty when not backed up
  std::vector<BackupFile> files;
};

// The SHA-256 of the bytes, as 64 lower-case hex digits.
std::string sha256_hex(const std::vector<uint8_t>& bytes);

// The manifest of the files: their names, sizes and sums.
Manifest manifest_of(const Backup& backup);

// The archive of the backup; false, with the reason, when it cannot be made.
bool pack_backup(const Backup& backup, int64_t unix_time, std::string& archive,
                 std::string& problem);

// The backup the archive holds. False, with the reason, unless the archive
// is whole and holds the manifest first and then exactly the files it
// names, each a plain file (no link, no folder, no device) under its name
// alone, of the size and SHA-256 sum the manifest gives it.
bool unpack_backup(const std::string& archive, Backup& backup, std::string& problem);

}  // namespace arbill::backup
