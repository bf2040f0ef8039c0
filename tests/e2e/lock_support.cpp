/*
 * Holds a company by keeping an exclusive flock open in fd_, which drops to -1 once let_go() or
 * die() has ended the hold, so a later call or the destructor then does nothing.
 */
#include "lock_support.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace arbill::e2e {

std::string holder_file(const std::string& drive_dir, const std::string& code) {
  return drive_dir + "/.A-" + code + ".lock";
}

CompanyHeldElsewhere::CompanyHeldElsewhere(const std::string& drive_dir, const std::string& code,
                                           bool lock_file)
    : lock_path_(lock_file ? drive_dir + "/A-" + code + ".LOK" : ""),
      holder_path_(holder_file(drive_dir, code)) {
  fd_ = ::open(holder_path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // With LOCK_NB a lock taken elsewhere fails at once, leaving held() false instead of blocking
  // the test.
  if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ >= 0 && lock_file)
    ::close(::open(lock_path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
}

void CompanyHeldElsewhere::let_go() {
  if (fd_ < 0) return;
  if (!lock_path_.empty()) ::unlink(lock_path_.c_str());
  ::unlink(holder_path_.c_str());
  ::close(fd_);
  fd_ = -1;
}

void CompanyHeldElsewhere::die() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

}  // namespace arbill::e2e
