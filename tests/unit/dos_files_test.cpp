/*
 * Checks the DOS-style file layer against drives that are really host directories. Apart from the
 * pure date conversion, a test builds a TempDrives, calls the layer with names such as C:A-X.J and
 * compares the error number returned, 0 meaning success. Several tests also look at the host
 * directory directly, past the layer under test. The drives object is not handed to the calls,
 * which find its drives through shared state, so it has to be constructed before the first call
 * that names a drive.
 */
#include "dos_files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "commit/company_write.hpp"
#include "temp_drives.hpp"

namespace arbill {
namespace {

using testing::TempDrives;

// C has no line here, so the tests that use C take the default TempDrives instead. G has none
// either, which makes it the unknown drive of the first test. B's 4096 bytes make four units of
// 1024.
constexpr const char* kFlaggedDrives =
    "drive A = a kind=2\n"
    "drive B = b kind=1 capacity=4096\n"
    "drive D = d kind=1 readonly\n"
    "drive E = e kind=1 notready\n"
    "drive F = f kind=1\n";

// Each drive condition gives its DOS error number on every kind of access.
TEST(DosFiles, DriveFlagsGiveTheirErrors) {
  TempDrives drives(kFlaggedDrives);
  // Placed through the host directory, since the layer itself refuses to write on D.
  drives.write('D', "OLD.TXT", "x");
  std::filesystem::remove_all(drives.path('F', ""));  // F's directory is missing
  // The columns follow the order of the calls in the loop. Reading and finding on D give 53 rather
  // than 70: write protection does not stop a read, so the search goes ahead and NEW.TXT is simply
  // not there.
  struct Case {
    const char* name;
    int create, write_lines, remove, rename, open_read, find;
  } cases[] = {
      {"D:NEW.TXT", 70, 70, 70, 70, 53, 53},
      {"E:NEW.TXT", 71, 71, 71, 71, 71, 71},
      {"F:NEW.TXT", 76, 76, 76, 76, 76, 76},
      {"G:NEW.TXT", 76, 76, 76, 76, 76, 76},
  };
  for (const auto& c : cases) {
    // The first two characters, such as "D:", so that the remove and the rename aim at OLD.TXT.
    // That file exists on D, so its 70 comes from the protection and not from a missing file.
    std::string drive(c.name, 2);
    std::vector<std::string> lines;
    dos::FindEntry found;
    EXPECT_EQ(dos::create(c.name), c.create) << c.name;
    EXPECT_EQ(dos::write_lines(c.name, {"a"}), c.write_lines) << c.name;
    EXPECT_EQ(dos::remove(drive + "OLD.TXT"), c.remove) << c.name;
    EXPECT_EQ(dos::rename(drive + "OLD.TXT", drive + "NEWER.TXT"), c.rename) << c.name;
    EXPECT_EQ(dos::read_lines(c.name, lines), c.open_read) << c.name;
    EXPECT_EQ(dos::find(0, c.name, found), c.find) << c.name;
  }
  // A write-protected disk still reads.
  std::vector<std::string> lines;
  EXPECT_EQ(dos::read_lines("D:OLD.TXT", lines), 0);
  EXPECT_EQ(lines, std::vector<std::string>{"x"});
  dos::RandomFile file;
  // Opening for random access succeeds on the protected drive; the refusal comes with the first
  // write.
  EXPECT_EQ(file.open("D:OLD.TXT", 1), 0);
  uint8_t byte = 'y';
  EXPECT_EQ(file.write(1, &byte), 70);
}

TEST(DosFiles, CapacityFillsTheDisk) {
  TempDrives drives(kFlaggedDrives);  // B holds four 1024-byte units
  dos::RandomFile file;
  ASSERT_EQ(file.open("B:DATA.J", 1024), 0);
  std::vector<uint8_t> record(1024, 'r');
  // Record numbers start at 1. Four records of 1024 bytes use up exactly the 4096 bytes of B.
  for (int r = 1; r <= 4; ++r) ASSERT_EQ(file.write(r, record.data()), 0) << r;
  EXPECT_EQ(file.write(5, record.data()), dos::kDiskFull);
  EXPECT_EQ(file.records(), 4);  // the failed write left nothing behind
  EXPECT_EQ(file.write(2, record.data()), 0);  // rewriting in place needs no room
  EXPECT_EQ(dos::free_space('B').free_units, 0);
  // Even a file without any bytes is refused on a full disk, by create_new and by create alike.
  EXPECT_EQ(dos::create_new("B:LOCK.LOK"), dos::kDiskFull);
  EXPECT_EQ(dos::create("B:XYZ"), dos::kDiskFull);
  // A whole-file rewrite that does not fit leaves the old file as it was.
  file.close();
  // The line alone is longer than the whole drive, 5000 bytes against 4096, so the room held by
  // the old file could not make it fit.
  EXPECT_EQ(dos::write_lines("B:DATA.J", {std::string(5000, 'z')}), dos::kDiskFull);
  EXPECT_EQ(drives.read('B', "DATA.J").size(), 4096u);
}

TEST(DosFiles, CreateNewRefusesAnExistingFile) {
  TempDrives drives;
  drives.write('C', "A-ACME01.LOK", "keep");
  // The content is compared as well as the error, because a create that emptied the file before
  // refusing would lose what a lock file says.
  EXPECT_EQ(dos::create_new("C:A-ACME01.LOK"), dos::kFileExists);
  EXPECT_EQ(drives.read('C', "A-ACME01.LOK"), "keep");
  EXPECT_EQ(dos::create_new("C:A-ACME02.LOK"), 0);
  EXPECT_TRUE(std::filesystem::exists(drives.path('C', "A-ACME02.LOK")));
}

// A write test makes its scratch file hidden and removes it again: a file
// that only bears the test's name is someone's and is never touched, and a
// test of more bytes than the drive holds is refused.
TEST(DosFiles, WriteTestsTouchNoFileOfTheirName) {
  TempDrives drives(kFlaggedDrives);  // B holds four 1024-byte units
  drives.write('B', "XYZ", "someone's notes");
  EXPECT_EQ(dos::write_test("B:XYZ"), dos::kOk);
  // The notes in XYZ take one unit of B, which leaves three, or 3072 bytes; 2048 fit in that. The
  // 12800 bytes tried below are more than the drive could hold even when empty.
  EXPECT_EQ(dos::write_test("B:XYZZYX.ABC", 2048), dos::kOk);
  EXPECT_EQ(drives.read('B', "XYZ"), "someone's notes");
  EXPECT_EQ(dos::write_test("B:XYZZYX.ABC", 12800), dos::kDiskFull);
  EXPECT_EQ(dos::write_test("D:XYZ"), dos::kWriteProtected);
  EXPECT_EQ(dos::write_test("E:XYZ"), dos::kNotReady);
  std::vector<std::string> names;
  // Listed through the host, so that a scratch file left behind under whatever name would show up
  // beside XYZ.
  for (const auto& entry : std::filesystem::directory_iterator(drives.path('B', "")))
    names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"XYZ"});
}

TEST(DosFiles, FreeSpace) {
  TempDrives drives(kFlaggedDrives);
  // 65535 sectors per unit is the mark of a drive that cannot be asked. The drive may be given as
  // a letter or as a number counted from A = 1, so 26 is Z and 2 is B.
  EXPECT_EQ(dos::free_space('Z').sectors_per_unit, 65535);
  EXPECT_EQ(dos::free_space(26).sectors_per_unit, 65535);
  EXPECT_EQ(dos::free_space('E').sectors_per_unit, 65535);  // not ready
  dos::FreeSpace b = dos::free_space(2);
  EXPECT_EQ(b.sectors_per_unit * b.bytes_per_sector, 1024);
  EXPECT_EQ(b.free_units, 4);
  EXPECT_EQ(b.total_units, 4);
  // One byte takes a whole unit, so the free count goes from 4 to 3.
  drives.write('B', "ONE", "1");
  EXPECT_EQ(dos::free_space('B').free_units, 3);
  // A has no capacity set, so its exact count is not fixed and only a positive one can be
  // expected.
  EXPECT_GT(dos::free_space('A').free_units, 0);
}

TEST(DosFiles, FindGivesDirectoryDateAndTime) {
  TempDrives drives;
  drives.write('C', "A-ACME01.CNF", "x");
  struct tm stamp {};
  // struct tm counts years from 1900 and months from 0, so 86 and 2 are March 1986.
  stamp.tm_year = 86;
  stamp.tm_mon = 2;
  stamp.tm_mday = 5;
  stamp.tm_hour = 14;
  stamp.tm_min = 7;
  stamp.tm_sec = 37;  // odd seconds round down to the two-second step
  // Lets mktime work out whether daylight saving applies on that day; a fixed value could shift
  // the hour away from 14.
  stamp.tm_isdst = -1;
  time_t when = std::mktime(&stamp);
  struct utimbuf times = {when, when};
  ASSERT_EQ(::utime(drives.path('C', "A-ACME01.CNF").c_str(), &times), 0);
  dos::FindEntry found;
  ASSERT_EQ(dos::find(0, "C:A-ACME01.CNF", found), 0);
  EXPECT_EQ(found.name, "A-ACME01.CNF");
  EXPECT_EQ(found.time_text, "14:07:36");
  EXPECT_EQ(found.date_text, "03/05/86");
  // Mode 1 goes on with the search that mode 0 began, so the name given here may be empty.
  EXPECT_NE(dos::find(1, "", found), 0);  // nothing more
  EXPECT_EQ(dos::find(0, "C:A-NOPE.CNF", found), dos::kFileNotFound);
  // A directory whose name matches exactly is still reported as not found.
  std::filesystem::create_directory(drives.path('C', "A-DIR.CNF"));
  EXPECT_EQ(dos::find(0, "C:A-DIR.CNF", found), dos::kFileNotFound);
}

TEST(DosFiles, FindNextWalksAPattern) {
  TempDrives drives;
  for (const char* name : {"A-ONE.CNF", "A-TWO.CNF", "A-ONE.S"}) drives.write('C', name, "");
  dos::FindEntry found;
  std::vector<std::string> names;
  // Mode 0 starts the search and mode 1 continues it, until the first result other than 0. A-ONE.S
  // does not fit the pattern.
  for (int mode = 0; dos::find(mode, "C:A-*.CNF", found) == 0; mode = 1) names.push_back(found.name);
  // A host directory lists its entries in no fixed order, so the names are sorted before they are
  // compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A-ONE.CNF", "A-TWO.CNF"}));
}

TEST(DosFiles, DateTextsOfTheDosWords) {
  // The date word holds the years since 1980 from bit 9 up, the month in bits 5 to 8 and the day
  // in bits 0 to 4. The time word holds the hour from bit 11, the minute from bit 5 and the
  // seconds halved, so 18 reads back as 36.
  uint16_t date = static_cast<uint16_t>(((1986 - 1980) << 9) | (3 << 5) | 5);
  uint16_t time = static_cast<uint16_t>((14 << 11) | (7 << 5) | 18);
  EXPECT_EQ(dos::dos_date_text(date), "03/05/86");
  EXPECT_EQ(dos::dos_time_text(time), "14:07:36");
  // From 2000 on only the last two digits of the year are shown.
  EXPECT_EQ(dos::dos_date_text(static_cast<uint16_t>(((2026 - 1980) << 9) | (12 << 5) | 22)),
            "12/22/26");
}

TEST(DosFiles, NamesResolveThroughTheDriveTable) {
  TempDrives drives;
  EXPECT_EQ(dos::resolve("C:A-ACME01.CNF").host_path, drives.path('C', "A-ACME01.CNF"));
  // A lower-case drive letter and a backslash after the colon are both accepted, and lead to the
  // same place as the plain name.
  EXPECT_EQ(dos::resolve("a:\\02SYCNF.TXM").host_path, drives.path('A', "02SYCNF.TXM"));
  EXPECT_EQ(dos::resolve("C:..\\..\\etc\\passwd").error, dos::kBadFileName);
  EXPECT_EQ(dos::resolve("NODRIVE").error, dos::kBadFileName);
}

// A file of a drive is read and written only as a plain file of its own:
// a name that is a link of either kind, a directory or a pipe is refused by
// every access, naming the file, and what it leads to is never read,
// written, made or emptied. Removing the name takes the name alone.
TEST(DosFiles, ANameThatIsNoPlainFileIsRefusedByEveryAccess) {
  // Someone's file beside the drive's folder.
  const std::string kTheirs = "their own file\n";
  // Drive C's folder lies directly under home(), so one step up from it reaches theirs.txt.
  const std::string kTheirsFromC = "../theirs.txt";
  struct Name {
    const char* what;
    void (*make)(const std::string& name, const std::string& theirs);
  } names[] = {
      {"a symbolic link to a file",
       [](const std::string& name, const std::string& theirs) {
         std::filesystem::create_symlink(theirs, name);
       }},
      {"a symbolic link to no file",
       [](const std::string& name, const std::string& theirs) {
         // With the target gone the link leads nowhere. An access that followed it while creating
         // would make the file, which the loop below checks for.
         std::filesystem::remove(theirs);
         std::filesystem::create_symlink(theirs, name);
       }},
      {"a second name of a file",
       [](const std::string& name, const std::string& theirs) {
         // A hard link is a regular file by its type; only its link count of two tells it from a
         // plain file with one name.
         std::filesystem::create_hard_link(theirs, name);
       }},
      {"a directory", [](const std::string& name,
                         const std::string&) { std::filesystem::create_directory(name); }},
      {"a pipe", [](const std::string& name,
                    const std::string&) { ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0); }},
  };
  struct Access {
    const char* what;
    int (*run)();
  } accesses[] = {
      {"read_bytes",
       [] {
         std::vector<uint8_t> bytes;
         return dos::read_bytes("C:A-ACME01.J", bytes);
       }},
      {"RandomFile::open",
       [] {
         dos::RandomFile file;
         return file.open("C:A-ACME01.J", 10);
       }},
      {"RandomFile::open_existing",
       [] {
         dos::RandomFile file;
         return file.open_existing("C:A-ACME01.J", 10);
       }},
      {"AppendFile::open",
       [] {
         dos::AppendFile file;
         return file.open("C:A-ACME01.J");
       }},
      {"create", [] { return dos::create("C:A-ACME01.J"); }},
      {"size_of",
       [] {
         uint64_t size = 0;
         return dos::size_of("C:A-ACME01.J", size);
       }},
      {"rename", [] { return dos::rename("C:A-ACME01.J", "C:A-ACME02.J"); }},
      {"write_bytes",
       [] {
         return dos::write_bytes("C:A-ACME01.J", {'n', 'e', 'w'});
       }},
      {"a write at an offset with another file",
       [] {
         CompanyWrite write;
         // The .S file could be written without trouble. It is there to show that refusing the .J
         // file stops the whole commit: the loop checks that no A-ACME01.S appears.
         write.replace("C:A-ACME01.S", {'s'});
         write.write_at("C:A-ACME01.J", 4, {'n', 'e', 'w'});
         return write.commit();
       }},
      {"a file made new",
       [] {
         CompanyWrite write;
         write.create("C:A-ACME01.J", {'n', 'e', 'w'});
         return write.commit();
       }},
      {"an update",
       [] {
         CompanyWrite write;
         write.update("C:A-ACME01.J", [](const std::vector<uint8_t>*, std::vector<uint8_t>& out) {
           out = {'n', 'e', 'w'};
           return 0;
         });
         return write.commit();
       }},
      {"a rename in a company write",
       [] {
         CompanyWrite write;
         write.rename("C:A-ACME01.J", "C:A-ACME02.J");
         return write.commit();
       }},
  };
  for (const Name& name : names) {
    for (const Access& access : accesses) {
      SCOPED_TRACE(std::string(name.what) + ", " + access.what);
      // New drives for each pair of name and access, so that nothing an earlier access did can
      // decide a later result.
      TempDrives drives;
      std::string theirs = drives.home() + "/theirs.txt";
      std::ofstream(theirs) << kTheirs;
      name.make(drives.path('C', "A-ACME01.J"), theirs);
      EXPECT_EQ(access.run(), dos::kNotAPlainFile);
      // The refused call leaves the name behind for a message, without its drive letter.
      EXPECT_EQ(dos::last_not_plain_file(), "A-ACME01.J");
      if (std::string(name.what) == "a symbolic link to no file")
        EXPECT_FALSE(std::filesystem::exists(theirs));
      else
        EXPECT_EQ(drives.read('C', kTheirsFromC), kTheirs);
      EXPECT_FALSE(std::filesystem::exists(drives.path('C', "A-ACME01.S")));
      EXPECT_FALSE(std::filesystem::exists(drives.path('C', "A-ACME02.J")));
    }
  }
  // A name that reaches a file is there; a link that leads nowhere is
  // there as no plain file; a search finds a link as the name it takes,
  // and removing it leaves the file.
  TempDrives drives;
  std::string theirs = drives.home() + "/theirs.txt";
  std::ofstream(theirs) << kTheirs;
  std::filesystem::create_symlink(theirs, drives.path('C', "A-ACME01.J"));
  std::filesystem::create_symlink(drives.home() + "/nowhere", drives.path('C', "A-ACME01.S"));
  EXPECT_EQ(dos::exists("C:A-ACME01.J"), dos::kOk);
  EXPECT_EQ(dos::exists("C:A-ACME01.S"), dos::kNotAPlainFile);
  EXPECT_EQ(dos::exists("C:A-ACME01.X"), dos::kFileNotFound);
  dos::FindEntry found;
  ASSERT_EQ(dos::find(0, "C:A-ACME01.J", found), dos::kOk);
  EXPECT_EQ(found.name, "A-ACME01.J");
  // A link's size is the length of the path it holds, not the size of the file it leads to.
  EXPECT_EQ(found.size, theirs.size()) << "the link's own size: the path it holds";
  EXPECT_EQ(dos::remove("C:A-ACME01.J"), dos::kOk);
  EXPECT_EQ(drives.read('C', kTheirsFromC), kTheirs);
}

TEST(DosFiles, RandomRecordsAndTextLines) {
  TempDrives drives;
  dos::RandomFile file;
  ASSERT_EQ(file.open("C:A-X.J", 10), 0);
  uint8_t record[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // Writing record 3 of an empty file stretches it to three records: with 10 bytes each, the
  // record lies at offsets 20 to 29.
  ASSERT_EQ(file.write(3, record), 0);
  EXPECT_EQ(file.records(), 3);
  uint8_t read[10];
  ASSERT_EQ(file.read(3, read), 0);
  EXPECT_EQ(std::vector<uint8_t>(read, read + 10), std::vector<uint8_t>(record, record + 10));
  // The status is 0 here too, so a caller cannot tell a record past the end from a blank one by
  // the result; records() gives the limit.
  ASSERT_EQ(file.read(9, read), 0);  // past the end reads as zeros
  EXPECT_EQ(std::vector<uint8_t>(read, read + 10), std::vector<uint8_t>(10, 0));
  file.close();
  EXPECT_EQ(file.open_existing("C:A-NONE.J", 10), dos::kFileNotFound);

  ASSERT_EQ(dos::write_lines("C:A-X.S", {" 15", "", "EOF"}), 0);
  EXPECT_EQ(drives.read('C', "A-X.S"), " 15\r\n\r\nEOF\r\n");
  std::vector<std::string> lines;
  // Reading takes either line end, and a last line without one still counts as a line.
  drives.write('C', "UNIX.TXT", "one\ntwo\r\nthree");
  ASSERT_EQ(dos::read_lines("C:UNIX.TXT", lines), 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
}

}  // namespace
}  // namespace arbill
