// The ways out of edit accounts: END and FLUSH both keep what was entered
// and hand back to the queue runner; FLUSH also clears the queue.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "edit_support.hpp"
#include "session_layout.hpp"

namespace arbill::e2e {
namespace {

using namespace layout;

// A queue runner that copies the session block each time it starts, then
// runs the real one: the last copy is the session 72 handed back.
void copy_session_at_queue_runner_starts(const TestInstallation& installation) {
  installation.write_text("disks/a/02QRN.EXE",
                          "#!/bin/sh\ncp \"$ARBILL_SESSION\" \"$ARBILL_HOME/qrn.seg\"\nexec \"" +
                              bin_dir() + "/02QRN\"\n");
  ::chmod(installation.path("disks/a/02QRN.EXE").c_str(), 0755);
}

TEST(EditEndFlush, BothKeepTheEditsAndFlushAlsoClearsTheQueue) {
  struct {
    const char* key;
    int current_command;
  } cases[] = {{"{F1}", 72}, {"{F2}", 0}};
  for (const auto& c : cases) {
    TestInstallation installation(menu_conf());
    make_company(installation);
    copy_session_at_queue_runner_starts(installation);
    RunResult run = installation.run(edit_accounts_keys() + "2{ENTER}" +
                                         add_account_keys(1100, "Accounts Receivable") + "{F1}" +
                                         c.key + "{SNAP}",
                                     true);
    ASSERT_EQ(run.status, 3) << all_snaps(run);
    const Snap* back = handoff_snap(run, "02QRN", 1);
    ASSERT_NE(back, nullptr) << all_snaps(run);
    EXPECT_EQ(back->row(4), centred(" Edit Accounts Menu ")) << c.key;
    EXPECT_EQ(run.last().at(21, 6, 20), "Command Queue: Empty") << c.key;
    SessionImage session = session_copy(installation, "qrn.seg");
    ASSERT_TRUE(session.valid());
    EXPECT_EQ(session.ses(ses::kCurrentCommand + 1), c.current_command) << c.key;
    for (int byte = ses::kQueue; byte <= 105; ++byte)
      EXPECT_EQ(session.ses(byte), 0) << c.key << " byte " << byte;
    // The directory went back into record 4 as well as into the image.
    int record = session.record_address(4);
    EXPECT_EQ(session.word(record + 4), 1100) << c.key;
    EXPECT_EQ(dump_section(company_dump(installation), "A-ACME01.X").at(4),
              "  list 0 G/L accounts: positions 1-1, keys 1100")
        << c.key;
  }
}

}  // namespace
}  // namespace arbill::e2e
