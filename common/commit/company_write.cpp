#include "commit/company_write.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "commit/commit_record.hpp"
#include "commit/disk_identity.hpp"
#include "commit/drive_locks.hpp"
#include "commit/recovery.hpp"
#include "commit/switching.hpp"
#include "dos_faults.hpp"
#include "dos_files.hpp"

namespace arbill {

void CompanyWrite::replace(std::string dos_name, std::vector<uint8_t> contents) {
  changes_.push_back({Kind::kReplace, std::move(dos_name), "", 0, std::move(contents)});
}

void CompanyWrite::replace_keeping_permissions(std::string dos_name,
                                               std::vector<uint8_t> contents) {
  replace(std::move(dos_name), std::move(contents));
  changes_.back().keeps_permissions = true;
}

void CompanyWrite::create(std::string dos_name, std::vector<uint8_t> contents) {
  changes_.push_back({Kind::kCreate, std::move(dos_name), "", 0, std::move(contents)});
}

void CompanyWrite::replace_lines(std::string dos_name, const std::vector<std::string>& lines) {
  replace(std::move(dos_name), dos::crlf_bytes(lines));
}

void CompanyWrite::write_at(std::string dos_name, uint64_t offset, std::vector<uint8_t> bytes) {
  changes_.push_back({Kind::kWriteAt, std::move(dos_name), "", offset, std::move(bytes)});
}

void CompanyWrite::remove(std::string dos_name) {
  changes_.push_back({Kind::kRemove, std::move(dos_name), "", 0, {}});
}

void CompanyWrite::rename(std::string from, std::string to) {
  changes_.push_back({Kind::kRename, std::move(from), std::move(to), 0, {}});
}

void CompanyWrite::update(std::string dos_name, Update change) {
  changes_.push_back({Kind::kUpdate, std::move(dos_name), "", 0, {}, std::move(change)});
}

// One commit of a company write: the steps in the order they are taken.
class CommitRun {
 public:
  explicit CommitRun(const CompanyWrite& write) : write_(write) {}

  int run() {
    if (int error = resolve_changes()) return error;
    if (int error = locks_.take(directories_)) return error;
    if (int error = recover_leftovers()) return error;
    if (int error = make_updates()) return error;
    if (int error = plan_sizes()) return error;
    if (int error = check_capacity()) return error;
    id_ = commit::new_write_id();
    if (int error = write_contents()) return give_up(error);
    if (single_step()) return switch_single();
    if (int error = write_records()) return give_up(error);
    return decide_and_switch();
  }

 private:
  using Kind = CompanyWrite::Kind;

  struct Target {
    const DriveSpec* drive = nullptr;
    int drive_index = 0;
    std::string name;  // relative to the drive's directory
    std::string to;    // a rename's new name
  };

  struct FileSize {
    const DriveSpec* drive = nullptr;
    int blocked = dos::kOk;              // something that is no plain file has the name
    bool before = false, after = false;  // is there a file
    uint64_t old_size = 0, new_size = 0;
    unsigned permissions = 0;  // of the file there before
  };

  int drive_index(const DriveSpec* drive) {
    for (size_t k = 0; k < drives_.size(); ++k)
      if (drives_[k] == drive) return static_cast<int>(k);
    drives_.push_back(drive);
    directories_.push_back(drive->directory);
    return static_cast<int>(drives_.size() - 1);
  }

  static std::string relative(const dos::Resolved& where) {
    return where.host_path.substr(where.drive->directory.size() + 1);
  }

  std::string path(const Target& target, const std::string& name) const {
    return target.drive->directory + "/" + name;
  }

  // The drives and the files: the first change's drive decides.
  int resolve_changes() {
    std::set<std::string> named;
    for (const auto& change : write_.changes_) {
      dos::Resolved where = dos::resolve(change.name);
      if (int error = dos::check_drive(where, true)) return error;
      Target target;
      target.drive = where.drive;
      target.drive_index = drive_index(where.drive);
      target.name = relative(where);
      if (commit::is_hidden_name(dos::base_name(target.name))) return dos::kBadFileName;
      if (!named.insert(where.host_path).second) return dos::kBadFileName;
      if (change.kind == Kind::kRename) {
        dos::Resolved to = dos::resolve(change.to);
        if (int error = dos::check_drive(to, true)) return error;
        if (to.drive != where.drive) return dos::kAccessDenied;  // DOS renames within a drive
        target.to = relative(to);
        if (!named.insert(to.host_path).second) return dos::kBadFileName;
      }
      targets_.push_back(target);
    }
    return dos::kOk;
  }

  // Under the locks no other process is half way through a write here, so
  // whatever is found was cut off, and is settled before this write starts.
  // One that cannot be settled keeps this write out; one that changed files
  // this process read leaves it worked out from what is no longer there.
  int recover_leftovers() {
    for (const std::string& directory : directories_)
      if (commit::has_leftovers(directory)) {
        Recovery recovery = commit::recover_locked(directory, locks_);
        dos::recount_later();
        dos::note_changed_files(recovery.changed);
        if (!recovery.usable()) {
          dos::note_unfinished(recovery);
          return dos::kUnfinishedWrite;
        }
      }
    for (const std::string& directory : directories_)
      if (dos::read_before_change(directory)) return dos::kChangedMeanwhile;
    // A recovery may have let go of the locks to take them with more drives.
    return locks_.take(directories_);
  }

  // The contents of the files updated from what they hold now: under the
  // locks no other write changes them until this one is done.
  int make_updates() {
    for (size_t i = 0; i < targets_.size(); ++i) {
      const auto& change = write_.changes_[i];
      if (change.kind != Kind::kUpdate) continue;
      std::vector<uint8_t> now;
      int error = dos::read_bytes(change.name, now);
      if (error != dos::kOk && error != dos::kFileNotFound) return error;
      if (int refused = change.update(error == dos::kOk ? &now : nullptr, updated_[i]))
        return refused;
    }
    return dos::kOk;
  }

  const std::vector<uint8_t>& contents(size_t i) const {
    const auto& change = write_.changes_[i];
    return change.kind == Kind::kUpdate ? updated_.at(i) : change.contents;
  }

  FileSize& size_of(const std::string& host_path, const DriveSpec* drive) {
    auto found = sizes_.find(host_path);
    if (found != sizes_.end()) return found->second;
    FileSize& size = sizes_[host_path];
    size.drive = drive;
    int there = dos::host::plain_file_size(host_path, size.old_size, &size.permissions);
    size.before = there == dos::kOk;
    if (there != dos::kFileNotFound) size.blocked = there;
    size.after = size.before;
    size.new_size = size.old_size;
    return size;
  }

  // What every file holds before and once the write is done. A file to be
  // made new is looked for here, under the locks: every company write
  // that could make it waits for them, so it is still absent when this
  // write switches it in. Every file the write changes is a plain file of
  // its own or absent (dos_files.hpp): nothing is written through a link,
  // and a link is not carried on under a new name.
  int plan_sizes() {
    for (size_t i = 0; i < targets_.size(); ++i) {
      const auto& change = write_.changes_[i];
      const Target& target = targets_[i];
      FileSize& file = size_of(path(target, target.name), target.drive);
      if (file.blocked) return file.blocked;
      switch (change.kind) {
        case Kind::kCreate:
          if (file.before) return dos::kFileExists;
          [[fallthrough]];
        case Kind::kReplace:
        case Kind::kUpdate:
          file.after = true;
          file.new_size = contents(i).size();
          break;
        case Kind::kWriteAt:
          file.after = true;
          file.new_size = std::max(file.old_size, change.offset + change.contents.size());
          break;
        case Kind::kRemove:
          file.after = false;
          file.new_size = 0;
          break;
        case Kind::kRename: {
          if (!file.before) return dos::kFileNotFound;
          FileSize& to = size_of(path(target, target.to), target.drive);
          if (to.before || to.blocked) return dos::kAccessDenied;
          to.after = true;
          to.new_size = file.old_size;
          file.after = false;
          file.new_size = 0;
          break;
        }
      }
    }
    return dos::kOk;
  }

  // A write that would not fit is refused before anything is written.
  int check_capacity() {
    for (const DriveSpec* drive : drives_) {
      if (!drive->capacity) continue;
      int64_t more = 0;
      bool creating = false;
      for (const auto& [host_path, file] : sizes_) {
        if (file.drive != drive) continue;
        more += dos::growth(file.before ? file.old_size : 0, file.after ? file.new_size : 0);
        if (file.after && !file.before && !renamed_to(host_path)) creating = true;
      }
      dos::recount_units(*drive);
      if (int error = dos::room_for(*drive, more, creating)) return error;
      growth_[drive] = more;
    }
    return dos::kOk;
  }

  bool renamed_to(const std::string& host_path) const {
    for (const Target& target : targets_)
      if (!target.to.empty() && path(target, target.to) == host_path) return true;
    return false;
  }

  int write_contents() {
    for (size_t i = 0; i < targets_.size(); ++i) {
      const auto& change = write_.changes_[i];
      if (!has_contents(change.kind)) continue;
      const Target& target = targets_[i];
      std::string file = path(target, commit::contents_name(id_, static_cast<int>(i) + 1));
      made_.push_back(file);
      const FileSize& replaced = sizes_.at(path(target, target.name));
      int permissions = change.keeps_permissions && replaced.before
                            ? static_cast<int>(replaced.permissions)
                            : dos::host::kUmaskPermissions;
      if (int error =
              dos::host::write_new_file(file, contents(i).data(), contents(i).size(), permissions))
        return error;
    }
    return dos::kOk;
  }

  static bool has_contents(Kind kind) {
    return kind == Kind::kReplace || kind == Kind::kCreate || kind == Kind::kWriteAt ||
           kind == Kind::kUpdate;
  }

  // One whole file, one removal or one rename on one drive is switched in
  // by that one step; it needs no record.
  bool single_step() const {
    return targets_.size() == 1 && write_.changes_[0].kind != Kind::kWriteAt;
  }

  int switch_single() {
    const auto& change = write_.changes_[0];
    const Target& target = targets_[0];
    std::string file = path(target, target.name);
    int error = dos::kOk;
    switch (change.kind) {
      case Kind::kReplace:
      case Kind::kCreate:
      case Kind::kUpdate: error = dos::host::rename_file(made_[0], file); break;
      case Kind::kRemove:
        if (sizes_[file].before) error = dos::host::remove_file(file);
        break;
      case Kind::kRename: error = dos::host::rename_file(file, path(target, target.to)); break;
      case Kind::kWriteAt: break;
    }
    if (error) return give_up(error);
    dos::fault::mark("decided");
    // The step is done and seen by every process; a directory that cannot
    // be made durable now is no reason to call it undone.
    dos::host::sync_directory(target.drive->directory);
    charge_growth();
    dos::fault::mark("written");
    return dos::kOk;
  }

  commit::CommitRecord record(int self) const {
    commit::CommitRecord record;
    record.id = id_;
    record.self = self;
    record.drives = directories_;
    record.disks = disks_;
    for (size_t i = 0; i < targets_.size(); ++i) {
      const auto& change = write_.changes_[i];
      commit::Operation op;
      op.drive = targets_[i].drive_index;
      op.name = targets_[i].name;
      op.number = static_cast<int>(i) + 1;
      switch (change.kind) {
        // Once the write is decided a file made new is switched in as any
        // whole file is: that it was absent was made sure of before.
        case Kind::kReplace:
        case Kind::kCreate:
        case Kind::kUpdate: op.kind = commit::OperationKind::kReplace; break;
        case Kind::kWriteAt:
          op.kind = commit::OperationKind::kWriteAt;
          op.offset = change.offset;
          break;
        case Kind::kRemove: op.kind = commit::OperationKind::kRemove; break;
        case Kind::kRename:
          op.kind = commit::OperationKind::kRename;
          op.to = targets_[i].to;
          break;
      }
      record.operations.push_back(op);
    }
    return record;
  }

  // The record on every drive, the deciding drive's last, each with its
  // contents durable before the write is decided. The other drives' records
  // are durable with their names too (their directories synced), since a
  // decided write is finished from them. The deciding drive's directory is
  // synced once, after the rename that decides: that one sync makes the
  // record's name, the contents files' names and the rename durable
  // together, and until it is done the write has not been reported.
  int write_records() {
    if (int error = identify_disks()) return error;
    for (size_t k = drives_.size(); k-- > 0;) {
      std::string text = commit::encode_record(record(static_cast<int>(k)));
      std::string file = directories_[k] + "/" + commit::intent_name(id_);
      made_.push_back(file);
      if (int error = dos::host::write_new_file(
              file, reinterpret_cast<const uint8_t*>(text.data()), text.size()))
        return error;
      if (k == 0) break;
      if (int error = dos::host::sync_directory(directories_[k])) return error;
    }
    return dos::kOk;
  }

  // Each drive of a write of several carries its disk's identity, named in
  // the records, so that a recovery asks a drive only when it holds the
  // same disk again. The identity is down for good before any record names
  // it.
  int identify_disks() {
    disks_.assign(directories_.size(), "");
    if (directories_.size() < 2) return dos::kOk;
    for (size_t k = 0; k < directories_.size(); ++k)
      if (int error =
              commit::ensure_disk_id(directories_[k], commit::contents_name(id_, 0), disks_[k]))
        return error;
    return dos::kOk;
  }

  // The rename of the first drive's record decides the write. From then on
  // it is carried through, here or, should this process stop, by the next
  // one that reaches any of its drives.
  int decide_and_switch() {
    std::string intent = directories_[0] + "/" + commit::intent_name(id_);
    std::string decided = directories_[0] + "/" + commit::commit_name(id_);
    if (int error = dos::host::rename_file(intent, decided)) return give_up(error);
    dos::fault::mark("decided");
    dos::host::sync_directory(directories_[0]);
    commit::CommitRecord done = record(0);
    int error = commit::roll_forward(done, directories_);
    if (error) error = commit::roll_forward(done, directories_);  // once more, from where it stopped
    if (error) {
      // Decided but not in place: no file of its drives is used again until
      // a recovery has carried it through.
      dos::recount_later();
      for (const std::string& directory : directories_) {
        Recovery unfinished;
        unfinished.state = Recovery::State::kFailed;
        unfinished.directory = directory;
        unfinished.error = error;
        dos::note_unfinished(unfinished);
      }
      return error;
    }
    if (commit::finish(done, directories_) != dos::kOk) commit::finish(done, directories_);
    charge_growth();
    dos::fault::mark("written");
    return dos::kOk;
  }

  // Takes away what this write made before it was decided.
  int give_up(int error) {
    for (auto file = made_.rbegin(); file != made_.rend(); ++file) commit::remove_if_present(*file);
    for (const std::string& directory : directories_) dos::host::sync_directory(directory);
    return error;
  }

  void charge_growth() {
    for (const auto& [drive, more] : growth_) dos::charge_units(*drive, more);
  }

  const CompanyWrite& write_;
  commit::DriveLocks locks_;
  std::vector<const DriveSpec*> drives_;
  std::vector<std::string> directories_;
  std::vector<std::string> disks_;  // their identities, for a write of several
  std::vector<Target> targets_;
  std::map<std::string, FileSize> sizes_;
  std::map<const DriveSpec*, int64_t> growth_;
  std::map<size_t, std::vector<uint8_t>> updated_;  // the contents of the updates, by change
  std::string id_;
  std::vector<std::string> made_;  // the files this write made, in order
};

int CompanyWrite::commit() const {
  if (changes_.empty()) return dos::kOk;
  CommitRun run(*this);
  return run.run();
}

}  // namespace arbill
