// The company, held while a tool reads or changes it. A receivables
// company is held by its lock file, made only when it is not there, and the
// holder's flock, so that neither a session nor another tool has it
// meanwhile; a general-accounting company by its lock file G-<code>.LOK
// alone, made new as the transfer makes it (that package's lock is its file:
// one that is there is someone's). The lock goes however the tool ends: the
// lock file at the end of the run, the flock with the process.
#pragma once

#include <string>

namespace arbill::supervisor {

enum class LockedCompany { kReceivables, kGeneralAccounting };

class ToolLock {
 public:
  // nothing_done ends every refusal: "nothing imported".
  ToolLock(char drive, std::string code, const char* word, const char* nothing_done,
           LockedCompany company = LockedCompany::kReceivables)
      : drive_(drive),
        code_(std::move(code)),
        word_(word),
        nothing_done_(nothing_done),
        company_(company) {}
  ~ToolLock();
  ToolLock(const ToolLock&) = delete;
  ToolLock& operator=(const ToolLock&) = delete;

  // False, with the reason on standard error, when the company cannot be
  // had; directory is where its files are, for the message.
  bool take(const std::string& directory);

 private:
  bool take_receivables(const std::string& directory);
  bool take_general_accounting(const std::string& directory);

  char drive_;
  std::string code_;
  const char* word_;
  const char* nothing_done_;
  LockedCompany company_;
  bool held_ = false;
};

// What a DOS error of a tool's drive means, for its messages: "the disk is full".
std::string drive_problem(int error);

// A DOS error met reading or writing a company file, by its number:
// "error 57", or with the file named when its name is no plain file
// ("error 75: A-ACME01.J is not a plain file").
std::string file_error(int error);

}  // namespace arbill::supervisor
