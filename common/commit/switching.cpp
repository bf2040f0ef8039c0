/*
 * Carries out, cleans up after or takes back a company write described by a CommitRecord, whose
 * operations pick their drive by index into the directories passed in. A decided write goes
 * through roll_forward, which applies the operations in record order and syncs the directories,
 * and only after that succeeds through finish, which deletes what a repeat would need. An
 * undecided one goes to discard instead. No progress is stored: a rerun starts at the first
 * operation and tells from the files present what is left to do.
 */
#include "commit/switching.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "dos_files.hpp"

namespace arbill::commit {

bool present(const std::string& path) {
  uint64_t size = 0;
  return dos::host::file_size(path, size);
}

// An absent file counts as success, so a cleanup that was cut off can be run again from its start.
int remove_if_present(const std::string& path) {
  return present(path) ? dos::host::remove_file(path) : dos::kOk;
}

namespace {

int read_host_file(const std::string& path, std::vector<uint8_t>& bytes) {
  int fd = -1;
  if (int error = dos::host::open_plain_file(path, O_RDONLY, fd)) return error;
  bytes.clear();
  uint8_t chunk[65536];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The error is taken from errno before close, which may overwrite it.
      int error = dos::host::error_from_errno(errno, path);
      ::close(fd);
      return error;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  return dos::kOk;
}

int apply(const CommitRecord& record, const Operation& op, const Directories& directories) {
  const std::string& directory = directories[static_cast<size_t>(op.drive)];
  std::string target = directory + "/" + op.name;
  std::string contents = directory + "/" + contents_name(record.id, op.number);
  switch (op.kind) {
    case OperationKind::kReplace:
      return present(contents) ? dos::host::rename_file(contents, target) : dos::kOk;
    // Unlike a replace, this leaves its contents file in place, so a rerun before finish writes
    // the same bytes at the same offset again, with the same result.
    case OperationKind::kWriteAt: {
      if (!present(contents)) return dos::kOk;
      std::vector<uint8_t> bytes;
      if (int error = read_host_file(contents, bytes)) return error;
      return dos::host::write_into_file(target, op.offset, bytes.data(), bytes.size());
    }
    case OperationKind::kRemove:
      return remove_if_present(target);
    case OperationKind::kRename:
      return present(target) ? dos::host::rename_file(target, directory + "/" + op.to) : dos::kOk;
  }
  return dos::kOk;
}

// The directories of the drives that have operations, each once.
std::vector<std::string> touched(const CommitRecord& record, const Directories& directories,
                                 const std::vector<bool>* only) {
  std::vector<std::string> dirs;
  for (const Operation& op : record.operations)
    if (!only || (*only)[static_cast<size_t>(op.drive)]) dirs.push_back(directories[op.drive]);
  // unique drops only neighbouring duplicates, hence the sort: operations on /b, /a, /b become /a,
  // /b, and each is synced once.
  std::sort(dirs.begin(), dirs.end());
  dirs.erase(std::unique(dirs.begin(), dirs.end()), dirs.end());
  return dirs;
}

}  // namespace

std::optional<CommitRecord> read_record_file(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (read_host_file(path, bytes) != dos::kOk) return std::nullopt;
  return parse_record(std::string(bytes.begin(), bytes.end()));
}

int roll_forward(const CommitRecord& record, const Directories& directories,
                 const std::vector<bool>* only) {
  // When given, `only` needs an entry for every drive index the operations use.
  auto here = [&](int drive) { return !only || (*only)[static_cast<size_t>(drive)]; };
  for (const Operation& op : record.operations)
    if (here(op.drive))
      if (int error = apply(record, op, directories)) return error;
  for (const std::string& directory : touched(record, directories, only))
    if (int error = dos::host::sync_directory(directory)) return error;
  return dos::kOk;
}

int finish(const CommitRecord& record, const Directories& directories) {
  for (const Operation& op : record.operations)
    if (op.has_contents())
      if (int error = remove_if_present(directories[op.drive] + "/" +
                                        contents_name(record.id, op.number)))
        return error;
  // Starts at 1 because drive 0 holds the deciding record, which must outlast the others: while it
  // is there, a cut-off cleanup can still be recognised as belonging to a decided write.
  for (size_t k = 1; k < directories.size(); ++k) {
    if (int error = remove_if_present(directories[k] + "/" + intent_name(record.id))) return error;
    if (int error = dos::host::sync_directory(directories[k])) return error;
  }
  // A removal of the deciding record that does not last only makes the next
  // recovery carry the done write through once more, which changes nothing.
  return remove_if_present(directories[0] + "/" + commit_name(record.id));
}

void discard(const CommitRecord& record, const Directories& directories) {
  for (const Operation& op : record.operations)
    if (op.has_contents())
      remove_if_present(directories[op.drive] + "/" + contents_name(record.id, op.number));
  // The test comes before the decrement, so three drives are visited as 2, 1, 0 and the unsigned
  // index never wraps inside the loop.
  for (size_t k = directories.size(); k-- > 0;) {
    remove_if_present(directories[k] + "/" + intent_name(record.id));
    dos::host::sync_directory(directories[k]);
  }
}

}  // namespace arbill::commit
