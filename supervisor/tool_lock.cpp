/*
 * Takes a company's lock for the length of a tool's run and gives it back when the ToolLock is
 * destroyed. take picks one of two ways by the kind of company and records the outcome in held_,
 * which alone decides whether the destructor releases anything. Lock files are reached through the
 * file layer's drive letters, so the drive must be mounted before take is called.
 */
#include "tool_lock.hpp"

#include <cstdio>

#include "company_lock.hpp"
#include "dos_files.hpp"
#include "files/ga_files.hpp"

namespace arbill::supervisor {

ToolLock::~ToolLock() {
  // A refused take leaves held_ false, which keeps this from removing a lock that belongs to
  // someone else.
  if (!held_) return;
  if (company_ == LockedCompany::kReceivables)
    release_company_lock(drive_, code_);
  else
    dos::remove(ga_file_name(drive_, code_, GaFileKind::kLock));
}

bool ToolLock::take(const std::string& directory) {
  // Meant for one call per object: held_ keeps only the latest result.
  held_ = company_ == LockedCompany::kReceivables ? take_receivables(directory)
                                                  : take_general_accounting(directory);
  return held_;
}

bool ToolLock::take_receivables(const std::string& directory) {
  int error = dos::kOk;
  // Only kHeld counts as success; error is used for kFailed alone. A lock left by an ended session
  // is reported, not cleared: for ACME01 the message names A-ACME01.LOK.
  Claim claim = claim_company(drive_, code_, true, Keeper::kThisProcess, error);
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
  return claim == Claim::kHeld;
}

bool ToolLock::take_general_accounting(const std::string& directory) {
  std::string name = ga_file_name(drive_, code_, GaFileKind::kLock);
  // An existing file is a refusal whoever made it; no ended holder is told apart here, so the
  // message leaves that judgement to the user.
  int error = dos::create_new(name);
  if (error == dos::kFileExists)
    std::fprintf(stderr,
                 "arbill %s: G/A company %s is locked (%s in %s: a transfer or the G/A package "
                 "holds it; remove the file once you are sure neither runs); %s\n",
                 word_, code_.c_str(), dos::base_name(name).c_str(), directory.c_str(),
                 nothing_done_);
  else if (error != dos::kOk)
    std::fprintf(stderr, "arbill %s: the lock of G/A company %s cannot be made: %s; %s\n", word_,
                 code_.c_str(), drive_problem(error).c_str(), nothing_done_);
  return error == dos::kOk;
}

std::string drive_problem(int error) {
  switch (error) {
    case dos::kDiskFull:
      return "the disk is full";
    case dos::kWriteProtected:
      return "the directory is write-protected";
    case dos::kNotReady:
      return "the drive is not ready";
    default:
      // Codes without wording of their own still give a text, by number.
      return file_error(error);
  }
}

std::string file_error(int error) {
  std::string text = "error " + std::to_string(error);
  // The name comes from the file layer's record of its last such failure, not from error, so build
  // the text before further file calls.
  if (error == dos::kNotAPlainFile)
    text += ": " + dos::last_not_plain_file() + " is not a plain file";
  return text;
}

}  // namespace arbill::supervisor
