#include "commit/work_files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "commit/commit_record.hpp"
#include "commit/drive_locks.hpp"
#include "commit/switching.hpp"
#include "dos_files.hpp"

namespace arbill {

namespace {

int open_note(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
}

// True when this process now holds the note's flock; false when another
// live process does (or the flock cannot be had).
bool hold(int fd, bool wait) {
  while (::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0)
    if (errno != EINTR) return false;
  return true;
}

}  // namespace

WorkFiles::~WorkFiles() {
  if (fd_ >= 0) ::close(fd_);
}

// Made under the drive's write lock, so that no recovery sees the note
// before it is held: first whole beside its name (a stopped program leaves
// only contents of no write there), then held and renamed into place.
int WorkFiles::note(const std::vector<std::string>& dos_names) {
  if (dos_names.empty()) return dos::kOk;
  dos::Resolved first = dos::resolve(dos_names.front());
  if (int error = dos::check_drive(first, true)) return error;
  const std::string& directory = first.drive->directory;
  commit::CommitRecord record;
  record.id = commit::new_write_id();
  record.drives = {directory};
  for (const std::string& name : dos_names) {
    dos::Resolved where = dos::resolve(name);
    if (where.error) return where.error;
    if (where.drive != first.drive) return dos::kAccessDenied;
    commit::Operation removal;
    removal.kind = commit::OperationKind::kRemove;
    removal.name = where.host_path.substr(directory.size() + 1);
    record.operations.push_back(removal);
  }
  std::string text = commit::encode_record(record);

  commit::DriveLocks locks;
  if (int error = locks.take({directory})) return error;
  std::string draft = directory + "/" + commit::contents_name(record.id, 0);
  std::string note_path = directory + "/" + commit::work_note_name(record.id);
  int error =
      dos::host::write_new_file(draft, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  int fd = error ? -1 : open_note(draft);
  if (!error && (fd < 0 || !hold(fd, true))) error = dos::host::error_from_errno(errno, draft);
  if (!error) error = dos::host::rename_file(draft, note_path);
  if (!error) error = dos::host::sync_directory(directory);
  if (error) {
    if (fd >= 0) ::close(fd);
    commit::remove_if_present(draft);
    commit::remove_if_present(note_path);
    return error;
  }
  fd_ = fd;
  note_path_ = note_path;
  return dos::kOk;
}

void WorkFiles::done() {
  if (fd_ < 0) return;
  // Tried once more; one that stays only waits for the next recovery.
  if (commit::remove_if_present(note_path_)) commit::remove_if_present(note_path_);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace arbill

namespace arbill::commit {

void remove_stopped_work_files(const std::string& directory, const std::string& note_name) {
  std::string path = directory + "/" + note_name;
  int fd = open_note(path);
  if (fd < 0) return;
  if (!hold(fd, false)) {
    ::close(fd);
    return;  // a command at work holds it
  }
  std::optional<CommitRecord> record = read_record_file(path);
  bool removed = true;
  if (record)
    for (const Operation& op : record->operations)
      if (op.kind == OperationKind::kRemove && op.drive == record->self)
        removed = remove_if_present(directory + "/" + op.name) == dos::kOk && removed;
  if (removed && dos::host::sync_directory(directory) == dos::kOk) dos::host::remove_file(path);
  ::close(fd);
}

}  // namespace arbill::commit
