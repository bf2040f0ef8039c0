/*
 * Builds the files a scenario starts from, the key strings that drive it, and the readers that
 * judge the outcome. The writers put company files and small shell scripts into a
 * TestInstallation's drive folders, and the scripts take the place of real programs during a run.
 * Afterwards SessionImage follows addresses inside the saved session bytes, while the snap helpers
 * pick screens out of a RunResult. The snap pointers they return point into that RunResult, so it
 * must outlive them.
 */
#include "company_fixture.hpp"

#include <sys/stat.h>

#include <cmath>
#include <filesystem>

#include "config/company_config.hpp"
#include "config/config_text.hpp"
#include "dos_files.hpp"
#include "files/status_file.hpp"
#include "session_layout.hpp"

namespace arbill::e2e {

namespace {

constexpr char kSeparator = 20;
constexpr const char* kNoPasswordMarker = "KEMPLO";

std::string lower(char letter) { return std::string(1, static_cast<char>(std::tolower(letter))); }

std::string drive_file(char drive, const std::string& name) {
  return "disks/" + lower(drive) + "/" + name;
}

void make_executable(const TestInstallation& installation, const std::string& relative) {
  ::chmod(installation.path(relative).c_str(), 0755);
}

}  // namespace

std::string menu_conf(const std::string& extra_lines) {
  return "program_drive = A\n"
         "drive A = disks/a kind=1\n"
         "drive C = disks/c kind=2\n" +
         extra_lines;
}

// Call this after the files are in place: the capacity is fixed from what the folder holds now, so
// a file written later uses up the free units. Subfolders and their contents are not counted.
void leave_free_units_on_c(const TestInstallation& installation, int free_units,
                           const std::string& extra_lines) {
  uint64_t units = 0;
  for (const auto& entry : std::filesystem::directory_iterator(installation.drive_dir('C')))
    if (entry.is_regular_file()) units += (entry.file_size() + 1023) / 1024;
  uint64_t capacity = (units + static_cast<uint64_t>(free_units)) * 1024;
  installation.write_text("arbill.conf",
                          "program_drive = A\n"
                          "drive A = disks/a kind=1\n"
                          "drive C = disks/c kind=2 capacity=" +
                              std::to_string(capacity) + "\n" + extra_lines);
}

std::vector<uint8_t> directory_image(const std::vector<std::pair<int, int>>& entries) {
  std::vector<uint8_t> bytes = {0xFD, 0x05, 0x06, 0x00, 0x00};
  // Four bytes for each entry, two words of two bytes. The four entries of write_company give 16,
  // stored low byte first as 10 00 in hex.
  int length = static_cast<int>(entries.size()) * 4;
  bytes.push_back(static_cast<uint8_t>(length & 0xFF));
  bytes.push_back(static_cast<uint8_t>(length >> 8));
  for (auto [key, record] : entries)
    for (int word : {key, record}) {
      // Low byte first: key 1100 is 044C in hex and goes out as 4C 04.
      bytes.push_back(static_cast<uint8_t>(word & 0xFF));
      bytes.push_back(static_cast<uint8_t>((word >> 8) & 0xFF));
    }
  return bytes;
}

// The .CNF text is 27 lines ended by CR LF: the name line, four empty ones, 19 numbers and three
// zeros. With line_without_separators the first line is the bare name, and both password settings
// are ignored.
void write_company(const TestInstallation& installation, char drive,
                   const CompanyFixture& company) {
  std::string password =
      company.no_password ? kNoPasswordMarker : scramble_password(company.password);
  std::string line = company.line_without_separators
                         ? company.name
                         : company.name + kSeparator + password + kSeparator + "        ";
  std::vector<std::string> lines = {line, "", "", "", ""};
  for (int n = 0; n < 19; ++n) {
    double value = n == 5 ? company.receivables_account : 0;
    if (n == 14) value = 12;
    lines.push_back(number_item(value));
  }
  for (int d = 0; d < 3; ++d) lines.push_back(number_item(0));
  std::string text;
  for (const auto& item : lines) text += item + "\r\n";
  installation.write_text(drive_file(drive, "A-" + company.code + ".CNF"), text);
  // The directory is the same for every fixture; changing receivables_account does not change its
  // keys.
  installation.write_bytes(drive_file(drive, "A-" + company.code + ".X"),
                           directory_image({{0, 0}, {1100, 1}, {1200, 2}, {501, 1}}));
}

void write_posted_status(const TestInstallation& installation, char drive,
                         const std::string& code) {
  CompanyStatus status = new_company_status();
  // Accounts 1100 and 1200 at positions 1 and 2, customer 501 at 3.
  status.bounds = {1, 3, 3, 3, 3, 4, 4};
  status.set_item(status_item::kJournalState, journal_state::kPosted);
  installation.write_text(drive_file(drive, "A-" + code + ".S"), dos::crlf_text(status_lines(status)));
}

std::string sign_in_keys(const std::string& code, const std::string& password,
                         const std::string& as_of, const std::string& today,
                         const std::string& drive) {
  // The keys after the 4 are typed blind, so their order must match the order of the sign-in
  // fields. A given drive is reached by stepping back one field before the code is typed.
  std::string keys = "4{ENTER}";
  if (!drive.empty()) keys += "{BS}" + drive + "{ENTER}";
  keys += code + "{ENTER}" + password + "{ENTER}" + as_of + "{ENTER}" + today + "{ENTER}";
  return keys;
}

std::string queue_keys(const std::vector<std::string>& commands) {
  std::string keys;
  for (const auto& command : commands) {
    keys += command + "{ENTER}";
    if (command == "41" || command == "51") keys += "GO{ENTER}";
  }
  return keys;
}

// The script ends in exec, so the queue runner takes over the same process. Shell lines that call
// exit themselves would keep that hand-over from happening.
void install_stand_in(const TestInstallation& installation, char drive, const std::string& file,
                      const std::string& shell_lines, char qrn_drive) {
  std::string relative = drive_file(drive, file);
  installation.write_text(relative, "#!/bin/sh\n" + shell_lines + "\nexec \"" +
                                        installation.drive_dir(qrn_drive) + "/02QRN.EXE\"\n");
  // The mode can be changed only once the file exists, so this follows the write.
  make_executable(installation, relative);
}

void install_broken_program(const TestInstallation& installation, char drive,
                            const std::string& file) {
  installation.write_text(drive_file(drive, file), "not a program\n");
}

void install_outside_program(const TestInstallation& installation, char drive,
                             const std::string& file) {
  std::string relative = drive_file(drive, file);
  installation.write_text(relative,
                          "#!/bin/sh\necho \"$0\" > \"$ARBILL_HOME/outside-ran\"\nexit 0\n");
  make_executable(installation, relative);
}

std::string copy_session_to(const std::string& name) {
  std::string target = "\"$ARBILL_HOME/" + name + "\"";
  return "[ -e " + target + " ] || cp \"$ARBILL_SESSION\" " + target;
}

std::string SessionImage::text(int address, int length) const {
  std::string result;
  for (int i = 0; i < length; ++i) result.push_back(static_cast<char>(byte(address + i)));
  return result;
}

int SessionImage::header() const { return word(layout::kFarPointer); }
// Two steps: the header holds the directory's address, and the byte at that address is the count.
int SessionImage::record_count() const { return byte(word(header() + layout::header::kDirectory)); }
int SessionImage::record_address(int record) const {
  // Record addresses are words stored downwards from the directory: record 1 lies 2 bytes below
  // it, record 3 lies 6 below.
  return word(word(header() + layout::header::kDirectory) - 2 * record);
}

SessionImage session_after_run(const TestInstallation& installation) {
  return SessionImage(installation.session_bytes());
}

SessionImage session_copy(const TestInstallation& installation, const std::string& name) {
  return SessionImage(installation.read_bytes(name));
}

// Text of 13 characters starts at column 33 (40 - 6.5, rounded down), text of 12 at column 34.
// More than 80 characters would make the column negative, which the cast turns into a huge length.
std::string centred(const std::string& text) {
  // centre - length/2 - 0.5, rounded half up
  int column = static_cast<int>(std::floor(40 - text.size() / 2.0));
  std::string row = std::string(static_cast<size_t>(column), ' ') + text;
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

std::string message_of(const Snap& snap) {
  const std::string& row = snap.row(24);
  size_t start = row.find_first_not_of(' ');
  return start == std::string::npos ? "" : row.substr(start);
}

std::vector<const Snap*> snaps_taken(const RunResult& run) {
  std::vector<const Snap*> snaps;
  // Written as i + 1 < size because size() - 1 would wrap round on a run without snaps.
  for (size_t i = 0; i + 1 < run.snaps.size(); ++i)
    if (run.snaps[i].handoff().empty()) snaps.push_back(&run.snaps[i]);
  return snaps;
}

bool showed_message(const RunResult& run, const std::string& message) {
  for (const Snap& snap : run.snaps)
    if (message_of(snap) == "Error: " + message) return true;
  return false;
}

const Snap* handoff_snap(const RunResult& run, const std::string& program, int occurrence) {
  // The count goes down only on a snap that names the program, since && stops before it otherwise.
  // With occurrence 1 the first match lowers it to 0 and the second is returned; too few matches
  // give nullptr.
  for (const auto& snap : run.snaps)
    if (snap.handoff() == program && occurrence-- == 0) return &snap;
  return nullptr;
}

std::string all_snaps(const RunResult& run) {
  std::string text;
  for (const auto& snap : run.snaps) text += snap.text() + "===\n";
  return text + run.errors;
}

}  // namespace arbill::e2e
