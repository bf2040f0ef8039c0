// The write locks of the drives a company write or a recovery works on. A
// lock is an flock on the drive's directory, so it goes with the process
// that holds it, however that process ends, and leaves no file behind. Locks are always taken
// together and in one order (their directories sorted), after any held
// ones are let go, so two processes never wait on each other.
#pragma once

#include <string>
#include <vector>

namespace arbill::commit {

class DriveLocks {
 public:
  DriveLocks() = default;
  DriveLocks(const DriveLocks&) = delete;
  DriveLocks& operator=(const DriveLocks&) = delete;
  ~DriveLocks() { release(); }

  // Holds the locks of the directories and of those held already, waiting
  // for them as long as other processes hold them; kOk or a DOS error.
  int take(const std::vector<std::string>& directories);
  bool holds(const std::string& directory) const;
  bool holds_all(const std::vector<std::string>& directories) const;
  void release();

 private:
  struct Held {
    std::string directory;
    int fd;
  };
  std::vector<Held> held_;
};

}  // namespace arbill::commit
