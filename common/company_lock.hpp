// The company lock: an empty file A-<code>.LOK on the data drive whose
// existence keeps a second workstation away from a company in use, and
// beneath it the holder's flock (lock_holder.hpp), which every process that
// changes or reads a company whole takes, on every installation. Two
// processes therefore never have one company at once, and a lock file whose
// holder has gone can be told from a live one.
#pragma once

#include <functional>
#include <string>

#include "session.hpp"
#include "ui.hpp"

namespace arbill {

enum class LockResult {
  kHeld,        // this run holds the company
  kBackToMenu,  // the company is locked and the operator went back
  kFailed,      // the company could not be had; the message has been shown
};

// The lock file is made only on a shared-data installation under DOS 3.00
// or later; the holder's flock is taken whatever the installation.
bool lock_conditions_hold(const Session& session);

std::string lock_file_name(char drive, const std::string& company_code);

// Who keeps a company once it is claimed: this process until it releases
// it (the command-line tools), or the session, across the hand-offs
// between programs, until a program releases it or the session ends.
enum class Keeper { kThisProcess, kSession };

enum class Claim {
  kHeld,
  kInUse,         // a live process holds the company
  kEndedSession,  // the lock file is there, but the session that made it has ended
  kFailed,        // the drive or the lock could not be used: error holds the DOS error
};

// Takes the company without waiting: the holder's flock, then, with
// make_lock_file, the lock file, made only when it is not there.
Claim claim_company(char drive, const std::string& company_code, bool make_lock_file, Keeper keeper,
                    int& error);

// Removes a lock file whose session has ended; false when a live process
// holds the company meanwhile.
bool clear_ended_lock(char drive, const std::string& company_code);

// A lock to take at a screen: the lock file's DOS name and what the locked
// screen says of it.
struct LockToTake {
  std::string name;  // "C:A-ACME01.LOK", "D:G-ACME01.LOK"
  std::string code;
  std::string title_word;  // names the edition's data on the locked screen
  bool make_lock_file = true;
  Keeper keeper = Keeper::kSession;
  // Another package's lock (the general-accounting company the transfer
  // writes to): a lock file of it found without the holder's file that a
  // stopped session of this system leaves is that package's own, in use,
  // and is never offered to be cleared.
  bool foreign = false;
  std::function<void()> show_heading;         // draws the caller's heading
  std::function<void(int error)> show_error;  // why the lock could not be had
};

// Takes the lock; when it is held elsewhere shows the locked screen (after
// show_heading has drawn the caller's heading) until the operator tries
// again successfully or goes back, and, for a lock whose session has
// ended, lets the operator clear it with "GO". Without lock files a
// company in use is refused with a message.
LockResult take_lock(Ui& ui, const LockToTake& lock);

// take_lock for the company the session signs into.
LockResult take_company_lock(Ui& ui, char drive, const std::string& company_code,
                             const std::string& title_word, bool make_lock_file,
                             const std::function<void()>& show_heading);

// Lets go of a lock this process or its session holds: the lock file
// first, then the flock. A lock held by nobody here is left as it is,
// lock file and all; every error is ignored.
void release_lock(const std::string& lock_name);
void release_company_lock(char drive, const std::string& company_code);

// "HH:MM:SS" of a directory entry as the locked screen shows it: "12:05am".
std::string lock_time_text(const std::string& hh_mm_ss);

}  // namespace arbill
