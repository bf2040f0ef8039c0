// The company, held while a tool reads or changes it: its lock file, made
// only when it is not there, and the holder's flock, so that neither a
// session nor another tool has it meanwhile. The lock goes however the tool
// ends: the lock file at the end of the run, the flock with the process.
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

  // False, with the reason on standard error, when the company cannot be
  // had; directory is where its files are, for the message.
  bool take(const std::string& directory);

 private:
  char drive_;
  std::string code_;
  const char* word_;
  const char* nothing_done_;
  bool held_ = false;
};

// The general-accounting company's lock file G-<code>.LOK, made new as the
// transfer makes it, and removed at the end of the run. That package's lock
// is its file alone: one that is there is someone's, and refuses the tool.
class GaToolLock {
 public:
  GaToolLock(char drive, std::string code, const char* word, const char* nothing_done)
      : drive_(drive), code_(std::move(code)), word_(word), nothing_done_(nothing_done) {}
  ~GaToolLock();
  GaToolLock(const GaToolLock&) = delete;
  GaToolLock& operator=(const GaToolLock&) = delete;

  bool take(const std::string& directory);

 private:
  char drive_;
  std::string code_;
  const char* word_;
  const char* nothing_done_;
  bool held_ = false;
};

// What a DOS error of a tool's drive means, for its messages: "the disk is full".
std::string drive_problem(int error);

}  // namespace arbill::supervisor
