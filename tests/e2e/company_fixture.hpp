// Company files, stand-in command programs and session reading for the
// scenarios of the menu and the queue runner.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "harness.hpp"

namespace arbill::e2e {

// Program drive A a diskette that is always in, company data on the fixed
// disk C: the first start then picks C as the data drive.
std::string menu_conf(const std::string& extra_lines = "");
// Rewrites arbill.conf as menu_conf(extra_lines) does, but with drive C (a
// fixed disk) holding what its files take now, in allocation units of 1024
// bytes, and free_units more units.
void leave_free_units_on_c(const TestInstallation& installation, int free_units,
                           const std::string& extra_lines = "");

struct CompanyFixture {
  std::string code = "ACME01";
  std::string name = "Acme Supplies";
  std::string password = "SECRET";  // as typed at sign-in; stored scrambled
  bool no_password = false;         // store the no-password marker instead
  bool line_without_separators = false;
  double receivables_account = 1100;  // N(5); 0: configuration never specified
};

// Writes A-<code>.CNF and a directory image A-<code>.X on the drive.
void write_company(const TestInstallation& installation, char drive,
                   const CompanyFixture& company = CompanyFixture{});
// A status file A-<code>.S to go with write_company's directory: the ledger
// posted and nothing else due before end-of-period (command 41).
void write_posted_status(const TestInstallation& installation, char drive,
                         const std::string& code = "ACME01");
// The directory image: entries of (key, record number); bound 6 = count.
std::vector<uint8_t> directory_image(const std::vector<std::pair<int, int>>& entries);

// Keys from the command prompt through the sign-in fields and back to the
// prompt. An empty drive keeps the data drive shown.
std::string sign_in_keys(const std::string& code, const std::string& password,
                         const std::string& as_of = "01/31/86",
                         const std::string& today = "02/03/86", const std::string& drive = "");
// Keys typing each command at the prompt; 41 and 51 are confirmed with GO
// on their confirmation screen.
std::string queue_keys(const std::vector<std::string>& commands);

// A program file standing in for a command program: it runs the shell
// lines, then hands back to the queue runner found on qrn_drive, as a
// command program does when its command is done.
void install_stand_in(const TestInstallation& installation, char drive, const std::string& file,
                      const std::string& shell_lines = "", char qrn_drive = 'A');
// A program file that cannot be started.
void install_broken_program(const TestInstallation& installation, char drive,
                            const std::string& file);
// A program outside the system (master menu, exports) that only leaves a mark.
void install_outside_program(const TestInstallation& installation, char drive,
                             const std::string& file);
// Shell lines copying the session segment to the home under that name, the
// first time the stand-in runs.
std::string copy_session_to(const std::string& name);

// The session segment as a file left it.
class SessionImage {
 public:
  explicit SessionImage(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  bool valid() const { return bytes_.size() == 65536; }
  int byte(int address) const { return bytes_.at(static_cast<size_t>(address)); }
  int word(int address) const { return byte(address) | (byte(address + 1) << 8); }
  std::string text(int address, int length) const;
  int header() const;
  int record_count() const;
  int record_address(int record) const;
  int hdr(int offset) const { return byte(header() + offset); }
  int sys(int offset) const { return byte(record_address(1) + offset); }
  int ses(int offset) const { return byte(record_address(3) + offset); }
  int ses_word(int offset) const { return word(record_address(3) + offset); }
  std::string ses_text(int offset, int length) const {
    return text(record_address(3) + offset, length);
  }

 private:
  std::vector<uint8_t> bytes_;
};

SessionImage session_after_run(const TestInstallation& installation);
SessionImage session_copy(const TestInstallation& installation, const std::string& name);

// A screen row holding text centred on 80 columns, as a snap shows it.
std::string centred(const std::string& text);

// What the message line of a snap says, blanks around it removed.
std::string message_of(const Snap& snap);
// Whether a snap of the run showed the message on the message line
// ("Error: " and the message).
bool showed_message(const RunResult& run, const std::string& message);

// The snap whose hand-off line names the program, counting from 0.
const Snap* handoff_snap(const RunResult& run, const std::string& program, int occurrence = 0);
// The screens the keys' {SNAP}s took: not the hand-off snaps, nor the last
// one, which the run ends with when its keys are used up.
std::vector<const Snap*> snaps_taken(const RunResult& run);
// The snaps of a run joined, for failure messages.
std::string all_snaps(const RunResult& run);

}  // namespace arbill::e2e
