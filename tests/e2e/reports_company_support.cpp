/*
 * Sets up drives for the company scenarios, records what a drive holds when the queue runner
 * starts, and reads files and message positions back for comparison. The watch must be installed
 * before the run: its script appends to a listings file that is parsed afterwards, both sides
 * sharing the file name and the start mark.
 */
#include "reports_company_support.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

namespace arbill::e2e {

namespace fs = std::filesystem;

namespace {
constexpr const char* kListingsFile = "queue-runner-starts.txt";
constexpr const char* kStartMark = "--- start";
}  // namespace

// A directory that already exists is no error, so a drive the installation already has may be
// passed too.
void make_drive(const TestInstallation& installation, char drive) {
  fs::create_directories(installation.drive_dir(drive));
}

void watch_queue_runner_starts(const TestInstallation& installation, char drive) {
  std::string listings = installation.path(kListingsFile);
  // Appending keeps the listings of earlier starts, and exec puts the real program in the shell's
  // place, so its exit status reaches the caller.
  std::string script =
      "#!/bin/sh\n"
      "echo '" +
      std::string(kStartMark) + "' >> \"" + listings +
      "\"\n"
      "ls \"" +
      installation.drive_dir(drive) + "\" >> \"" + listings +
      "\"\n"
      "exec \"" +
      bin_dir() + "/02QRN\"\n";
  installation.write_text("disks/a/02QRN.EXE", script);
  ::chmod(installation.path("disks/a/02QRN.EXE").c_str(), 0755);
}

std::vector<std::vector<std::string>> queue_runner_listings(const TestInstallation& installation) {
  std::vector<std::vector<std::string>> starts;
  std::istringstream in(installation.read_text(kListingsFile));
  for (std::string line; std::getline(in, line);) {
    // The mark opens a listing even when no names follow, so an empty drive still counts as a
    // start.
    if (line == kStartMark)
      starts.emplace_back();
    else if (!starts.empty())
      starts.back().push_back(line);
  }
  return starts;
}

std::vector<std::string> files_on(const TestInstallation& installation, char drive) {
  std::vector<std::string> names;
  // Directories are left out, so one put in a test file's way does not count as a company file.
  for (const auto& entry : fs::directory_iterator(installation.drive_dir(drive)))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string sign_in_to(char drive, const std::string& code) {
  return sign_in_keys(code, "", "01/31/86", "02/03/86", std::string(1, drive));
}

int message_column(const Snap& snap) {
  size_t start = snap.row(24).find_first_not_of(' ');
  return start == std::string::npos ? -1 : static_cast<int>(start) - 1;
}

int expected_message_column(const std::string& message) {
  // " Error: " + message + " ", centred as the message line centres it.
  double length = 8.0 + static_cast<double>(message.size()) + 1.0;
  // With 19 characters the length is 28 and the column 27; a trailing blank makes it 29, and 26.5
  // is floored to 26.
  return static_cast<int>(std::floor((80 - length) / 2 + 0.5 + 0.5));
}

// Leaves from just past the snap returned, so repeated calls walk through the errors; without a
// match it ends at the number of snaps.
const Snap* next_message(const RunResult& run, size_t& from) {
  for (; from < run.snaps.size(); ++from)
    if (run.snaps[from].row(24).find("Error: ") != std::string::npos) return &run.snaps[from++];
  return nullptr;
}

}  // namespace arbill::e2e
