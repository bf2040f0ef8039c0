// The company lock: an empty file A-<code>.LOK on the data drive whose
// existence keeps a second workstation away from a company in use.
#pragma once

#include <functional>
#include <string>

#include "session.hpp"
#include "ui.hpp"

namespace arbill {

enum class LockResult {
  kHeld,        // this run created the lock file
  kBackToMenu,  // the company is locked and the operator went back
  kFailed,      // the lock file could not be made; the message has been shown
};

// The lock is used only on a shared-data installation under DOS 3.00 or later.
bool lock_conditions_hold(const Session& session);

std::string lock_file_name(char drive, const std::string& company_code);

// Creates the lock file; when it exists already shows the locked screen
// (after show_heading has drawn the caller's heading) until the operator
// tries again successfully or goes back. title_word names the edition's data.
LockResult take_company_lock(Ui& ui, char drive, const std::string& company_code,
                             const std::string& title_word,
                             const std::function<void()>& show_heading);

// The same for the lock file of another package's company (the general-
// accounting company the transfer writes to), named in full; show_error
// tells the operator why the file could not be made (a DOS error).
LockResult take_lock_file(Ui& ui, const std::string& lock_name, const std::string& company_code,
                          const std::string& title_word, const std::function<void()>& show_heading,
                          const std::function<void(int error)>& show_error);

// Deletes the lock file; every error is ignored.
void release_company_lock(char drive, const std::string& company_code);

// "HH:MM:SS" of a directory entry as the locked screen shows it: "12:05am".
std::string lock_time_text(const std::string& hh_mm_ss);

}  // namespace arbill
