/*
 * Vets a folder and the files in it before they are used, so that a link, a foreign owner or an
 * unexpected size ends in a refusal. Both checks report through text: check_folder() returns the
 * reason, empty meaning accepted, while open_file() puts it in error and returns -1. The caller
 * owns a descriptor that is returned and must close it.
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

std::string owner_problem(const struct stat& info) {
  if (info.st_uid == ::geteuid()) return "";
  return "it belongs to another user (uid " + std::to_string(info.st_uid) + ")";
}

}  // namespace

std::string check_folder(const std::string& folder) {
  // A folder already there is no failure; EEXIST also comes for a link or plain file, which the
  // checks below sort out. lstat() is needed because stat() would describe a link's target.
  if (::mkdir(folder.c_str(), kFolderMode) != 0 && errno != EEXIST)
    return "cannot make " + folder + ": " + std::strerror(errno);
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0)
    return "cannot reach " + folder + ": " + std::strerror(errno);
  if (S_ISLNK(info.st_mode)) return refusal(folder, "it is a symbolic link");
  if (!S_ISDIR(info.st_mode)) return refusal(folder, "it is not a directory");
  if (std::string owner = owner_problem(info); !owner.empty()) return refusal(folder, owner);
  // Mode 0755 passes, 0775 is refused.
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
  // The checks read the open descriptor, not the path, so they describe the very file returned.
  // The first that fails sets error and falls through to the close.
  struct stat info {};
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

}  // namespace arbill::run_files
