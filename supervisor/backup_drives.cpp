/*
 * Turns the directories of a company and its general-accounting company into drive letters, then
 * takes two levels of lock on them. A caller first mounts, which fixes the canonical directories
 * and the letters that later steps use; then holds the companies; then takes the write locks and
 * settles interrupted writes before touching files. Failures are reported on standard error and
 * returned as false, so the caller only has to stop.
 */
#include "backup_drives.hpp"

#include <cstdio>
#include <exception>
#include <filesystem>

#include "commit/company_write.hpp"
#include "commit/recovery.hpp"
#include "dos_files.hpp"
#include "files/csv_accounts.hpp"
#include "host_paths.hpp"
#include "installation.hpp"
#include "subcommands.hpp"

namespace arbill::supervisor {

namespace {

// The data drive of the default installation.
constexpr char kDefaultDataDrive = 'C';

// One name for one directory, however it was spelt: two drives of the same
// directory share its write lock, and a company write of both names it once.
std::string canonical_directory(const std::string& directory) {
  std::error_code error;
  // Resolves links and dot parts, so that /data and /data/. compare equal in mount; a path that
  // cannot be resolved falls back to its absolute form.
  std::filesystem::path path = std::filesystem::canonical(directory, error);
  return error ? absolute_path(directory) : path.string();
}

// The directory given, or drive C of the default installation.
bool data_directory(const std::string& given, const char* word, std::string& directory) {
  // A given directory is passed on unchecked; mount tests it.
  if (!given.empty()) {
    directory = given;
    return true;
  }
  std::string home = default_home();
  try {
    Installation installation = load_installation(home);
    if (const DriveSpec* drive = installation.drive(kDefaultDataDrive)) {
      directory = drive->directory;
      return true;
    }
    std::fprintf(stderr,
                 "arbill %s: the installation in %s has no drive %c; name the "
                 "directory with --drive-dir\n",
                 word, home.c_str(), kDefaultDataDrive);
  } catch (const std::exception& problem) {
    std::fprintf(stderr, "arbill %s: %s; name the directory with --drive-dir\n", word,
                 problem.what());
  }
  return false;
}

}  // namespace

std::string on_drive(char drive, const std::string& name) {
  return std::string(1, drive) + ":" + name;
}

std::string companies_text(const backup::Backup& backup) {
  std::vector<std::string> ga_names = backup::ga_file_names(backup.ga_code);
  size_t ga_files = 0;
  // Books and G/A files lie in one list and are told apart by name alone: with 13 files, 4 of them
  // matching G/A names, the text says 9 files and 4 files.
  for (const auto& file : backup.files)
    for (const std::string& name : ga_names) ga_files += file.name == name;
  std::string text =
      "company " + backup.code + " (" + counted_items(backup.files.size() - ga_files, "file") + ")";
  if (!backup.ga_code.empty())
    text += " and its G/A company " + backup.ga_code + " (" + counted_items(ga_files, "file") + ")";
  return text;
}

bool BackupDrives::mount(const std::string& given_directory, const std::string& given_ga_directory,
                         bool writable, const char* word) {
  // Only the pointer is kept, for the messages of hold and lock_writes, so the word must outlive
  // this object.
  word_ = word;
  std::string directory;
  if (!data_directory(given_directory, word, directory)) return false;
  const std::string& ga_directory = given_ga_directory.empty() ? directory : given_ga_directory;
  for (const std::string& each : {directory, ga_directory})
    if (std::string why = not_a_directory(each); !why.empty()) {
      std::fprintf(stderr, "arbill %s: %s\n", word, why.c_str());
      return false;
    }
  directory_ = canonical_directory(directory);
  ga_directory_ = canonical_directory(ga_directory);
  if (!mount_tool_drive(directory_, writable, word)) return false;
  add_tool_drive(kBooksLock, directory_, true);
  // Both names are canonical here, so this comparison decides the layout. When they are equal, the
  // G/A letters keep their defaults, A and B, and nothing is mounted twice.
  if (ga_directory_ != directory_) {
    recover_company_writes(ga_directory_);
    ga_drive_ = kGa;
    ga_lock_drive_ = kGaLock;
    add_tool_drive(kGa, ga_directory_, writable);
    add_tool_drive(kGaLock, ga_directory_, true);
  }
  return true;
}

bool BackupDrives::hold(const std::string& code, const std::string& ga_code,
                        const char* nothing_done) {
  // If the G/A lock fails below, the company's lock stays held until let_go or destruction.
  company_lock_ = std::make_unique<ToolLock>(kBooksLock, code, word_, nothing_done);
  if (!company_lock_->take(directory_)) return false;
  if (ga_code.empty()) return true;
  ga_lock_ = std::make_unique<ToolLock>(ga_lock_drive_, ga_code, word_, nothing_done,
                                        LockedCompany::kGeneralAccounting);
  return ga_lock_->take(ga_directory_);
}

void BackupDrives::let_go() {
  // Released in the reverse of the order taken: files may still be locked for writing only while
  // the companies are held.
  write_locks_.release();
  ga_lock_.reset();
  company_lock_.reset();
}

bool BackupDrives::lock_writes(const char* nothing_done) {
  // A shared directory is listed once, so its lock is not requested twice.
  std::vector<std::string> directories = {directory_};
  if (ga_directory_ != directory_) directories.push_back(ga_directory_);
  auto take = [&] {
    int error = write_locks_.take(directories);
    if (error)
      std::fprintf(stderr, "arbill %s: %s cannot be locked: %s; %s\n", word_, directory_.c_str(),
                   drive_problem(error).c_str(), nothing_done);
    return error == dos::kOk;
  };
  if (!take()) return false;
  // Leftovers are looked for only once the locks are held, so no other write holding them can be
  // mistaken for an interrupted one.
  for (const std::string& each : directories)
    if (commit::has_leftovers(each) && !commit::recover_locked(each, write_locks_)) {
      std::fprintf(stderr,
                   "arbill %s: a company write cut off in %s cannot be finished now (a drive "
                   "it names cannot be reached); %s\n",
                   word_, each.c_str(), nothing_done);
      return false;
    }
  // A recovery may have let go of the locks to take them with more drives.
  return take();
}

}  // namespace arbill::supervisor
