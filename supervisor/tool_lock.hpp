// The company held by a command-line tool while it reads or changes it: its
// lock file, made only when it is not there, and the holder's flock, so that
// neither a session nor another tool has it meanwhile. The lock goes however
// the tool ends: the lock file at the end of the run, the flock with the
// process.
#pragma once

#include <string>

namespace arbill::supervisor {

class ToolLock {
 public:
  // nothing_done ends every refusal: "nothing imported".
  ToolLock(char drive, std::string code, const char* word, const char* nothing_done)
      : drive_(drive), code_(std::move(code)), word_(word), nothing_done_(nothing_done) {}
  ~ToolLock();
  ToolLock(const ToolLock&) = delete;
  ToolLock& operator=(const ToolLock&) = delete;

  // False, with the reason on standard error, when the company is in use,
  // locked by a session that has ended, or its lock cannot be made.
  bool take(const std::string& directory);

 private:
  char drive_;
  std::string code_;
  const char* word_;
  const char* nothing_done_;
  bool held_ = false;
};

// A tool that only reads mounts the company's directory write-protected as
// the tool drive; its lock is made through this second, writable mount of
// the same directory, so that nothing else it does can change a company
// file.
constexpr char kLockDrive = 'B';
void mount_lock_drive();

}  // namespace arbill::supervisor
