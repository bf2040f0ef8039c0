// What arbill backup and arbill restore share: the directories of the
// company and of its general-accounting company, mounted as drives, the
// companies held with their locks, and the drives' write locks under which
// the files are read or checked, with every company write left there by a
// process that stopped finished or discarded first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backup/backup_archive.hpp"
#include "commit/drive_locks.hpp"
#include "tool_lock.hpp"

namespace arbill::supervisor {

// The DOS name of a company file on the drive: "A:A-ACME01.CNF".
std::string on_drive(char drive, const std::string& name);

// "company ACME01 (9 files) and its G/A company ACME01 (4 files)".
std::string companies_text(const backup::Backup& backup);

// The companies' directories as drives. The receivables company is on
// drive A; the general-accounting company is there too when its directory
// is the same one, else on drive D. Their locks are made through writable
// mounts of the same directories (B, E), so that a backup, which mounts
// the companies' drives write-protected, changes no company file.
class BackupDrives {
 public:
  // The directories given with --drive-dir and --ga-dir: without the
  // first, drive C of the default installation ($ARBILL_HOME, else
  // ~/.local/share/arbill); without the second, the first. False, with the
  // reason on standard error, when there is none or a directory is none.
  bool mount(const std::string& given_directory, const std::string& given_ga_directory,
             bool writable, const char* word);

  char books() const { return kBooks; }
  char ga() const { return ga_drive_; }
  const std::string& directory() const { return directory_; }
  const std::string& ga_directory() const { return ga_directory_; }

  // Holds the company (and, with a G/A code, its general-accounting
  // company) until destruction; false, with the reason on standard error,
  // when either is in use or cannot be locked.
  bool hold(const std::string& code, const std::string& ga_code, const char* nothing_done);

  // Takes the write locks of the directories and settles what interrupted
  // writes left there; false, with the reason on standard error, when
  // that cannot be done now (a drive such a write names is away).
  bool lock_writes(const char* nothing_done);
  void unlock_writes() { write_locks_.release(); }

  // Lets both companies go (and the write locks), as the end of the run would.
  void let_go();

 private:
  static constexpr char kBooks = 'A';
  static constexpr char kBooksLock = 'B';
  static constexpr char kGa = 'D';
  static constexpr char kGaLock = 'E';

  const char* word_ = "";
  std::string directory_, ga_directory_;
  char ga_drive_ = kBooks;
  char ga_lock_drive_ = kBooksLock;
  std::unique_ptr<ToolLock> company_lock_;
  std::unique_ptr<ToolLock> ga_lock_;
  commit::DriveLocks write_locks_;
};

}  // namespace arbill::supervisor
