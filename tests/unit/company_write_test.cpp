#include "commit/company_write.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "commit/commit_record.hpp"
#include "commit/disk_identity.hpp"
#include "commit/work_files.hpp"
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

// The hidden files a write leaves while it is not done; the drive's
// identity stays for good.
std::vector<std::string> hidden_files(const TempDrives& drives, char drive) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(drives.path(drive, ""))) {
    std::string name = entry.path().filename();
    if (name[0] == '.' && name != commit::kDiskIdName) names.push_back(name);
  }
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
  write.write_at("C:A-ACME01.J", 8, bytes("89ab"));
  write.remove("C:A-ACME01.OLD");
  write.rename("C:A-ACME01.CNF", "C:A-ACME02.CNF");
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
  // Each drive of the write now knows its disk, and the two are told apart.
  std::optional<std::string> c = commit::read_disk_id(drives.path('C', ""));
  std::optional<std::string> d = commit::read_disk_id(drives.path('D', ""));
  ASSERT_TRUE(c && d);
  EXPECT_NE(*c, *d);
}

TEST(CompanyWrite, RefusedWritesChangeNothing) {
  TempDrives drives(kDrives);
  drives.write('C', "A-ACME01.S", "status");
  drives.write('C', "A-ACME02.S", "a stranger's");
  fs::create_directory(drives.path('C', "A-ACME01.J"));
  struct Case {
    const char* what;
    std::function<void(CompanyWrite&)> gather;
    int error;
  } cases[] = {
      {"a file named twice",
       [](CompanyWrite& w) {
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
         w.replace("C:A-ACME01.S", bytes("new"));
         w.replace("C:A-ACME01.J", bytes("journal"));
       },
       dos::kNotAPlainFile},
      {"a write-protected drive among others",
       [](CompanyWrite& w) {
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
         w.create("C:A-ACME02.CNF", bytes("new"));
         w.create("C:A-ACME02.S", bytes("mine"));
       },
       dos::kFileExists},
      {"a directory where a file is to be made",
       [](CompanyWrite& w) { w.create("C:A-ACME01.J", bytes("journal")); }, dos::kNotAPlainFile},
  };
  for (const auto& c : cases) {
    CompanyWrite write;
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
  record.drives = {"/data/c drive", "/data/d%"};
  record.disks = {"0123456789abcdef0123456789abcdef", ""};
  commit::Operation replace;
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
  EXPECT_EQ(parsed->disks, record.disks);
  EXPECT_EQ(parsed->self, 1);
  ASSERT_EQ(parsed->operations.size(), 3u);
  EXPECT_EQ(parsed->operations[1].offset, 300000u);
  EXPECT_EQ(parsed->operations[2].to, "A-ACME02.CNF");
  std::string changed = text;
  changed[text.find("300000")] = '4';
  EXPECT_FALSE(commit::parse_record(changed));
  EXPECT_FALSE(commit::parse_record(text.substr(0, text.size() - 5)));

  // What a recovery must not be led into: a name out of its drive's
  // directory, another drive whose disk is not named.
  auto resealed = [](commit::CommitRecord copy) { return commit::encode_record(copy); };
  commit::CommitRecord outside = record;
  outside.operations[0].name = "../elsewhere/A-ACME01.S";
  EXPECT_FALSE(commit::parse_record(resealed(outside)));
  outside.operations[0].name = "/etc/passwd";
  EXPECT_FALSE(commit::parse_record(resealed(outside)));
  commit::CommitRecord unnamed = record;
  unnamed.disks = {"", ""};
  EXPECT_FALSE(commit::parse_record(resealed(unnamed)));
  // A record of version 1 is read when it names one drive.
  commit::CommitRecord one_drive = record;
  one_drive.self = 0;
  one_drive.drives = {"/data/c"};
  one_drive.disks = {""};
  one_drive.operations = {replace};
  std::string version_1 = resealed(one_drive);
  version_1.replace(version_1.find("ARBILL-WRITE 2"), 14, "ARBILL-WRITE 1");
  version_1.replace(version_1.find(" -\n"), 3, "\n");
  version_1 = version_1.substr(0, version_1.find("SUM "));
  char sum[32];
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : version_1) hash = (hash ^ c) * 1099511628211ull;
  std::snprintf(sum, sizeof sum, "SUM %016llx\n", static_cast<unsigned long long>(hash));
  std::optional<commit::CommitRecord> old = commit::parse_record(version_1 + sum);
  ASSERT_TRUE(old) << version_1;
  EXPECT_EQ(old->drives, one_drive.drives);
}

// What an interrupted write can leave, and what the next process to reach
// the drive makes of it.
class CutOffWrite : public ::testing::Test {
 protected:
  CutOffWrite() : drives(kDrives) {
    for (char drive : {'C', 'D'})
      commit::ensure_disk_id(dir(drive), ".~disk-draft.0", disk[drive == 'D']);
    reset();
  }
  void reset() {
    drives.write('C', "A-ACME01.S", "old status");
    drives.write('C', "A-ACME01.J", "0123456789");
    drives.write('D', "G-ACME01.S", "old general");
  }
  std::string dir(char drive) { return drives.installation().drive(drive)->directory; }

  // A write of the status file and a patch of the journal on C, and the
  // general-accounting status on D; its contents files are there. The
  // first drive named decides.
  commit::CommitRecord prepare(bool two_drives, char deciding = 'C') {
    commit::CommitRecord record;
    record.id = "77-1-1";
    record.drives = {dir('C')};
    record.disks = {""};
    commit::Operation status;
    status.name = "A-ACME01.S";
    status.number = 1;
    commit::Operation journal;
    journal.kind = commit::OperationKind::kWriteAt;
    journal.name = "A-ACME01.J";
    journal.number = 2;
    journal.offset = 8;
    record.operations = {status, journal};
    drives.write('C', commit::contents_name(record.id, 1), "new status");
    drives.write('C', commit::contents_name(record.id, 2), "89ab");
    if (two_drives) {
      record.drives.push_back(dir('D'));
      record.disks = {disk[0], disk[1]};
      commit::Operation general;
      general.drive = 1;
      general.name = "G-ACME01.S";
      general.number = 3;
      record.operations.push_back(general);
      drives.write('D', commit::contents_name(record.id, 3), "new general");
      if (deciding == 'D') {
        std::swap(record.drives[0], record.drives[1]);
        std::swap(record.disks[0], record.disks[1]);
        for (auto& op : record.operations) op.drive = 1 - op.drive;
      }
    }
    return record;
  }
  // The copy of the record on the drive; k is the drive's place in it.
  void put_record(char drive, const commit::CommitRecord& record, const char* suffix) {
    commit::CommitRecord copy = record;
    copy.self = record.drives[0] == dir(drive) ? 0 : 1;
    drives.write(drive, std::string(".~") + record.id + "." + suffix, commit::encode_record(copy));
  }
  bool before() const {
    return drives.read('C', "A-ACME01.S") == "old status" &&
           drives.read('C', "A-ACME01.J") == "0123456789" &&
           drives.read('D', "G-ACME01.S") == "old general";
  }
  bool after(bool two_drives) const {
    return drives.read('C', "A-ACME01.S") == "new status" &&
           drives.read('C', "A-ACME01.J") == "0123456789ab" &&
           drives.read('D', "G-ACME01.S") == (two_drives ? "new general" : "old general");
  }
  bool clean() const { return hidden_files(drives, 'C').empty() && hidden_files(drives, 'D').empty(); }
  void remove_hidden() {
    for (char drive : {'C', 'D'})
      for (const auto& name : hidden_files(drives, drive)) fs::remove(drives.path(drive, name));
  }

  // Drive D taken away, in the ways a disk can be away.
  enum class Away { kFolderGone, kFolderEmpty, kAnotherDisk };
  void take_d_away(Away how) {
    fs::rename(dir('D'), dir('D') + ".away");
    if (how == Away::kFolderGone) return;
    fs::create_directory(dir('D'));
    if (how == Away::kAnotherDisk)
      drives.write('D', commit::kDiskIdName, "ARBILL-DISK 00000000000000000000000000000000\n");
  }
  void bring_d_back() {
    fs::remove_all(dir('D'));
    fs::rename(dir('D') + ".away", dir('D'));
  }

  TempDrives drives;
  std::string disk[2];  // the identities of C and D
};

TEST_F(CutOffWrite, AWriteNotDecidedIsDiscarded) {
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
    if (c.intent_on_c) put_record('C', record, "INT");
    if (c.intent_on_d) put_record('D', record, "INT");
    EXPECT_TRUE(recover_company_writes(dir(c.recovered_from)).usable()) << c.what;
    if (c.recovered_from == 'D') recover_company_writes(dir('C'));  // the contents on C
    EXPECT_TRUE(before()) << c.what;
    EXPECT_TRUE(clean()) << c.what;
    remove_hidden();
  }
}

TEST_F(CutOffWrite, ADecidedWriteIsFinishedFromWhereItStopped) {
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
    put_record('C', record, "CMT");
    if (c.two_drives) put_record('D', record, "INT");
    if (c.status_switched)
      fs::rename(drives.path('C', commit::contents_name(record.id, 1)),
                 drives.path('C', "A-ACME01.S"));
    Recovery::State state = recover_company_writes(dir(c.recovered_from)).state;
    EXPECT_EQ(state, Recovery::State::kClean) << c.what;
    EXPECT_TRUE(after(c.two_drives)) << c.what;
    EXPECT_TRUE(clean()) << c.what;
  }
}

// A two-drive write decided on D and not yet carried through on C. While D
// is away, or its folder is there without its disk, or another disk is in
// it, C cannot know whether the write was decided: it waits, naming D, and
// changes nothing; once D is back the write goes one way or the other.
TEST_F(CutOffWrite, AnAbsentOrStandInDecidingDriveIsNeverTakenAsUndecided) {
  struct Case {
    const char* what;
    Away away;
    bool decided;
  } cases[] = {
      {"decided, D's folder gone", Away::kFolderGone, true},
      {"decided, D's folder empty", Away::kFolderEmpty, true},
      {"decided, another disk in D", Away::kAnotherDisk, true},
      {"not decided, D's folder empty", Away::kFolderEmpty, false},
  };
  for (const auto& c : cases) {
    reset();
    commit::CommitRecord record = prepare(true, 'D');
    put_record('C', record, "INT");
    put_record('D', record, c.decided ? "CMT" : "INT");
    take_d_away(c.away);
    for (int attempt = 0; attempt < 2; ++attempt) {
      Recovery waiting = recover_company_writes(dir('C'));
      EXPECT_EQ(waiting.state, Recovery::State::kWaiting) << c.what;
      EXPECT_EQ(waiting.needed, dir('D')) << c.what;
    }
    EXPECT_EQ(drives.read('C', "A-ACME01.S"), "old status") << c.what;
    EXPECT_FALSE(hidden_files(drives, 'C').empty()) << c.what << ": C's part is kept";
    bring_d_back();
    EXPECT_TRUE(recover_company_writes(dir('C')).usable()) << c.what;
    if (!c.decided) recover_company_writes(dir('D'));
    EXPECT_TRUE(c.decided ? after(true) : before()) << c.what;
    EXPECT_TRUE(clean()) << c.what;
  }
}

// A decided write is carried through on the drives that are there, and its
// records stay until every drive it changes is the same disk again: were
// D's folder taken for done while its disk is out, the records would go
// and D's part would be lost.
TEST_F(CutOffWrite, ADecidedWriteWaitsForEveryDriveItChanges) {
  for (Away away : {Away::kFolderGone, Away::kFolderEmpty}) {
    reset();
    commit::CommitRecord record = prepare(true, 'C');
    put_record('C', record, "CMT");
    put_record('D', record, "INT");
    take_d_away(away);
    Recovery waiting = recover_company_writes(dir('C'));
    EXPECT_EQ(waiting.state, Recovery::State::kWaiting);
    EXPECT_EQ(waiting.needed, dir('D'));
    EXPECT_EQ(drives.read('C', "A-ACME01.S"), "new status") << "C's part is carried through";
    EXPECT_EQ(drives.read('C', "A-ACME01.J"), "0123456789ab");
    EXPECT_TRUE(fs::exists(drives.path('C', commit::commit_name(record.id))));
    bring_d_back();
    EXPECT_TRUE(recover_company_writes(dir('C')).usable());
    EXPECT_TRUE(after(true));
    EXPECT_TRUE(clean());
  }
}

// A step of carrying a decided write through that fails leaves the rest
// for a later recovery, and says which files it may have changed.
TEST_F(CutOffWrite, AFailedStepLeavesTheWriteForTheNextTry) {
  commit::CommitRecord record = prepare(false);
  put_record('C', record, "CMT");
  fs::remove(drives.path('C', "A-ACME01.J"));
  fs::create_directory(drives.path('C', "A-ACME01.J"));  // the patch cannot go in
  Recovery failed = recover_company_writes(dir('C'));
  EXPECT_EQ(failed.state, Recovery::State::kFailed);
  EXPECT_NE(failed.error, 0);
  EXPECT_NE(std::find(failed.changed.begin(), failed.changed.end(), drives.path('C', "A-ACME01.S")),
            failed.changed.end());
  EXPECT_FALSE(hidden_files(drives, 'C').empty());
  fs::remove(drives.path('C', "A-ACME01.J"));
  drives.write('C', "A-ACME01.J", "0123456789");
  EXPECT_TRUE(recover_company_writes(dir('C')).usable());
  EXPECT_TRUE(after(false));
  EXPECT_TRUE(clean());
}

// What is hidden but no write's: a stopped write test's scratch file and an
// older version's temporary file go; the drive's identity and other
// programs' hidden files (an office program's lock, an operator's own file
// named like a write's but without a write's id, in a folder an export
// writes to) stay. A decided record that cannot be read is left for a
// person, and the drive waits for one.
TEST_F(CutOffWrite, ScratchFilesGoAndOtherHiddenFilesStay) {
  drives.write('C', ".~A-ACME01.S", "an older program's temporary file");
  drives.write('C', ".~XYZZYX.ABC", "");
  drives.write('C', ".~lock.GL.CSV#", "a spreadsheet's lock");
  for (const char* own : {".~draft.1", ".~1a-2-3x.CMT", ".~1a-2.INT", ".~1a-2-.2"})
    drives.write('C', own, "someone's own");
  EXPECT_TRUE(recover_company_writes(dir('C')).usable());
  EXPECT_FALSE(fs::exists(drives.path('C', ".~A-ACME01.S")));
  EXPECT_FALSE(fs::exists(drives.path('C', ".~XYZZYX.ABC")));
  EXPECT_EQ(drives.read('C', ".~lock.GL.CSV#"), "a spreadsheet's lock");
  for (const char* own : {".~draft.1", ".~1a-2-3x.CMT", ".~1a-2.INT", ".~1a-2-.2"})
    EXPECT_EQ(drives.read('C', own), "someone's own") << own;
  EXPECT_EQ(commit::read_disk_id(dir('C')), disk[0]);

  commit::CommitRecord record = prepare(false);
  std::string text = commit::encode_record(record);
  drives.write('C', commit::commit_name(record.id), text.substr(0, text.size() - 3));
  EXPECT_EQ(recover_company_writes(dir('C')).state, Recovery::State::kDamaged);
  EXPECT_TRUE(before()) << "nothing is done on a record that cannot be read";
  EXPECT_TRUE(fs::exists(drives.path('C', commit::commit_name(record.id))));
}

// Work files noted by a command still at work stay; those of a command
// that was stopped go with their note.
TEST_F(CutOffWrite, WorkFilesGoOnlyWithTheirCommand) {
  const std::vector<std::string> names = {"C:A-ACME01.LT", "C:ARACME01.J"};
  {
    WorkFiles work;
    ASSERT_EQ(work.note(names), dos::kOk);
    drives.write('C', "A-ACME01.LT", "work");
    EXPECT_TRUE(recover_company_writes(dir('C')).usable());
    EXPECT_EQ(drives.read('C', "A-ACME01.LT"), "work") << "its command is at work";
    fs::remove(drives.path('C', "A-ACME01.LT"));
    work.done();
  }
  EXPECT_TRUE(clean());

  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    WorkFiles work;
    if (work.note(names) != dos::kOk) ::_exit(1);
    drives.write('C', "A-ACME01.LT", "work");
    drives.write('C', "ARACME01.J", "work");
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_FALSE(clean());
  EXPECT_TRUE(recover_company_writes(dir('C')).usable());
  EXPECT_FALSE(fs::exists(drives.path('C', "A-ACME01.LT")));
  EXPECT_FALSE(fs::exists(drives.path('C', "ARACME01.J")));
  EXPECT_TRUE(clean());
}

// The file services look after a drive the first time a process reaches it.
TEST_F(CutOffWrite, TheFirstReadOfADriveFinishesADecidedWrite) {
  commit::CommitRecord record = prepare(false);
  put_record('C', record, "CMT");
  dos::use_installation(drives.installation());  // a process that has not reached C yet
  std::vector<uint8_t> status;
  ASSERT_EQ(dos::read_bytes("C:A-ACME01.S", status), dos::kOk);
  EXPECT_EQ(std::string(status.begin(), status.end()), "new status");
  EXPECT_TRUE(clean());
}

// While its write cannot be finished, nothing of drive C is read or
// written, and the drive to bring back is named; once it is back the drive
// is used again.
TEST_F(CutOffWrite, ADriveWithAnUnfinishedWriteIsRefusedUntilItIsSettled) {
  commit::CommitRecord record = prepare(true, 'D');
  put_record('C', record, "INT");
  put_record('D', record, "CMT");
  take_d_away(Away::kFolderEmpty);
  dos::use_installation(drives.installation());
  std::vector<uint8_t> bytes;
  EXPECT_EQ(dos::read_bytes("C:A-ACME01.S", bytes), dos::kUnfinishedWrite);
  EXPECT_EQ(dos::write_bytes("C:A-ACME01.S", {'x'}), dos::kUnfinishedWrite);
  dos::RandomFile journal;
  EXPECT_EQ(journal.open("C:A-ACME01.J", 1), dos::kUnfinishedWrite);
  std::optional<Recovery> unfinished = dos::unfinished_write('C');
  ASSERT_TRUE(unfinished);
  EXPECT_EQ(unfinished->needed, dir('D'));
  ASSERT_TRUE(dos::last_unfinished_write());
  EXPECT_EQ(dos::last_unfinished_write()->directory, dir('C'));
  EXPECT_EQ(drives.read('C', "A-ACME01.S"), "old status");

  bring_d_back();
  EXPECT_FALSE(dos::unfinished_write('C'));
  ASSERT_EQ(dos::read_bytes("C:A-ACME01.S", bytes), dos::kOk);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new status");
  EXPECT_TRUE(after(true));
}

// A drive that may not be written is only looked at: it is read while no
// decided write waits there, and refused while one does.
TEST_F(CutOffWrite, AWriteProtectedDriveIsReadOnlyWhenNothingDecidedWaitsThere) {
  drives.write('R', "A-ACME01.S", "old status");
  commit::CommitRecord record;
  record.id = "78-1-1";
  record.drives = {drives.installation().drive('R')->directory};
  record.disks = {""};
  commit::Operation status;
  status.name = "A-ACME01.S";
  status.number = 1;
  record.operations = {status};
  drives.write('R', commit::contents_name(record.id, 1), "new status");
  std::string text = commit::encode_record(record);
  for (const char* suffix : {"INT", "CMT"}) {
    drives.write('R', std::string(".~78-1-1.") + suffix, text);
    dos::use_installation(drives.installation());
    std::vector<uint8_t> bytes;
    bool decided = std::string(suffix) == "CMT";
    EXPECT_EQ(dos::read_bytes("R:A-ACME01.S", bytes), decided ? dos::kUnfinishedWrite : dos::kOk)
        << suffix;
    std::optional<Recovery> unfinished = dos::unfinished_write('R');
    EXPECT_EQ(unfinished.has_value(), decided) << suffix;
    if (unfinished) {
      EXPECT_EQ(unfinished->error, dos::kWriteProtected);
    }
    EXPECT_EQ(drives.read('R', "A-ACME01.S"), "old status") << suffix << ": nothing is changed";
    fs::remove(drives.path('R', std::string(".~78-1-1.") + suffix));
  }
}

// A write found cut off after this process read the files it changes (the
// leftovers of a process stopped meanwhile): a commit worked out from the
// old contents is refused until they are read again.
TEST_F(CutOffWrite, ACommitIsRefusedWhenARecoveryChangedWhatWasRead) {
  dos::use_installation(drives.installation());
  std::vector<uint8_t> bytes;
  ASSERT_EQ(dos::read_bytes("C:A-ACME01.S", bytes), dos::kOk);
  commit::CommitRecord record = prepare(false);
  put_record('C', record, "CMT");
  CompanyWrite stale;
  stale.replace("C:A-ACME01.S", {'o', 'l', 'd', '+'});
  stale.replace("C:A-ACME01.CNF", {'c'});
  EXPECT_EQ(stale.commit(), dos::kChangedMeanwhile);
  EXPECT_TRUE(after(false)) << "the write found was finished";
  EXPECT_FALSE(fs::exists(drives.path('C', "A-ACME01.CNF")));
  ASSERT_EQ(dos::read_bytes("C:A-ACME01.S", bytes), dos::kOk);
  EXPECT_EQ(stale.commit(), dos::kOk) << "read again";
}

}  // namespace
}  // namespace arbill
