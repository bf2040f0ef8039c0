// The manifest of a backup archive: which company the archive holds, and
// every file in it with its size and SHA-256 sum. It is the archive's first
// member, text of one item a line (LF):
//
//   ARBILL-BACKUP 1
//   COMPANY ACME01                the receivables company
//   GA ACME01                     its general-accounting company, when backed up
//   FILE A-ACME01.CNF 1234 <sum>  a file: its name, its size in bytes and the
//   FILE ...                      SHA-256 of its bytes as 64 lower-case hex digits
//
// A file's name is the name of one of the companies' files on its drive
// and nothing else: no folder, no other company's name, no file of another
// kind. A restore takes nothing the manifest does not name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace arbill::backup {

// The member of the archive that holds the manifest.
constexpr const char* kManifestName = "MANIFEST";

// What a backup may hold at most, its files added up: far more than the
// largest company, little enough to check in memory.
constexpr uint64_t kLargestBackup = uint64_t{256} << 20;

struct ManifestFile {
  std::string name;  // "A-ACME01.CNF", "G-ACME01.S"
  uint64_t size = 0;
  std::string sum;  // SHA-256, lower-case hex
};

struct Manifest {
  std::string code;     // the receivables company
  std::string ga_code;  // its general-accounting company; empty when not in the backup
  std::vector<ManifestFile> files;
};

// The file names of the receivables company's books, in the order a backup
// holds them: every company file but the lock and the report file.
std::vector<std::string> book_file_names(std::string_view code);
// Those of the general-accounting company that the transfer reads and
// writes (not its lock).
std::vector<std::string> ga_file_names(std::string_view code);

std::string encode_manifest(const Manifest& manifest);

// The manifest the text holds; nullopt, with the reason in problem, for
// anything but a whole, well-formed manifest whose every name is one of
// its companies' file names, named once, with the configuration of the
// receivables company (and the status of the general-accounting one) among
// them and the sizes within kLargestBackup.
std::optional<Manifest> parse_manifest(std::string_view text, std::string& problem);

}  // namespace arbill::backup
