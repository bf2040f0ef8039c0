/*
 * Makes and checks the run folder, and opens, replaces, reads and removes the files in it. The
 * functions hand back an empty string for success or a reason ready to show, except open_file,
 * which gives a descriptor, and holds_file, which gives a yes or no. Files are opened without
 * following a link and then examined through the open descriptor, so the checks apply to the very
 * file that is used.
 */
#include "run_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace arbill::run_files {

namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

std::string refusal(const std::string& path, const std::string& why) {
  return "refusing " + path + ": " + why;
}

// Compares with the effective user, the one the system uses for file access; an empty string means
// the owner is right.
std::string owner_problem(const struct stat& info) {
  if (info.st_uid == ::geteuid()) return "";
  return "it belongs to another user (uid " + std::to_string(info.st_uid) + ")";
}

}  // namespace

std::string check_folder(const std::string& folder) {
  // Making the folder first and accepting EEXIST needs no separate test for existence, and a
  // folder made just now passes through the same checks as an old one.
  if (::mkdir(folder.c_str(), kFolderMode) != 0 && errno != EEXIST)
    return "cannot make " + folder + ": " + std::strerror(errno);
  struct stat info {};
  // lstat looks at the name itself; stat would follow a link and the next test could never see
  // one.
  if (::lstat(folder.c_str(), &info) != 0)
    return "cannot reach " + folder + ": " + std::strerror(errno);
  if (S_ISLNK(info.st_mode)) return refusal(folder, "it is a symbolic link");
  if (!S_ISDIR(info.st_mode)) return refusal(folder, "it is not a directory");
  if (std::string owner = owner_problem(info); !owner.empty()) return refusal(folder, owner);
  // Mode 0755 passes, as others may only read; 0775 is refused for its group write bit.
  if (info.st_mode & (S_IWGRP | S_IWOTH))
    return refusal(folder, "others may write in it (make it writable by its owner only)");
  return "";
}

int open_file(const std::string& path, uint64_t size, Open how, std::string& error) {
  int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | (how == Open::kCreate ? O_CREAT : 0);
  int fd = ::open(path.c_str(), flags, kFileMode);
  if (fd < 0) {
    error = errno == ELOOP ? refusal(path, "it is a symbolic link")
                           : "cannot open " + path + ": " + std::strerror(errno);
    return -1;
  }
  struct stat info {};
  // The first test that fails sets the reason and falls through to the close; only the last branch
  // hands the descriptor over, and the caller must close it. The mode is changed last, so a file
  // refused for its owner or size keeps its own. For a size of 16 with kCreate, files of 0 and 16
  // bytes pass and one of 10 does not.
  if (::fstat(fd, &info) != 0)
    error = "cannot read " + path + ": " + std::strerror(errno);
  else if (!S_ISREG(info.st_mode))
    error = refusal(path, "it is not a regular file");
  else if (std::string owner = owner_problem(info); !owner.empty())
    error = refusal(path, owner);
  else if (static_cast<uint64_t>(info.st_size) != size &&
           !(how == Open::kCreate && info.st_size == 0))
    error = refusal(
        path, "it holds " + std::to_string(info.st_size) + " bytes, not " + std::to_string(size));
  else if ((info.st_mode & 07777) != kFileMode && ::fchmod(fd, kFileMode) != 0)
    error = "cannot set the mode of " + path + ": " + std::strerror(errno);
  else
    return fd;
  ::close(fd);
  return -1;
}

namespace {

std::string file_problem(const std::string& path, const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return refusal(path, "it is not a regular file");
  return owner_problem(info).empty() ? "" : refusal(path, owner_problem(info));
}

std::string write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // A write may take only part: of 10 bytes with 4 written, the next round sends the other 6. An
    // interrupted call is repeated, and a write of 0 bytes is reported as a full disk so that the
    // loop cannot run for ever.
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return std::strerror(written < 0 ? errno : ENOSPC);
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return "";
}

}  // namespace

std::string replace_file(const std::string& path, std::string_view bytes) {
  // The new file lies in the same folder as the old, so the rename stays within one file system
  // and swaps them in one step.
  std::string beside = path + ".new";
  int fd = ::open(beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, kFileMode);
  if (fd < 0) return "cannot write " + beside + ": " + std::strerror(errno);
  struct stat info {};
  std::string problem =
      ::fstat(fd, &info) != 0 ? std::string("cannot read ") + beside : file_problem(beside, info);
  if (problem.empty()) {
    std::string failed = write_all(fd, bytes);
    if (!failed.empty()) problem = "cannot write " + beside + ": " + failed;
  }
  // Some file systems report a failed write only at the close, so it is checked before the rename;
  // an earlier reason is kept.
  if (::close(fd) != 0 && problem.empty()) problem = "cannot write " + beside;
  if (problem.empty() && ::rename(beside.c_str(), path.c_str()) != 0)
    problem = "cannot rename " + beside + ": " + std::strerror(errno);
  if (!problem.empty()) ::unlink(beside.c_str());
  return problem;
}

std::string read_file(const std::string& path, size_t limit, std::string& bytes, bool& found) {
  bytes.clear();
  found = false;
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return "";
    return errno == ELOOP ? refusal(path, "it is a symbolic link")
                          : "cannot open " + path + ": " + std::strerror(errno);
  }
  struct stat info {};
  std::string problem = ::fstat(fd, &info) != 0 ? "cannot read " + path : file_problem(path, info);
  // The limit is tested before the memory is taken, so an oversized file costs nothing.
  if (problem.empty() && static_cast<uint64_t>(info.st_size) > limit)
    problem = refusal(path, "it holds " + std::to_string(info.st_size) + " bytes, more than " +
                                std::to_string(limit));
  if (problem.empty()) {
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
      ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    // If the file became shorter after its size was taken, the bytes are cut to what was read.
    bytes.resize(got);
    found = true;
  }
  ::close(fd);
  return problem;
}

bool holds_file(const std::string& path) {
  struct stat info {};
  // A link fails here as well, since lstat sees the link and not its target, and a link is no
  // regular file.
  return ::lstat(path.c_str(), &info) == 0 && info.st_size > 0 && file_problem(path, info).empty();
}

std::string remove_file(const std::string& path) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return "";
  return "cannot remove " + path + ": " + std::strerror(errno);
}

}  // namespace arbill::run_files
