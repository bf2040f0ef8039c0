// The command prompt's rules for building the queue, and the queue as the
// menu writes it into the session record.
#include <gtest/gtest.h>

#include "company_fixture.hpp"
#include "posting_company.hpp"
#include "session_layout.hpp"

namespace arbill::e2e {
namespace {

using namespace layout;

// One typed command and what the prompt does with it: the message it gives
// ("" for none) and the queue display afterwards.
struct Step {
  // run_steps adds the closing Enter itself. A command that asks for confirmation carries the
  // inner keys here: "41{ENTER}GO" becomes 41, Enter, GO, Enter.
  std::string typed;
  std::string message;
  // Must stay within 58 characters: the padding in run_steps subtracts its size from 58 in
  // unsigned arithmetic.
  std::string queue;
};

// Types the steps one after another; a message is snapped while it shows,
// then dismissed; the screen is snapped after each step.
void run_steps(const std::vector<Step>& steps) {
  TestInstallation installation(menu_conf());
  std::string keys;
  for (const auto& step : steps) {
    keys += step.typed + "{ENTER}";
    // A refused step thus yields two snaps, the message and the screen after it, and an accepted
    // one only the second. The checking loop below has to advance its index by the same rule.
    if (!step.message.empty()) keys += "{SNAP}{ENTER}";
    keys += "{SNAP}";
  }
  RunResult run = installation.run(keys);
  ASSERT_EQ(run.status, 3) << run.errors;
  size_t snap = 0;
  for (const auto& step : steps) {
    ASSERT_LT(snap, run.snaps.size());
    if (!step.message.empty()) {
      EXPECT_EQ(message_of(run.snaps[snap]), "Error: " + step.message) << "typed " << step.typed;
      ++snap;
    }
    const Snap& after = run.snaps[snap++];
    // Column 21 follows the label "Command Queue: ", which starts at column 6, and 58 columns
    // reach the right frame. Padding to the full width makes leftovers of a longer list fail, as
    // when "72,41,11" is erased to "Empty".
    EXPECT_EQ(after.at(21, 21, 58), step.queue + std::string(58 - step.queue.size(), ' '))
        << "typed " << step.typed << "\n"
        << after.text();
    EXPECT_EQ(message_of(after), "") << "typed " << step.typed;
  }
}

// All steps share one run, so each refused command must also leave the queue as it was. The
// accepted options sit next to refused ones: 38.4 passes and 38.5 does not, and 73 takes 6 and 99
// but neither 7 nor 10.
TEST(MenuQueue, InvalidCommandsAreRefused) {
  run_steps({
      {"0", "Invalid Command", "Empty"},
      {".5", "Invalid Command", "Empty"},
      {"123", "Invalid Command", "Empty"},
      {"99", "Invalid Command", "Empty"},
      {"15", "Invalid Command", "Empty"},
      {"37.6", "Invalid Command", "Empty"},
      {"38.5", "Invalid Command", "Empty"},
      {"73.7", "Invalid Command", "Empty"},
      {"73.10", "Invalid Command", "Empty"},
      {"37.1", "", "37.1"},
      {"38.4", "", "37.1,38.4"},
      {"73.6", "", "37.1,38.4,73.6"},
      {"73.99", "", "37.1,38.4,73.6,73.99"},
  });
}

// The order matters, as each step starts from the queue the last one left. 71 and 74 are tried
// only after 41 has lifted the block set by 72; before that, the other message would be expected.
TEST(MenuQueue, LastCommandAndOnlyIntoAnEmptyQueue) {
  run_steps({
      {"72", "", "72"},
      {"11", "Command 72 Must Be Last in Queue", "72"},
      {"75", "Command 72 Must Be Last in Queue", "72"},
      {"41{ENTER}GO", "", "72,41"},  // clears the flag
      {"11", "", "72,41,11"},
      {"71", "Invalid Command-Queue Not Empty", "72,41,11"},
      {"74", "Invalid Command-Queue Not Empty", "72,41,11"},
      {"2", "", "Empty"},
      {"41{ENTER}GO", "", "41"},
      {"11", "", "41,11"},
      {"51{ENTER}GO", "", "41,11,51"},
      {"72", "", "41,11,51,72"},
      {"2", "", "Empty"},
      {"11", "", "11"},  // the erased queue took the flag with it
  });
}

TEST(MenuQueue, ThirteenCommandsFillTheQueue) {
  std::vector<Step> steps;
  std::string queue;
  for (const char* command :
       {"11", "12", "13", "14", "21", "22", "23", "31", "32", "33", "34", "35", "36"}) {
    // The std::string conversion is needed, since two plain character pointers cannot be added.
    queue += (queue.empty() ? "" : ",") + std::string(command);
    steps.push_back({command, "", queue});
  }
  // Both refused steps expect the unchanged list. 72 gets no exemption for being a closing
  // command: the full queue refuses it too.
  steps.push_back({"75", "Command Queue Full", queue});
  steps.push_back({"72", "Command Queue Full", queue});
  run_steps(steps);
}

TEST(MenuQueue, TheQueueGoesIntoTheSessionRecordWithItsOptions) {
  TestInstallation installation(menu_conf());
  write_company(installation, 'C');
  write_posted_status(installation, 'C');
  install_stand_in(installation, 'A', "02ENTRY.EXE", copy_session_to("entry.seg"));
  for (const char* program :
       {"02POSTS.EXE", "02REPTS.EXE", "02SCHED.EXE", "02CLOS.EXE", "02EDIT.EXE"})
    install_stand_in(installation, 'A', program);
  std::vector<std::string> commands = {"11", "37.1", "38.4", "73.99", "41", "51", "75", "72"};
  RunResult run = installation.run(sign_in_keys("ACME01", "SECRET") + "5.2{ENTER}" +
                                   queue_keys(commands) + run_and_answer_caution(commands));
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  SessionImage seen = session_copy(installation, "entry.seg");
  ASSERT_TRUE(seen.valid()) << all_snaps(run);
  EXPECT_EQ(run.last().at(21, 6, 20), "Command Queue: Empty") << "the whole queue ran";
  // The first entry is the current command by now; the rest moved down.
  int current[] = {1, 11, 0};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(seen.ses(ses::kCurrentCommand + i), current[i]);
  // Each entry is three bytes: menu number, command and option, with 0 for no option, so 37.1 is
  // stored as 2, 37, 1. Of the eight commands typed, seven still wait, and a zero entry ends the
  // list.
  int entries[][3] = {{2, 37, 1}, {2, 38, 4}, {3, 73, 99}, {2, 41, 0},
                      {2, 51, 0}, {3, 75, 0}, {3, 72, 0},  {0, 0, 0}};
  for (int e = 0; e < 8; ++e)
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(seen.ses(ses::kQueue + 3 * e + i), entries[e][i]) << "entry " << e << " byte " << i;
  // Menu 2 was chosen with 5.2 before queueing; commands from menus 1 and 3 do not change it.
  EXPECT_EQ(seen.ses(ses::kMenu), 2);
  EXPECT_EQ(seen.ses(ses::kQueueFlag), 0);
}

TEST(MenuQueue, ThirteenCommandsAndTheEndEntryFillTheQueueBytes) {
  TestInstallation installation(menu_conf());
  write_company(installation, 'C');
  install_stand_in(installation, 'A', "02POSTS.EXE", copy_session_to("posts.seg"));
  // The same command may be queued repeatedly. The 1 added after the thirteen runs the queue and
  // is no entry itself.
  std::vector<std::string> commands(13, "31");
  commands.push_back("1");
  RunResult run = installation.run(sign_in_keys("ACME01", "SECRET") + queue_keys(commands));
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  SessionImage seen = session_copy(installation, "posts.seg");
  ASSERT_TRUE(seen.valid());
  // With the first 31 taken out as the current command, twelve remain. The + 1 skips the menu
  // byte, so the end entry's command lies at offset 3 * 12 + 1 = 37.
  for (int e = 0; e < 12; ++e) EXPECT_EQ(seen.ses(ses::kQueue + 3 * e + 1), 31) << "entry " << e;
  EXPECT_EQ(seen.ses(ses::kQueue + 3 * 12 + 1), 0) << "the end entry";
}

TEST(MenuQueue, CreateCompanyRunsAtOnceWithoutCompanyChecks) {
  // Nothing is signed in and no company exists: 71 needs neither.
  TestInstallation installation(menu_conf("shared_data = 1\n"));
  install_stand_in(installation, 'A', "02REPTS.EXE", copy_session_to("repts.seg"));
  // No 1 is typed to run the queue: 71 alone must lead to the handoff.
  RunResult run = installation.run("71{ENTER}", true);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  ASSERT_NE(handoff_snap(run, "02REPTS"), nullptr) << all_snaps(run);
  SessionImage seen = session_copy(installation, "repts.seg");
  EXPECT_EQ(seen.ses(ses::kCurrentCommand), 3);
  EXPECT_EQ(seen.ses(ses::kCurrentCommand + 1), 71);
  // XXXXXX is the company code shown before sign-in, so no file named after that placeholder may
  // be left behind.
  EXPECT_FALSE(installation.exists("disks/c/A-XXXXXX.LOK"));
}

}  // namespace
}  // namespace arbill::e2e
