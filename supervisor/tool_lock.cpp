#include "tool_lock.hpp"

#include <cstdio>

#include "company_lock.hpp"
#include "dos_files.hpp"
#include "installation.hpp"

namespace arbill::supervisor {

namespace {

std::string drive_problem(int error) {
  switch (error) {
    case dos::kDiskFull:
      return "the disk is full";
    case dos::kWriteProtected:
      return "the directory is write-protected";
    case dos::kNotReady:
      return "the drive is not ready";
    default:
      return "error " + std::to_string(error);
  }
}

}  // namespace

ToolLock::~ToolLock() {
  if (held_) release_company_lock(drive_, code_);
}

bool ToolLock::take(const std::string& directory) {
  int error = dos::kOk;
  Claim claim = claim_company(drive_, code_, true, Keeper::kThisProcess, error);
  held_ = claim == Claim::kHeld;
  const char* word = word_;
  const char* code = code_.c_str();
  const char* nothing = nothing_done_;
  if (claim == Claim::kInUse)
    std::fprintf(stderr, "arbill %s: company %s is in use (a session or a tool holds it); %s\n",
                 word, code, nothing);
  else if (claim == Claim::kEndedSession)
    std::fprintf(stderr,
                 "arbill %s: company %s is locked by a session that has ended (A-%s.LOK in "
                 "%s); clear it with GO at the locked screen, or remove the file; %s\n",
                 word, code, code, directory.c_str(), nothing);
  else if (claim == Claim::kFailed)
    std::fprintf(stderr, "arbill %s: the lock of company %s cannot be made: %s; %s\n", word, code,
                 drive_problem(error).c_str(), nothing);
  return held_;
}

void mount_lock_drive() {
  Installation installation = dos::installation();
  DriveSpec drive = installation.drives.front();
  drive.letter = kLockDrive;
  drive.readonly = false;
  installation.drives.push_back(drive);
  dos::use_installation(installation);
}

}  // namespace arbill::supervisor
