// A status file whose items are not whole numbers of their range: the
// command that reads it ends through the terminal-error path with error 57
// and writes nothing, where it once entered a batch over the journal's first
// records or marked the ledger posted without posting it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "company_fixture.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

std::map<std::string, std::vector<uint8_t>> company_bytes(const TestInstallation& installation) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& entry : std::filesystem::directory_iterator(installation.drive_dir('C')))
    if (entry.is_regular_file() && entry.path().extension() != ".LOK")
      files[entry.path().filename().string()] =
          installation.read_bytes("disks/c/" + entry.path().filename().string());
  return files;
}

// The status file with item n's line replaced.
void damage_item(const TestInstallation& installation, int item, const std::string& text) {
  std::string status = installation.read_text("disks/c/A-ACME01.S");
  size_t at = 0;
  for (int line = 0; line < item; ++line) at = status.find("\r\n", at) + 2;
  status.replace(at, status.find("\r\n", at) - at, text);
  installation.write_text("disks/c/A-ACME01.S", status);
}

TEST(DamagedStatus, ACommandEndsWithErrorFiftySevenAndWritesNothing) {
  struct Case {
    const char* command;
    int item;
  } commands[] = {
      {"31", status_item::kLastJournalRecord},  // posting walks the journal up to item 11
      {"31", status_item::kJournalState},
      {"11", status_item::kLastJournalRecord},  // a new batch starts after item 11
  };
  for (const auto& c : commands) {
    for (const char* value : {"nan", "inf", " 3.5", " 1e9", " 2147483648"}) {
      TestInstallation installation(posting_conf());
      write_system_config(installation, 0);
      PostingCompany company(installation);
      add_january_journal(company);
      company.write();
      damage_item(installation, c.item, value);
      auto before = company_bytes(installation);
      RunResult run = installation.run(run_queue_keys({c.command}) + "{SNAP}{ENTER}");
      std::string what = std::string(c.command) + " item " + std::to_string(c.item) + " " + value;
      ASSERT_FALSE(run.snaps.empty()) << what;
      bool reported = false;
      for (const Snap& snap : run.snaps)
        reported = reported || snap.row(19).find("Terminal error 57 at line ") == 0;
      EXPECT_TRUE(reported) << what << "\n" << all_snaps(run);
      EXPECT_EQ(company_bytes(installation), before) << what;
    }
  }
}

}  // namespace
}  // namespace arbill::e2e
