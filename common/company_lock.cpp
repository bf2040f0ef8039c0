#include "company_lock.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "disk_check.hpp"
#include "dos_files.hpp"
#include "lock_holder.hpp"

namespace arbill {

namespace {

constexpr double kLockingOsVersion = 3.00;
constexpr int kSharedDataInstallation = 1;
constexpr int kScreenColumn = 18;
constexpr int kEndedRow = 11;
constexpr int kClearRow = 18;
constexpr const char* kClearWord = "GO";
constexpr const char* kCompanyInUse = "Company in Use at Another Workstation";

// The companies this process holds itself.
std::vector<lock_holder::Kept>& held_here() {
  static std::vector<lock_holder::Kept> held;
  return held;
}

struct LockPlace {
  int error = dos::kOk;
  std::string name;         // the DOS name of the lock file
  std::string host_path;    // the lock file on the host
  std::string holder_path;  // the hidden file of the holder's flock
};

LockPlace place_of(const std::string& lock_name, bool writing) {
  LockPlace place;
  place.name = lock_name;
  dos::Resolved where = dos::resolve(place.name);
  place.error = where.error ? where.error : dos::check_drive(where, writing);
  place.host_path = where.host_path;
  place.holder_path = lock_holder::holder_file_for(where.host_path);
  return place;
}

bool host_file_there(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::lstat(path.c_str(), &info) == 0;
}

// Takes the lock without waiting: the holder's flock, then, with
// make_lock_file, the lock file, made only when it is not there. Another
// package's lock file is its file alone: one found without the holder's
// file that a stopped session of this system leaves beside it is that
// package's own, in use. other_package is set then.
Claim claim_lock(const std::string& lock_name, bool make_lock_file, Keeper keeper, bool foreign,
                 int& error, bool* other_package = nullptr) {
  error = dos::kOk;
  LockPlace place = place_of(lock_name, make_lock_file);
  if (place.error) {
    error = place.error;
    return Claim::kFailed;
  }
  bool holder_left = host_file_there(place.holder_path);
  int fd = -1, failure = 0;
  switch (lock_holder::take(place.holder_path, fd, failure)) {
    case lock_holder::Take::kBusy:
      return Claim::kInUse;
    case lock_holder::Take::kError:
      error = dos::host::error_from_errno(failure, place.holder_path);
      return Claim::kFailed;
    case lock_holder::Take::kHeld:
      break;
  }
  if (make_lock_file) {
    int made = dos::create_new(place.name);
    // A disk without a free unit takes no new file, not even an empty one.
    // The operator may still run the queue there (the full-disk caution
    // says so): the flock alone keeps every other workstation out, and only
    // the visible mark is missing.
    if (made == dos::kDiskFull && !foreign)
      make_lock_file = false;
    else if (made != dos::kOk) {
      if (made == dos::kFileExists && foreign) {
        // The holder's file stays as it was found: it is what tells a
        // stopped session's lock from the other package's.
        if (holder_left) {
          ::close(fd);
          return Claim::kEndedSession;
        }
        lock_holder::let_go(place.holder_path, fd);
        if (other_package) *other_package = true;
        return Claim::kInUse;
      }
      lock_holder::let_go(place.holder_path, fd);
      // Nobody alive holds the company, so the lock file was left behind.
      if (made == dos::kFileExists) return Claim::kEndedSession;
      error = made;
      return Claim::kFailed;
    }
  }
  lock_holder::Kept kept{fd, place.holder_path, make_lock_file ? place.host_path : ""};
  if (keeper == Keeper::kSession && lock_holder::agent_present()) {
    std::string why;
    if (!lock_holder::hand_over(kept, why)) {
      if (make_lock_file) dos::remove(place.name);
      lock_holder::let_go(place.holder_path, fd);
      error = dos::kAccessDenied;
      return Claim::kFailed;
    }
    ::close(fd);  // the supervisor's copy holds the flock now
    return Claim::kHeld;
  }
  held_here().push_back(kept);
  return Claim::kHeld;
}

// Removes a lock file whose session has ended; false when a live process
// holds it meanwhile.
bool clear_ended_lock(const std::string& lock_name) {
  LockPlace place = place_of(lock_name, true);
  if (place.error) return false;
  int fd = -1, failure = 0;
  if (lock_holder::take(place.holder_path, fd, failure) != lock_holder::Take::kHeld) return false;
  dos::remove(place.name);
  lock_holder::let_go(place.holder_path, fd);
  return true;
}

void show_locked_screen(Ui& ui, const std::string& code, const std::string& title_word,
                        const std::string& date, const std::string& time, bool session_ended,
                        const std::function<void()>& show_heading) {
  show_heading();
  ui.colour(Colour::kLabel);
  ui.lines_at(
      6, kScreenColumn,
      {title_word + " data for " + code + " cannot  be", "accessed at this time.  ", "",
       "The data  was  locked on  " + date + " at time ", time + ".", "", "",
       "If  you  are sure  that no other network user", "is  currently  using  the  " + title_word,
       "data  for  " + code + ",  consult  your  manual and",
       "follow the  procedures to unlock  the company", "data."});
  if (session_ended) {
    ui.print_at(kEndedRow, kScreenColumn, "The session that locked it has ended.");
    ui.print_at(kClearRow, kScreenColumn,
                "To clear the lock, type " + std::string(kClearWord) + " and press ");
    ui.colour(Colour::kInverse);
    ui.print(ui.settings().key_name);
    ui.colour(Colour::kLabel);
  }
  ui.print_at(20, kScreenColumn, "To try accessing the data again, press ");
  ui.colour(Colour::kInverse);
  ui.print(ui.settings().key_name);
  ui.colour(Colour::kLabel);
  ui.print(" ");
  ui.print_at(21, kScreenColumn, "Otherwise, press ");
  ui.colour(Colour::kInverse);
  ui.print(ui.key_label(1) + " ");
  ui.colour(Colour::kLabel);
}

enum class Answer { kTryAgain, kBack, kClear };

// The locked screen until the operator answers it; false when the lock file
// went meanwhile (the caller tries again at once).
bool ask_at_locked_screen(Ui& ui, const std::string& name, const std::string& code,
                          const std::string& title_word, bool session_ended,
                          const std::function<void()>& show_heading, Answer& answer) {
  dos::FindEntry entry;
  if (dos::find(0, name, entry) != dos::kOk) return false;
  for (;;) {
    show_locked_screen(ui, code, title_word, entry.date_text, lock_time_text(entry.time_text),
                       session_ended, show_heading);
    FieldResult typed = ui.field(field::kText, session_ended ? 2 : 1);
    if (typed.exit == exit_code::kEmpty) {
      answer = Answer::kTryAgain;
      return true;
    }
    if (typed.exit == exit_code::kAction1) {
      answer = Answer::kBack;
      return true;
    }
    // Only the word itself clears a lock; anything else leaves it.
    if (session_ended && typed.exit == exit_code::kEntered && typed.text == kClearWord) {
      answer = Answer::kClear;
      return true;
    }
  }
}

}  // namespace

bool lock_conditions_hold(const Session& session) {
  return session.os_version() >= kLockingOsVersion &&
         session.sys(layout::sys::kSharedData) == kSharedDataInstallation;
}

std::string lock_file_name(char drive, const std::string& company_code) {
  return std::string(1, drive) + ":A-" + company_code + ".LOK";
}

std::string lock_time_text(const std::string& hh_mm_ss) {
  int hours = 0, minutes = 0;
  std::sscanf(hh_mm_ss.c_str(), "%d:%d", &hours, &minutes);
  const char* half = hours < 12 ? "am" : "pm";
  int shown = hours % 12 == 0 ? 12 : hours % 12;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d%s", shown, minutes % 100, half);
  return text;
}

Claim claim_company(char drive, const std::string& code, bool make_lock_file, Keeper keeper,
                    int& error) {
  return claim_lock(lock_file_name(drive, code), make_lock_file, keeper, false, error);
}

bool clear_ended_lock(char drive, const std::string& code) {
  return clear_ended_lock(lock_file_name(drive, code));
}

LockResult take_lock(Ui& ui, const LockToTake& lock) {
  for (;;) {
    int error = dos::kOk;
    bool other_package = false;
    Claim claim = claim_lock(lock.name, lock.make_lock_file, lock.keeper, lock.foreign, error,
                             &other_package);
    if (claim == Claim::kHeld) return LockResult::kHeld;
    if (claim == Claim::kFailed) {
      lock.show_error(error);
      return LockResult::kFailed;
    }
    // Without lock files there is no locked screen: the flock alone refuses.
    if (claim == Claim::kInUse && !lock.make_lock_file) {
      ui.message(kCompanyInUse);
      return LockResult::kFailed;
    }
    bool ended = claim == Claim::kEndedSession;
    Answer answer = Answer::kTryAgain;
    if (!ask_at_locked_screen(ui, lock.name, lock.code, lock.title_word, ended, lock.show_heading,
                              answer)) {
      if (ended || other_package) continue;  // unlocked meanwhile: try again
      // A live holder without a lock file: a workstation that makes none.
      ui.message(kCompanyInUse);
      return LockResult::kFailed;
    }
    if (answer == Answer::kBack) return LockResult::kBackToMenu;
    if (answer == Answer::kClear) clear_ended_lock(lock.name);
  }
}

LockResult take_company_lock(Ui& ui, char drive, const std::string& code,
                             const std::string& title_word, bool make_lock_file,
                             const std::function<void()>& show_heading) {
  return take_lock(
      ui, {lock_file_name(drive, code), code, title_word, make_lock_file, Keeper::kSession, false,
           show_heading, [&ui, drive](int error) { show_data_disk_error(ui, drive, error); }});
}

void release_lock(const std::string& lock_name) {
  LockPlace place = place_of(lock_name, false);
  if (place.error && place.host_path.empty()) return;
  auto& held = held_here();
  auto mine = std::find_if(held.begin(), held.end(), [&](const lock_holder::Kept& kept) {
    return kept.holder_path == place.holder_path;
  });
  if (mine != held.end()) {
    if (!mine->lock_file_path.empty()) dos::remove(place.name);
    lock_holder::let_go(mine->holder_path, mine->fd);
    held.erase(mine);
    return;
  }
  // The supervisor removes the lock file it was told of, then lets go.
  if (lock_holder::agent_present()) lock_holder::give_back(place.holder_path);
}

void release_company_lock(char drive, const std::string& code) {
  release_lock(lock_file_name(drive, code));
}

}  // namespace arbill
