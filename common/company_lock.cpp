#include "company_lock.hpp"

#include <cstdio>

#include "disk_check.hpp"
#include "dos_files.hpp"

namespace arbill {

namespace {

constexpr double kLockingOsVersion = 3.00;
constexpr int kSharedDataInstallation = 1;
constexpr int kScreenColumn = 18;

void show_locked_screen(Ui& ui, const std::string& code, const std::string& title_word,
                        const std::string& date, const std::string& time,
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

LockResult take_company_lock(Ui& ui, char drive, const std::string& code,
                             const std::string& title_word,
                             const std::function<void()>& show_heading) {
  return take_lock_file(ui, lock_file_name(drive, code), code, title_word, show_heading,
                        [&ui, drive](int error) { show_data_disk_error(ui, drive, error); });
}

LockResult take_lock_file(Ui& ui, const std::string& name, const std::string& code,
                          const std::string& title_word, const std::function<void()>& show_heading,
                          const std::function<void(int error)>& show_error) {
  for (;;) {
    int error = dos::create_new(name);
    if (error == dos::kOk) return LockResult::kHeld;
    if (error != dos::kFileExists) {
      // Without this the loop below would look for a file that was never there.
      show_error(error);
      return LockResult::kFailed;
    }
    dos::FindEntry entry;
    if (dos::find(0, name, entry) != dos::kOk) continue;  // unlocked meanwhile: try again
    for (bool asking = true; asking;) {
      show_locked_screen(ui, code, title_word, entry.date_text, lock_time_text(entry.time_text),
                         show_heading);
      FieldResult answer = ui.field(field::kText, 1);
      if (answer.exit == exit_code::kEmpty)
        asking = false;
      else if (answer.exit == exit_code::kAction1)
        return LockResult::kBackToMenu;
    }
  }
}

void release_company_lock(char drive, const std::string& code) {
  dos::remove(lock_file_name(drive, code));
}

}  // namespace arbill
