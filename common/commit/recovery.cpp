#include "commit/recovery.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "commit/commit_record.hpp"
#include "commit/disk_identity.hpp"
#include "commit/switching.hpp"
#include "commit/work_files.hpp"
#include "dos_faults.hpp"
#include "dos_files.hpp"

namespace arbill::commit {

namespace {

// What a hidden name of a drive's directory is to a recovery.
enum class HiddenKind {
  kWriteFile,  // a contents file, record or work note of a write
  kScratch,    // a stopped write test's scratch file, an older version's temporary file
  kOther,      // the drive's identity, or a file of some other program: left alone
};

HiddenKind kind_of(const std::string& name) {
  if (name == kDiskIdName) return HiddenKind::kOther;
  if (parse_hidden_name(name)) return HiddenKind::kWriteFile;
  if (is_scratch_name(name)) return HiddenKind::kScratch;
  return HiddenKind::kOther;
}

std::vector<std::string> hidden_files(const std::string& directory) {
  std::vector<std::string> names;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(directory.c_str()), ::closedir);
  if (!dir) return names;
  while (dirent* entry = ::readdir(dir.get())) {
    std::string name = entry->d_name;
    if (is_hidden_name(name) && kind_of(name) != HiddenKind::kOther) names.push_back(name);
  }
  return names;
}

bool directory_exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The record's drives as this process reaches them: the copy's own drive is
// the directory it was found in, the others are where the record says.
Directories directories_of(const CommitRecord& record, const std::string& found_in) {
  Directories directories = record.drives;
  directories[static_cast<size_t>(record.self)] = found_in;
  return directories;
}

std::string disk_of(const CommitRecord& record, size_t k) {
  return k < record.disks.size() ? record.disks[k] : "";
}

// What one write left in the directory.
struct Leftover {
  bool committed = false;  // ".CMT": decided here
  bool intent = false;     // ".INT": prepared
  std::vector<std::string> files;
};

// What is to be done with one write, judged from its files before anything
// is changed.
struct Verdict {
  enum class Action { kRemoveHere, kDiscard, kRollForward, kWait, kDamaged };
  Action action = Action::kRemoveHere;
  std::optional<CommitRecord> record;
  Directories directories;
  // kRollForward: the drives that are the same disks again. A decided write
  // is carried through on those; while another is away its records stay,
  // and the drive to bring back is in needed.
  std::vector<bool> same;
  std::string needed;  // kWait, or a kRollForward that cannot be finished
  bool partly() const { return !needed.empty(); }
  // The drives whose locks the action needs.
  std::vector<std::string> locked() const {
    std::vector<std::string> present;
    for (size_t k = 0; k < directories.size(); ++k)
      if (action == Action::kRollForward ? same[k] : directory_exists(directories[k]))
        present.push_back(directories[k]);
    return present;
  }
};

Verdict judge(const std::string& directory, const std::string& id, const Leftover& leftover) {
  Verdict verdict;
  // Contents of a write that never wrote its record here: not decided.
  if (!leftover.committed && !leftover.intent) return verdict;
  verdict.record =
      read_record_file(directory + "/" + (leftover.committed ? commit_name(id) : intent_name(id)));
  if (!verdict.record || verdict.record->id != id) {
    // A decided record is written whole before it is renamed, so a damaged
    // one is left for a person to look at; a damaged intent was never decided.
    verdict.action = leftover.committed ? Verdict::Action::kDamaged : Verdict::Action::kRemoveHere;
    return verdict;
  }
  const CommitRecord& record = *verdict.record;
  verdict.directories = directories_of(record, directory);
  bool decided = leftover.committed;
  if (!decided && record.self != 0) {
    // The first drive decides. It can be asked only when it is the disk the
    // write was prepared on: an absent drive, an empty folder or another
    // disk never tells "not decided".
    if (!same_disk(verdict.directories[0], disk_of(record, 0))) {
      verdict.action = Verdict::Action::kWait;
      verdict.needed = verdict.directories[0];
      return verdict;
    }
    decided = present(verdict.directories[0] + "/" + commit_name(id));
  }
  if (!decided) {
    verdict.action = Verdict::Action::kDiscard;
    return verdict;
  }
  // A decided write is carried through on every drive that is the same
  // disk again; its records stay until the others are back too, since a
  // change skipped on a folder that only stands in for its disk would be
  // lost once they were gone.
  verdict.action = Verdict::Action::kRollForward;
  verdict.same.assign(verdict.directories.size(), true);
  for (size_t k = 0; k < verdict.directories.size(); ++k)
    if (static_cast<int>(k) != record.self &&
        !same_disk(verdict.directories[k], disk_of(record, k))) {
      verdict.same[k] = false;
      if (verdict.needed.empty()) verdict.needed = verdict.directories[k];
    }
  return verdict;
}

// The files the write switches in, as host paths.
std::vector<std::string> targets_of(const CommitRecord& record, const Directories& directories) {
  std::vector<std::string> paths;
  for (const Operation& op : record.operations) {
    const std::string& drive = directories[static_cast<size_t>(op.drive)];
    paths.push_back(drive + "/" + op.name);
    if (op.kind == OperationKind::kRename) paths.push_back(drive + "/" + op.to);
  }
  return paths;
}

enum class Step { kDone, kRelock, kStop };

Step settle(const std::string& directory, const std::string& id, const Leftover& leftover,
            DriveLocks& locks, Recovery& result) {
  Verdict verdict = judge(directory, id, leftover);
  switch (verdict.action) {
    case Verdict::Action::kRemoveHere:
      for (const std::string& file : leftover.files) dos::host::remove_file(directory + "/" + file);
      return Step::kDone;
    case Verdict::Action::kWait:
      result.state = Recovery::State::kWaiting;
      result.needed = verdict.needed;
      return Step::kStop;
    case Verdict::Action::kDamaged:
      result.state = Recovery::State::kDamaged;
      return Step::kStop;
    case Verdict::Action::kDiscard:
    case Verdict::Action::kRollForward:
      break;
  }
  std::vector<std::string> needed = verdict.locked();
  if (!locks.holds_all(needed)) {
    if (int error = locks.take(needed)) {
      result.state = Recovery::State::kFailed;
      result.error = error;
      return Step::kStop;
    }
    return Step::kRelock;
  }
  if (verdict.action == Verdict::Action::kDiscard) {
    discard(*verdict.record, verdict.directories);
    return Step::kDone;
  }
  const std::vector<bool>* only = verdict.partly() ? &verdict.same : nullptr;
  int error = roll_forward(*verdict.record, verdict.directories, only);
  if (error) error = roll_forward(*verdict.record, verdict.directories, only);  // once more
  std::vector<std::string> changed = targets_of(*verdict.record, verdict.directories);
  result.changed.insert(result.changed.end(), changed.begin(), changed.end());
  if (error) {
    result.state = Recovery::State::kFailed;
    result.error = error;
    return Step::kStop;
  }
  if (verdict.partly()) {
    result.state = Recovery::State::kWaiting;
    result.needed = verdict.needed;
    return Step::kStop;
  }
  // The write is in place. Its files go, tried once more; should they not,
  // the drive waits for a recovery that can remove them, which carries the
  // write through once more and changes nothing.
  error = finish(*verdict.record, verdict.directories);
  if (error) error = finish(*verdict.record, verdict.directories);
  if (error) {
    result.state = Recovery::State::kFailed;
    result.error = error;
    return Step::kStop;
  }
  return Step::kDone;
}

std::map<std::string, Leftover> leftover_writes(const std::string& directory) {
  std::map<std::string, Leftover> writes;
  for (const std::string& name : hidden_files(directory)) {
    std::optional<HiddenName> hidden = parse_hidden_name(name);
    if (!hidden) continue;
    if (hidden->suffix == kWorkSuffix) continue;  // a note of work files, not a write
    Leftover& leftover = writes[hidden->id];
    leftover.files.push_back(name);
    if (hidden->suffix == kCommitSuffix) leftover.committed = true;
    if (hidden->suffix == kIntentSuffix) leftover.intent = true;
  }
  return writes;
}

// Scratch files and the work files of stopped programs: nothing needs them.
void remove_stopped_programs_files(const std::string& directory) {
  for (const std::string& name : hidden_files(directory)) {
    if (kind_of(name) == HiddenKind::kScratch) {
      dos::host::remove_file(directory + "/" + name);
      continue;
    }
    std::optional<HiddenName> hidden = parse_hidden_name(name);
    if (hidden && hidden->suffix == kWorkSuffix) remove_stopped_work_files(directory, name);
  }
}

}  // namespace

bool has_leftovers(const std::string& directory) { return !hidden_files(directory).empty(); }

Recovery recover_locked(const std::string& directory, DriveLocks& locks) {
  Recovery result;
  result.directory = directory;
  if (int error = locks.take({directory})) {
    result.state = Recovery::State::kFailed;
    result.error = error;
    return result;
  }
  remove_stopped_programs_files(directory);
  for (bool look_again = true; look_again;) {
    look_again = false;
    for (const auto& [id, leftover] : leftover_writes(directory)) {
      Step step = settle(directory, id, leftover, locks, result);
      if (step == Step::kStop) {
        dos::fault::mark("recovered");
        return result;
      }
      // The locks were let go and taken again with more drives: look afresh.
      if (step == Step::kRelock) {
        look_again = true;
        break;
      }
    }
  }
  dos::fault::mark("recovered");
  return result;
}

}  // namespace arbill::commit

namespace arbill {

Recovery recover_company_writes(const std::string& directory) {
  if (!commit::has_leftovers(directory)) {
    Recovery clean;
    clean.directory = directory;
    return clean;
  }
  commit::DriveLocks locks;
  Recovery result = commit::recover_locked(directory, locks);
  dos::recount_later();
  return result;
}

Recovery recover_company_writes(const DriveSpec& drive) {
  return recover_company_writes(drive.directory);
}

Recovery inspect_company_writes(const std::string& directory) {
  Recovery result;
  result.directory = directory;
  for (const auto& [id, leftover] : commit::leftover_writes(directory)) {
    commit::Verdict verdict = commit::judge(directory, id, leftover);
    switch (verdict.action) {
      case commit::Verdict::Action::kRemoveHere:
      case commit::Verdict::Action::kDiscard:
        continue;  // never decided: the files are as before it
      case commit::Verdict::Action::kWait:
        result.state = Recovery::State::kWaiting;
        result.needed = verdict.needed;
        return result;
      case commit::Verdict::Action::kDamaged:
        result.state = Recovery::State::kDamaged;
        return result;
      case commit::Verdict::Action::kRollForward:
        result.state = Recovery::State::kFailed;
        result.error = dos::kWriteProtected;
        return result;
    }
  }
  return result;
}

std::string describe(const Recovery& recovery) {
  switch (recovery.state) {
    case Recovery::State::kClean:
      return "nothing is left to finish in " + recovery.directory;
    case Recovery::State::kWaiting:
      return "a company write in " + recovery.directory + " cannot be finished until " +
             recovery.needed +
             " is back with the disk it was written to; bring that disk back and try again";
    case Recovery::State::kFailed:
      return "a company write in " + recovery.directory + " cannot be finished (" +
             (recovery.error == dos::kWriteProtected ? std::string("the drive is write-protected")
                                                     : "error " + std::to_string(recovery.error)) +
             "); it stays as it is until a later try finishes it";
    case Recovery::State::kDamaged:
      return "a company write in " + recovery.directory +
             " has a damaged record (.~*.CMT) and cannot be finished; see docs/company-writes.md";
  }
  return "";
}

}  // namespace arbill
