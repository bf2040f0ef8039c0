/*
 * Exercises a write over several files and drives that must take effect wholly or not at all. A
 * CompanyWrite gathers changes, and its commit either applies them together or returns a dos error
 * and leaves the files alone. The recovery tests build by hand what an interrupted commit leaves
 * behind: hidden contents files named from the record id and operation number, and copies of the
 * record whose suffix, INT or CMT, tells an undecided write from a decided one.
 * recover_company_writes must then discard the first sort and finish the second. Names that begin
 * with a dot are working files, so the tests look for them to see whether the drives were tidied.
 */
#include "commit/company_write.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "commit/commit_record.hpp"
#include "dos_files.hpp"
#include "temp_drives.hpp"

namespace arbill {
namespace {

using testing::TempDrives;
namespace fs = std::filesystem;

// A, C and D are plain fixed disks. B is small enough to fill, with 4096 bytes in four units of
// 1024; R refuses writes and N is not ready, so each gives its own error.
constexpr const char* kDrives =
    "drive A = a kind=2\n"
    "drive C = c kind=2\n"
    "drive D = d kind=2\n"
    "drive B = b kind=1 capacity=4096\n"
    "drive R = r kind=1 readonly\n"
    "drive N = n kind=1 notready\n";

std::vector<uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Looks only at the drive's own directory, where the working files lie beside the company's files.
// A leading dot in the name marks them.
std::vector<std::string> hidden_files(const TempDrives& drives, char drive) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(drives.path(drive, "")))
    if (entry.path().filename().string()[0] == '.') names.push_back(entry.path().filename());
  return names;
}

TEST(CompanyWrite, EveryKindOfChangeOnTwoDrivesGoesInTogether) {
  TempDrives drives(kDrives);
  drives.write('C', "A-ACME01.S", "old status");
  drives.write('C', "A-ACME01.J", "0123456789");
  drives.write('C', "A-ACME01.OLD", "gone");
  drives.write('C', "A-ACME01.CNF", "config");
  CompanyWrite write;
  write.replace("C:A-ACME01.S", bytes("new status"));
  // Offset 8 lies inside the ten-byte file: 8 and 9 are written over themselves and ab goes past
  // the end, which gives twelve bytes.
  write.write_at("C:A-ACME01.J", 8, bytes("89ab"));
  write.remove("C:A-ACME01.OLD");
  write.rename("C:A-ACME01.CNF", "C:A-ACME02.CNF");
  // No such file exists on D. Unlike create, replace does not care whether the file is there.
  write.replace("D:G-ACME01.J", bytes("general journal"));
  ASSERT_EQ(write.commit(), dos::kOk);
  EXPECT_EQ(drives.read('C', "A-ACME01.S"), "new status");
  EXPECT_EQ(drives.read('C', "A-ACME01.J"), "0123456789ab");
  EXPECT_FALSE(fs::exists(drives.path('C', "A-ACME01.OLD")));
  EXPECT_FALSE(fs::exists(drives.path('C', "A-ACME01.CNF")));
  EXPECT_EQ(drives.read('C', "A-ACME02.CNF"), "config");
  EXPECT_EQ(drives.read('D', "G-ACME01.J"), "general journal");
  EXPECT_TRUE(hidden_files(drives, 'C').empty());
  EXPECT_TRUE(hidden_files(drives, 'D').empty());
}

TEST(CompanyWrite, RefusedWritesChangeNothing) {
  TempDrives drives(kDrives);
  drives.write('C', "A-ACME01.S", "status");
  drives.write('C', "A-ACME02.S", "a stranger's");
  // A directory under a company file's name is something a commit can neither replace nor create
  // as a file.
  fs::create_directory(drives.path('C', "A-ACME01.J"));
  // Every case starts from the files set up above. They are not restored between cases, because a
  // refused commit has to leave them as they were; a case that fails to do so can upset those
  // after it.
  struct Case {
    const char* what;
    std::function<void(CompanyWrite&)> gather;
    int error;
  } cases[] = {
      {"a file named twice",
       [](CompanyWrite& w) {
         // Two changes of different kinds to one file are refused as well, since the name may
         // occur once in a write.
         w.replace("C:A-ACME01.S", bytes("1"));
         w.write_at("C:A-ACME01.S", 0, bytes("2"));
       },
       dos::kBadFileName},
      {"a rename onto a file that is there",
       [](CompanyWrite& w) { w.rename("C:A-ACME01.S", "C:A-ACME02.S"); }, dos::kAccessDenied},
      {"a rename of a file that is not", [](CompanyWrite& w) { w.rename("C:A-NONE.S", "C:A-X.S"); },
       dos::kFileNotFound},
      {"a rename to another drive", [](CompanyWrite& w) { w.rename("C:A-ACME01.S", "D:A-X.S"); },
       dos::kAccessDenied},
      {"a directory where a file goes",
       [](CompanyWrite& w) {
         // This change could go in by itself. It comes first so that the status file shows whether
         // anything was applied before the second change was refused.
         w.replace("C:A-ACME01.S", bytes("new"));
         w.replace("C:A-ACME01.J", bytes("journal"));
       },
       dos::kAccessDenied},
      {"a write-protected drive among others",
       [](CompanyWrite& w) {
         // The refusal comes from another drive, yet C must stay unchanged too.
         w.replace("C:A-ACME01.S", bytes("new"));
         w.replace("R:A-ACME01.S", bytes("new"));
       },
       dos::kWriteProtected},
      {"a drive not ready", [](CompanyWrite& w) { w.replace("N:A-ACME01.S", bytes("new")); },
       dos::kNotReady},
      {"a file to be made new that is there",
       [](CompanyWrite& w) { w.create("C:A-ACME02.S", bytes("mine")); }, dos::kFileExists},
      {"the same among files that are not there",
       [](CompanyWrite& w) {
         w.replace("C:A-ACME01.S", bytes("new"));
         // This file could be made, but the next one is already there. The check that A-ACME02.CNF
         // does not exist, at the end of the loop, is meant for this case.
         w.create("C:A-ACME02.CNF", bytes("new"));
         w.create("C:A-ACME02.S", bytes("mine"));
       },
       dos::kFileExists},
      {"a directory where a file is to be made",
       [](CompanyWrite& w) { w.create("C:A-ACME01.J", bytes("journal")); }, dos::kAccessDenied},
  };
  for (const auto& c : cases) {
    CompanyWrite write;
    // Gathering returns nothing; errors show up in the result of commit.
    c.gather(write);
    EXPECT_EQ(write.commit(), c.error) << c.what;
    EXPECT_EQ(drives.read('C', "A-ACME01.S"), "status") << c.what;
    EXPECT_EQ(drives.read('C', "A-ACME02.S"), "a stranger's") << c.what;
    EXPECT_TRUE(hidden_files(drives, 'C').empty()) << c.what;
    EXPECT_FALSE(fs::exists(drives.path('C', "A-ACME02.CNF"))) << c.what;
  }
}

// A file made new is looked for when the write is committed, not when it
// is gathered.
TEST(CompanyWrite, FilesMadeNewAreLookedForAtTheCommit) {
  TempDrives drives(kDrives);
  CompanyWrite one;
  one.create("C:A-ACME01.CNF", bytes("config"));
  CompanyWrite company;
  company.create("D:A-ACME01.S", bytes("status"));
  company.create("D:A-ACME01.CNF", bytes("config"));
  company.replace("C:A-ACME01.LOG", bytes("log"));

  // The file appears after create was called but before the commit, so the commit must find it.
  // Neither the other new file nor the replacement on C may then be made.
  drives.write('D', "A-ACME01.S", "made meanwhile");
  EXPECT_EQ(company.commit(), dos::kFileExists);
  EXPECT_EQ(drives.read('D', "A-ACME01.S"), "made meanwhile");
  EXPECT_FALSE(fs::exists(drives.path('D', "A-ACME01.CNF")));
  EXPECT_FALSE(fs::exists(drives.path('C', "A-ACME01.LOG")));

  fs::remove(drives.path('D', "A-ACME01.S"));
  // A refused commit keeps the gathered changes, so the same object can be committed again once
  // the obstacle is gone.
  EXPECT_EQ(company.commit(), dos::kOk) << "gone again: the same write goes in";
  EXPECT_EQ(drives.read('D', "A-ACME01.S"), "status");
  EXPECT_EQ(drives.read('D', "A-ACME01.CNF"), "config");
  EXPECT_EQ(drives.read('C', "A-ACME01.LOG"), "log");
  // The changes are kept after a successful commit too, and this time its own files stand in the
  // way.
  EXPECT_EQ(company.commit(), dos::kFileExists) << "the second time the files are there";

  EXPECT_EQ(one.commit(), dos::kOk) << "one file alone";
  EXPECT_EQ(drives.read('C', "A-ACME01.CNF"), "config");
  EXPECT_EQ(one.commit(), dos::kFileExists);
  EXPECT_TRUE(hidden_files(drives, 'C').empty());
  EXPECT_TRUE(hidden_files(drives, 'D').empty());
}

// Two processes making the same files at once: one makes all of them, the
// other is refused and adds nothing of its own.
TEST(CompanyWrite, OfTwoProcessesMakingTheSameFilesOneWins) {
  TempDrives drives(kDrives);
  const char* names[] = {"C:A-NEWCO1.P", "C:A-NEWCO1.S", "C:A-NEWCO1.CNF"};
  // Which process gets there first varies, so the race is run ten times.
  for (int round = 0; round < 10; ++round) {
    pid_t children[2];
    for (int k = 0; k < 2; ++k) {
      children[k] = ::fork();
      ASSERT_GE(children[k], 0);
      if (children[k] == 0) {
        // The child ends with _exit, which runs no destructors, so cleaning up the TempDrives it
        // inherited is left to the parent. The exit status carries the commit's result back.
        CompanyWrite write;
        // Each child writes its own digit, 0 or 1, into all three files, so the contents show who
        // made them.
        for (const char* name : names) write.create(name, bytes(std::to_string(k)));
        ::_exit(write.commit());
      }
    }
    int results[2];
    for (int k = 0; k < 2; ++k) {
      int status = 0;
      ::waitpid(children[k], &status, 0);
      // A child killed by a signal has no exit status to read.
      ASSERT_TRUE(WIFEXITED(status));
      results[k] = WEXITSTATUS(status);
    }
    // If neither child succeeded this picks 1, and the next expectation fails.
    int winner = results[0] == dos::kOk ? 0 : 1;
    EXPECT_EQ(results[winner], dos::kOk) << "round " << round;
    EXPECT_EQ(results[1 - winner], dos::kFileExists) << "round " << round;
    for (const char* name : names) {
      // All three files must hold the winner's digit; a mixture would mean that both writes had
      // gone in partly.
      EXPECT_EQ(drives.read('C', dos::base_name(name)), std::to_string(winner)) << name;
      // The next round needs the names free again, or both children would be refused.
      fs::remove(drives.path('C', dos::base_name(name)));
    }
    EXPECT_TRUE(hidden_files(drives, 'C').empty());
  }
}

// Drive B holds four units. A file is charged for what it holds once the
// write is done, never for the copy beside it.
TEST(CompanyWrite, CapacityChargesTheFilesAsTheyWillBe) {
  TempDrives drives(kDrives);
  drives.write('B', "A-ACME01.J", std::string(3000, 'j'));  // three units
  drives.write('B', "A-ACME01.S", std::string(500, 's'));   // the fourth
  CompanyWrite same_size;
  // 3072 bytes are exactly three units and 1000 bytes still one, so the drive stays at four of
  // four. If the new copies were charged beside the old files, eight units would be needed.
  same_size.replace("B:A-ACME01.J", bytes(std::string(3072, 'k')));
  same_size.replace("B:A-ACME01.S", bytes(std::string(1000, 't')));
  EXPECT_EQ(same_size.commit(), dos::kOk) << "a rewrite in place needs no spare unit";
  EXPECT_EQ(drives.read('B', "A-ACME01.J"), std::string(3072, 'k'));

  CompanyWrite growing;
  // Four bytes more make 3076, which takes a fourth unit. With the one unit of the status file
  // that is five, one more than the drive has.
  growing.write_at("B:A-ACME01.J", 3072, bytes("more"));
  EXPECT_EQ(growing.commit(), dos::kDiskFull);
  CompanyWrite creating;
  // The contents are empty, yet a new file needs a free unit all the same.
  creating.replace("B:A-ACME01.CI", {});
  EXPECT_EQ(creating.commit(), dos::kDiskFull) << "no free unit: no file is made";
  EXPECT_EQ(drives.read('B', "A-ACME01.J"), std::string(3072, 'k'));
  EXPECT_FALSE(fs::exists(drives.path('B', "A-ACME01.CI")));
  EXPECT_TRUE(hidden_files(drives, 'B').empty());

  // What one file gives up another may take in the same write.
  CompanyWrite trading;
  // Removing the status file gives up one unit and the longer journal takes it, so the drive ends
  // up full with none free.
  trading.remove("B:A-ACME01.S");
  trading.write_at("B:A-ACME01.J", 3072, bytes("more"));
  EXPECT_EQ(trading.commit(), dos::kOk);
  EXPECT_EQ(dos::free_space('B').free_units, 0);
}

TEST(CommitRecord, RoundTripAndDamage) {
  commit::CommitRecord record;
  record.id = "1a-2-3";
  record.self = 1;
  // A blank and a percent sign in the paths must come through the encoding unharmed.
  record.drives = {"/data/c drive", "/data/d%"};
  commit::Operation replace;
  // The kind and the drive are left at their defaults: a replacement on the first drive of the
  // list.
  replace.name = "A-ACME01.S";
  replace.number = 1;
  commit::Operation write_at;
  write_at.kind = commit::OperationKind::kWriteAt;
  write_at.drive = 1;
  write_at.name = "G-ACME01.J";
  write_at.number = 2;
  write_at.offset = 300000;
  commit::Operation rename;
  rename.kind = commit::OperationKind::kRename;
  rename.name = "A-ACME01.CNF";
  rename.to = "A-ACME02.CNF";
  record.operations = {replace, write_at, rename};
  std::string text = commit::encode_record(record);
  std::optional<commit::CommitRecord> parsed = commit::parse_record(text);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->drives, record.drives);
  EXPECT_EQ(parsed->self, 1);
  ASSERT_EQ(parsed->operations.size(), 3u);
  EXPECT_EQ(parsed->operations[1].offset, 300000u);
  EXPECT_EQ(parsed->operations[2].to, "A-ACME02.CNF");
  std::string changed = text;
  // 300000 becomes 400000, still a well-formed number. The parser can therefore refuse the text
  // only if it checks the contents as a whole and not just the syntax.
  changed[text.find("300000")] = '4';
  EXPECT_FALSE(commit::parse_record(changed));
  // A record cut off at its end, as an unfinished write could leave it, must not parse either.
  EXPECT_FALSE(commit::parse_record(text.substr(0, text.size() - 5)));
}

// What an interrupted write can leave, and what the next process to reach
// the drive makes of it.
class Recovery : public ::testing::Test {
 protected:
  // The constructor sets up the old files for each test, and the tests that loop over cases call
  // reset again before each one.
  Recovery() : drives(kDrives) { reset(); }
  void reset() {
    drives.write('C', "A-ACME01.S", "old status");
    drives.write('C', "A-ACME01.J", "0123456789");
    drives.write('D', "G-ACME01.S", "old general");
  }
  // Recovery takes a drive's directory, not its letter, and a record lists its drives by the same
  // paths.
  std::string dir(char drive) { return drives.installation().drive(drive)->directory; }

  // A write of the status file and a patch of the journal on C, and the
  // general-accounting status on D; its contents files are there.
  commit::CommitRecord prepare(bool two_drives) {
    commit::CommitRecord record;
    record.id = "77-1-1";
    // Operations refer to drives by their place in this list. The first one, C, is the deciding
    // drive, whose record settles the fate of the whole write.
    record.drives = {dir('C')};
    commit::Operation status;
    status.name = "A-ACME01.S";
    status.number = 1;
    commit::Operation journal;
    journal.kind = commit::OperationKind::kWriteAt;
    journal.name = "A-ACME01.J";
    journal.number = 2;
    // As above, the patch at offset 8 turns 0123456789 into 0123456789ab.
    journal.offset = 8;
    record.operations = {status, journal};
    // Contents files are found by record id and operation number, so these numbers must match
    // those in the operations. No record is written here; each test adds the ones its case needs.
    drives.write('C', commit::contents_name(record.id, 1), "new status");
    drives.write('C', commit::contents_name(record.id, 2), "89ab");
    if (two_drives) {
      record.drives.push_back(dir('D'));
      commit::Operation general;
      // Index 1 is valid because D was put on the drive list just before.
      general.drive = 1;
      general.name = "G-ACME01.S";
      general.number = 3;
      record.operations.push_back(general);
      drives.write('D', commit::contents_name(record.id, 3), "new general");
    }
    return record;
  }
  // Each drive gets its own copy of the record, alike except for self, the index of the drive it
  // lies on. With the id 77-1-1 and the suffix INT the name is .~77-1-1.INT.
  void put_record(char drive, const commit::CommitRecord& record, int self, const char* suffix) {
    commit::CommitRecord copy = record;
    copy.self = self;
    drives.write(drive, std::string(".~") + record.id + "." + suffix, commit::encode_record(copy));
  }
  bool before() const {
    return drives.read('C', "A-ACME01.S") == "old status" &&
           drives.read('C', "A-ACME01.J") == "0123456789" &&
           drives.read('D', "G-ACME01.S") == "old general";
  }
  // The file on D changes only when the write covers both drives; otherwise it must still hold the
  // old text.
  bool after(bool two_drives) const {
    return drives.read('C', "A-ACME01.S") == "new status" &&
           drives.read('C', "A-ACME01.J") == "0123456789ab" &&
           drives.read('D', "G-ACME01.S") == (two_drives ? "new general" : "old general");
  }
  bool clean() const { return hidden_files(drives, 'C').empty() && hidden_files(drives, 'D').empty(); }

  TempDrives drives;
};

TEST_F(Recovery, AWriteNotDecidedIsDiscarded) {
  struct Case {
    const char* what;
    bool two_drives;
    bool intent_on_c, intent_on_d;
    char recovered_from;
  } cases[] = {
      {"contents only", false, false, false, 'C'},
      {"the record written, not renamed", false, true, false, 'C'},
      {"two drives, from the deciding one", true, true, true, 'C'},
      {"two drives, from the other one", true, true, true, 'D'},
      {"two drives, the deciding record not yet written", true, false, true, 'D'},
  };
  for (const auto& c : cases) {
    reset();
    commit::CommitRecord record = prepare(c.two_drives);
    if (c.intent_on_c) put_record('C', record, 0, "INT");
    if (c.intent_on_d) put_record('D', record, 1, "INT");
    // No case has a CMT record, so the old files must survive whichever drive is reached first.
    recover_company_writes(dir(c.recovered_from));
    if (c.recovered_from == 'D') recover_company_writes(dir('C'));  // the contents on C
    EXPECT_TRUE(before()) << c.what;
    EXPECT_TRUE(clean()) << c.what;
    // Removes what a failed case left over, so that it cannot spoil the next one.
    for (char drive : {'C', 'D'})
      for (const auto& name : hidden_files(drives, drive)) fs::remove(drives.path(drive, name));
  }
}

TEST_F(Recovery, ADecidedWriteIsFinishedFromWhereItStopped) {
  struct Case {
    const char* what;
    bool two_drives;
    bool status_switched;  // the first operation was done already
    char recovered_from;
  } cases[] = {
      {"nothing switched yet", false, false, 'C'},
      {"the status switched, the journal not", false, true, 'C'},
      {"two drives, from the deciding one", true, false, 'C'},
      {"two drives, from the other one", true, true, 'D'},
  };
  for (const auto& c : cases) {
    reset();
    commit::CommitRecord record = prepare(c.two_drives);
    // The CMT record on C alone decides the write. D still holds INT, so a recovery that starts
    // from D has to consult C before it may finish anything.
    put_record('C', record, 0, "CMT");
    if (c.two_drives) put_record('D', record, 1, "INT");
    // Moving the first contents file over the status file is the state after one switch. Recovery
    // must accept that this contents file is gone and go on with the journal.
    if (c.status_switched)
      fs::rename(drives.path('C', commit::contents_name(record.id, 1)),
                 drives.path('C', "A-ACME01.S"));
    // One call has to finish and tidy both drives, even when it starts from D.
    recover_company_writes(dir(c.recovered_from));
    EXPECT_TRUE(after(c.two_drives)) << c.what;
    EXPECT_TRUE(clean()) << c.what;
  }
}

TEST_F(Recovery, LeftoversOfNoWriteGoAndADamagedDecidedRecordStays) {
  // The name begins like a working file but belongs to no record, so it is cleared away.
  drives.write('C', ".~A-ACME01.S", "an older program's temporary file");
  recover_company_writes(dir('C'));
  EXPECT_TRUE(clean());
  commit::CommitRecord record = prepare(false);
  std::string text = commit::encode_record(record);
  // The name says the write was decided, but the text lacks its last three characters. Deleting
  // the file would lose the only sign of that decision, so it has to stay.
  drives.write('C', commit::commit_name(record.id), text.substr(0, text.size() - 3));
  recover_company_writes(dir('C'));
  EXPECT_TRUE(before()) << "nothing is done on a record that cannot be read";
  EXPECT_TRUE(fs::exists(drives.path('C', commit::commit_name(record.id))));
}

// The file services look after a drive the first time a process reaches it.
TEST_F(Recovery, TheFirstReadOfADriveFinishesADecidedWrite) {
  commit::CommitRecord record = prepare(false);
  put_record('C', record, 0, "CMT");
  dos::use_installation(drives.installation());  // a process that has not reached C yet
  std::vector<uint8_t> status;
  // Recovery is not called here. The read must finish the write before it returns any bytes, or it
  // would deliver the old status.
  ASSERT_EQ(dos::read_bytes("C:A-ACME01.S", status), dos::kOk);
  EXPECT_EQ(std::string(status.begin(), status.end()), "new status");
  EXPECT_TRUE(clean());
}

}  // namespace
}  // namespace arbill
