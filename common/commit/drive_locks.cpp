#include "commit/drive_locks.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "dos_files.hpp"

namespace arbill::commit {

namespace {

// The lock is held on the drive's directory itself, so it leaves no file.
int open_lock_file(const std::string& directory, int& fd) {
  fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd < 0 ? dos::host::error_from_errno(errno, directory + "/") : dos::kOk;
}

int lock_file(int fd) {
  while (::flock(fd, LOCK_EX) != 0)
    if (errno != EINTR) return dos::kAccessDenied;
  return dos::kOk;
}

}  // namespace

// Every lock file is opened before any held lock is let go, so a drive that
// cannot be reached leaves the locks as they were.
int DriveLocks::take(const std::vector<std::string>& directories) {
  if (holds_all(directories)) return dos::kOk;
  std::vector<std::string> wanted = directories;
  for (const Held& held : held_) wanted.push_back(held.directory);
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  std::vector<Held> opened;
  for (const std::string& directory : wanted) {
    int fd = -1;
    if (int error = open_lock_file(directory, fd)) {
      for (const Held& held : opened) ::close(held.fd);
      return error;
    }
    opened.push_back({directory, fd});
  }
  release();
  for (const Held& held : opened) {
    if (int error = lock_file(held.fd)) {
      for (const Held& other : opened) ::close(other.fd);
      return error;
    }
  }
  held_ = std::move(opened);
  return dos::kOk;
}

bool DriveLocks::holds(const std::string& directory) const {
  return std::any_of(held_.begin(), held_.end(),
                     [&](const Held& held) { return held.directory == directory; });
}

bool DriveLocks::holds_all(const std::vector<std::string>& directories) const {
  return std::all_of(directories.begin(), directories.end(),
                     [&](const std::string& directory) { return holds(directory); });
}

void DriveLocks::release() {
  for (auto held = held_.rbegin(); held != held_.rend(); ++held) ::close(held->fd);
  held_.clear();
}

}  // namespace arbill::commit
