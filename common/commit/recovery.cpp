#include "commit/recovery.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "commit/company_write.hpp"
#include "commit/switching.hpp"
#include "dos_files.hpp"

namespace arbill::commit {

namespace {

std::vector<std::string> hidden_files(const std::string& directory) {
  std::vector<std::string> names;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(directory.c_str()), ::closedir);
  if (!dir) return names;
  while (dirent* entry = ::readdir(dir.get())) {
    std::string name = entry->d_name;
    if (is_hidden_name(name)) names.push_back(name);
  }
  return names;
}

std::optional<CommitRecord> read_record(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char chunk[4096];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  return parse_record(text);
}

// The record's drives as this process reaches them: the copy's own drive is
// the directory it was found in, the others are where the record says.
Directories directories_of(const CommitRecord& record, const std::string& found_in) {
  Directories directories = record.drives;
  directories[static_cast<size_t>(record.self)] = found_in;
  return directories;
}

// What one write left in the directory.
struct Leftover {
  bool committed = false;  // ".CMT": decided here
  bool intent = false;     // ".INT": prepared
  std::vector<std::string> files;
};

enum class Outcome { kDone, kRelock, kLeft };

Outcome settle(const std::string& directory, const std::string& id, const Leftover& leftover,
               DriveLocks& locks) {
  if (!leftover.committed && !leftover.intent) {
    // Contents of a write that never wrote its record here: not decided.
    for (const std::string& file : leftover.files) dos::host::remove_file(directory + "/" + file);
    return Outcome::kDone;
  }
  std::string record_file = directory + "/" + (leftover.committed ? commit_name(id) : intent_name(id));
  std::optional<CommitRecord> record = read_record(record_file);
  if (!record || record->id != id) {
    // A decided record is written whole before it is renamed, so a damaged
    // one is left for a person to look at; a damaged intent was never decided.
    if (leftover.committed) return Outcome::kLeft;
    for (const std::string& file : leftover.files) dos::host::remove_file(directory + "/" + file);
    return Outcome::kDone;
  }
  Directories directories = directories_of(*record, directory);
  if (!locks.holds_all(directories)) return Outcome::kRelock;
  bool decided = leftover.committed;
  if (!decided && record->self != 0) {
    // The first drive decides. Its directory must be there to ask.
    if (::access(directories[0].c_str(), F_OK) != 0) return Outcome::kLeft;
    decided = present(directories[0] + "/" + commit_name(id));
  }
  if (!decided) {
    discard(*record, directories);
    return Outcome::kDone;
  }
  if (roll_forward(*record, directories) != dos::kOk) return Outcome::kLeft;
  return finish(*record, directories) == dos::kOk ? Outcome::kDone : Outcome::kLeft;
}

}  // namespace

bool has_leftovers(const std::string& directory) { return !hidden_files(directory).empty(); }

bool recover_locked(const std::string& directory, DriveLocks& locks) {
  if (locks.take({directory}) != dos::kOk) return false;
  for (;;) {
    std::map<std::string, Leftover> writes;
    for (const std::string& name : hidden_files(directory)) {
      std::optional<HiddenName> hidden = parse_hidden_name(name);
      if (!hidden) {
        // A temporary file of no write (an older program's): nothing needs it.
        dos::host::remove_file(directory + "/" + name);
        continue;
      }
      Leftover& leftover = writes[hidden->id];
      leftover.files.push_back(name);
      if (hidden->suffix == kCommitSuffix) leftover.committed = true;
      if (hidden->suffix == kIntentSuffix) leftover.intent = true;
    }
    bool relock = false, all_done = true;
    for (const auto& [id, leftover] : writes) {
      Outcome outcome = settle(directory, id, leftover, locks);
      if (outcome == Outcome::kRelock) {
        std::optional<CommitRecord> record = read_record(
            directory + "/" + (leftover.committed ? commit_name(id) : intent_name(id)));
        if (record && locks.take(directories_of(*record, directory)) == dos::kOk) {
          relock = true;
          break;
        }
        outcome = Outcome::kLeft;
      }
      if (outcome == Outcome::kLeft) all_done = false;
    }
    // The locks were let go and taken again with more drives: look afresh.
    if (!relock) return all_done;
  }
}

}  // namespace arbill::commit

namespace arbill {

void recover_company_writes(const std::string& directory) {
  if (!commit::has_leftovers(directory)) return;
  commit::DriveLocks locks;
  commit::recover_locked(directory, locks);
  dos::recount_later();
}

void recover_company_writes(const DriveSpec& drive) { recover_company_writes(drive.directory); }

}  // namespace arbill
