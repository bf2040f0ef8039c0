// arbill backup and arbill restore: a company (and its G/A company) into one
// archive and back, byte for byte; an archive that is not whole and sound,
// a company that is there, or one in use is refused and leaves the drive as
// it was.
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "backup/backup_archive.hpp"
#include "close_company.hpp"
#include "edit_support.hpp"
#include "ga_company.hpp"
#include "lock_support.hpp"

namespace arbill::e2e {
namespace {

namespace fs = std::filesystem;

// The name is relative to the installation's root, outside the drive folder disks/c, so an archive
// survives the emptying of the drive and does not show up in directory_state of it.
const std::string kArchive = "acme01.tar.gz";

// Every entry of the directory: a file with its bytes, anything else by
// its kind.
std::map<std::string, std::string> directory_state(const std::string& directory) {
  std::map<std::string, std::string> state;
  for (const auto& entry : fs::directory_iterator(directory)) {
    std::string name = entry.path().filename().string();
    // A symbolic link is asked for first because is_regular_file follows links: a link to a plain
    // file would otherwise be read and pass for a real copy of that file.
    if (entry.is_symlink() || !entry.is_regular_file()) {
      state[name] = "(not a file)";
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    state[name] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return state;
}

// The books of a company in the directory: every file of it but the lock
// and the report file.
std::map<std::string, std::string> books_in(const std::string& directory,
                                            const std::vector<std::string>& names) {
  std::map<std::string, std::string> books;
  std::map<std::string, std::string> state = directory_state(directory);
  // A name with no file gets no entry at all, so a missing file and an empty one compare as
  // different, and the size of the result tells how many of the files are there.
  for (const std::string& name : names)
    if (state.count(name)) books[name] = state[name];
  return books;
}

std::map<std::string, std::string> ar_books(const std::string& directory) {
  return books_in(directory, backup::book_file_names("ACME01"));
}
std::map<std::string, std::string> ga_books(const std::string& directory) {
  return books_in(directory, backup::ga_file_names("ACME01"));
}

// The files an archive holds, by name; none, and a failure, when it does
// not unpack.
std::map<std::string, std::string> files_in(const std::string& archive) {
  backup::Backup backup;
  std::string problem;
  std::map<std::string, std::string> files;
  if (!backup::unpack_backup(archive, backup, problem)) ADD_FAILURE() << problem;
  for (const auto& file : backup.files)
    files[file.name] = std::string(file.bytes.begin(), file.bytes.end());
  return files;
}

// The code is given in small letters on purpose: the messages the tests expect say ACME01, so each
// call also checks that the tool folds it to capitals. The words in more go at the end, after --to
// and its file. The tool refuses a file that exists, so a second backup in one installation needs
// the first archive moved away.
ToolResult backup_company(const TestInstallation& installation,
                          const std::vector<std::string>& more = {}) {
  std::vector<std::string> args = {"backup",
                                   "--code",
                                   "acme01",
                                   "--drive-dir",
                                   installation.drive_dir('C'),
                                   "--to",
                                   installation.path(kArchive)};
  args.insert(args.end(), more.begin(), more.end());
  return run_tool(installation, args);
}

// The archive is a full path here, not a name below the installation, so that one installation can
// restore what another backed up.
ToolResult restore_into(const TestInstallation& installation, const std::string& archive,
                        const std::vector<std::string>& more = {}) {
  std::vector<std::string> args = {"restore", archive, "--drive-dir", installation.drive_dir('C')};
  args.insert(args.end(), more.begin(), more.end());
  return run_tool(installation, args);
}

// A company whose period is posted, its files as command 31 left them.
void posted_company(const TestInstallation& installation,
                    const std::function<void(PostingCompany&)>& add) {
  // The order matters: the configuration and the company's files have to be on the disk before
  // post_ledger works on them. The add function only says what kind of company it is, which lets
  // one helper serve both ledger methods.
  write_system_config(installation, 0);
  PostingCompany company(installation);
  add(company);
  company.write();
  post_ledger(installation);
}

TEST(SupervisorBackup, BothLedgerMethodsComeBackByteForByte) {
  struct Case {
    const char* method;
    std::function<void(PostingCompany&)> add;
  } cases[] = {
      {"balance forward", add_balance_forward_company},
      {"open item", add_open_item_company},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    TestInstallation source(close_conf());
    posted_company(source, c.add);
    std::map<std::string, std::string> books = ar_books(source.drive_dir('C'));
    // The count is pinned before anything is compared. Equal maps alone would also pass if a book
    // file were missing on both sides; nine here matches the nine files the two messages report.
    ASSERT_EQ(books.size(), 9u);
    ToolResult backed_up = backup_company(source);
    ASSERT_EQ(backed_up.status, 0) << backed_up.errors;
    EXPECT_EQ(backed_up.out,
              "backed up company ACME01 (9 files) to " + source.path(kArchive) + "\n");
    // Reading the books for a backup must not alter them, so the source is compared with the state
    // taken before the tool ran.
    EXPECT_EQ(ar_books(source.drive_dir('C')), books);

    TestInstallation target;
    ToolResult restored = restore_into(target, source.path(kArchive));
    ASSERT_EQ(restored.status, 0) << restored.errors;
    // The restore message gives the directory with its links resolved, so the expected text needs
    // the canonical path. The backup message above repeats the archive's path just as it was
    // given.
    std::string where = fs::canonical(target.drive_dir('C')).string();
    EXPECT_EQ(restored.out, "restored company ACME01 (9 files) into " + where + "\n");
    // Nothing but the books: no lock, no hidden file is left.
    EXPECT_EQ(directory_state(target.drive_dir('C')), books);
    EXPECT_EQ(company_dump(target), company_dump(source));
  }
}

// Without --drive-dir the tools take drive C of the installation that
// ARBILL_HOME names.
TEST(SupervisorBackup, DriveCOfTheInstallationIsTakenWithoutDriveDir) {
  TestInstallation installation;
  make_company(installation);
  std::map<std::string, std::string> books = ar_books(installation.drive_dir('C'));
  ::setenv("ARBILL_HOME", installation.home().c_str(), 1);
  ToolResult backed_up =
      run_tool(installation, {"backup", "--code", "ACME01", "--to", installation.path(kArchive)});
  // The drive is emptied and made anew so that the restore finds no company there and needs no
  // --replace, and so that every file found afterwards must have come from the archive.
  fs::remove_all(installation.drive_dir('C'));
  fs::create_directories(installation.drive_dir('C'));
  ToolResult restored = run_tool(installation, {"restore", installation.path(kArchive)});
  ::unsetenv("ARBILL_HOME");
  // The results are looked at only after the variable is unset. A failed ASSERT returns from the
  // test at once, and a variable still set would then steer the tests that follow in the same
  // process.
  ASSERT_EQ(backed_up.status, 0) << backed_up.errors;
  ASSERT_EQ(restored.status, 0) << restored.errors;
  EXPECT_EQ(directory_state(installation.drive_dir('C')), books);
}

// Standard output that takes the archive (a pipe, or a file the shell made)
// takes nothing else: the line that tells of the backup goes to standard
// error.
TEST(SupervisorBackup, TheArchiveMayGoToStandardOutput) {
  TestInstallation installation;
  make_company(installation);
  // /dev/stdout is a path that exists, yet it has to be accepted, unlike an ordinary file that is
  // there, which the tool refuses to write over. The captured output is then the archive itself,
  // which files_in unpacks from memory.
  ToolResult result = run_tool(installation, {"backup", "--code", "ACME01", "--drive-dir",
                                              installation.drive_dir('C'), "--to", "/dev/stdout"});
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.errors, "backed up company ACME01 (9 files) to /dev/stdout\n");
  EXPECT_EQ(files_in(result.out), ar_books(installation.drive_dir('C')));
}

// ---- archives that are not sound ----

struct Member {
  // The defaults let a plain file be written as just {name, bytes}, which members_of and the table
  // of damaged archives rely on.
  Member(std::string name_, std::string bytes_, mode_t type_ = AE_IFREG, std::string link_ = "")
      : name(std::move(name_)), bytes(std::move(bytes_)), type(type_), link(std::move(link_)) {}
  std::string name;
  std::string bytes;
  // libarchive has no file type for a hard link: it is a regular entry with a link target set.
  // AE_IFREG with a link that is not empty therefore stands for a hard link here, and AE_IFLNK for
  // a symbolic one.
  mode_t type;
  std::string link;  // a link member's target
};

// A gzip-compressed tar of the members, as they are given.
std::string archive_of(const std::vector<Member>& members) {
  std::string bytes;
  struct archive* archive = archive_write_new();
  archive_write_add_filter_gzip(archive);
  archive_write_set_format_pax_restricted(archive);
  // The archive is built in memory: libarchive hands each block of finished output to the
  // callback, which gets the address of bytes as its first pointer and appends to it. The callback
  // must return the number of bytes it took, since a smaller number counts as a partial write and
  // a negative one as an error.
  archive_write_open(
      archive, &bytes, nullptr,
      [](struct archive*, void* out, const void* buffer, size_t length) -> la_ssize_t {
        static_cast<std::string*>(out)->append(static_cast<const char*>(buffer), length);
        return static_cast<la_ssize_t>(length);
      },
      nullptr);
  for (const Member& member : members) {
    struct archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, member.name.c_str());
    archive_entry_set_filetype(entry, member.type);
    archive_entry_set_perm(entry, 0644);
    if (member.type == AE_IFLNK) archive_entry_set_symlink(entry, member.link.c_str());
    if (member.type == AE_IFREG && !member.link.empty())
      archive_entry_set_hardlink(entry, member.link.c_str());
    // The size has to be set before the header is written, because a tar header states how many
    // bytes follow it. Links and folders have empty bytes, so they get size 0 and no data call.
    archive_entry_set_size(entry, static_cast<la_int64_t>(member.bytes.size()));
    archive_write_header(archive, entry);
    if (!member.bytes.empty())
      archive_write_data(archive, member.bytes.data(), member.bytes.size());
    archive_entry_free(entry);
  }
  // Closing pushes the end of the tar and the last compressed block through the callback, so bytes
  // is whole only from here on and must not be returned earlier.
  archive_write_close(archive);
  archive_write_free(archive);
  return bytes;
}

// The members of a sound backup of the files: the manifest, then each file.
std::vector<Member> members_of(const backup::Backup& backup) {
  // The manifest is worked out from the backup as it stands, before a test case alters the
  // members. A later change to a member's bytes or name thus disagrees with the manifest, which is
  // what most of the refusals rest on.
  std::vector<Member> members = {
      {backup::kManifestName, backup::encode_manifest(backup::manifest_of(backup))}};
  for (const auto& file : backup.files)
    members.push_back({file.name, std::string(file.bytes.begin(), file.bytes.end())});
  return members;
}

// The reference points into the vector and goes stale once the vector grows, so a change must not
// keep it over a push_back. When no member has the name the test is marked as failed and the first
// member stands in, which needs a vector that is not empty.
Member& member(std::vector<Member>& members, const std::string& name) {
  for (Member& each : members)
    if (each.name == name) return each;
  ADD_FAILURE() << "no member " << name;
  return members.front();
}

TEST(SupervisorBackup, ADamagedArchiveIsRefusedAndTheDriveStaysAsItWas) {
  TestInstallation installation;
  make_company(installation, [](CompanyBooks& books) {
    GlAccount sales;
    sales.number = 4000;
    sales.name = "Sales";
    books.add_account(sales);
  });
  ASSERT_EQ(backup_company(installation).status, 0);
  std::string sound = installation.read_text(kArchive);
  backup::Backup backup;
  std::string problem;
  // Each damaged archive is built from this unpacked copy, so going on without it would make every
  // refusal below meaningless.
  ASSERT_TRUE(backup::unpack_backup(sound, backup, problem)) << problem;
  // The company has changed since: a restore would change the drive.
  fs::remove(installation.drive_dir('C') + "/A-ACME01.L");
  std::map<std::string, std::string> before = directory_state(installation.drive_dir('C'));

  using Change = std::function<void(std::vector<Member>&)>;
  struct Case {
    const char* what;
    // Each change gets a fresh list from members_of, so the cases do not build on each other and
    // each archive has just the one damage.
    Change change;
    // The whole reason is compared, which tells the checks apart. Flipping the lowest bit of the
    // fourth byte keeps the length, so only the SHA-256 sum can show it; adding one byte changes
    // the length, and then the reason given is the size and not the sum.
    std::string problem;  // the reason given
  } cases[] = {
      {"a byte of a file changed", [](auto& m) { member(m, "A-ACME01.S").bytes[3] ^= 1; },
       "A-ACME01.S in the archive does not have the SHA-256 sum the manifest gives"},
      {"a file a byte longer", [](auto& m) { member(m, "A-ACME01.S").bytes += "0"; },
       "A-ACME01.S in the archive is not of the size the manifest gives"},
      {"a member more",
       [](auto& m) {
         // The name is that of the company's report file, which is no part of the books. A name
         // that fits the company is not enough: the manifest must list the member.
         m.push_back({"A-ACME01.RPT", "report"});
       },
       "the archive holds A-ACME01.RPT, which the manifest does not name"},
      {"a member twice", [](auto& m) { m.push_back(member(m, "A-ACME01.S")); },
       "the archive holds A-ACME01.S twice"},
      {"a member missing", [](auto& m) { m.pop_back(); },
       "the archive lacks A-ACME01.P, which the manifest names"},
      {"a member named with a folder",
       [](auto& m) { member(m, "A-ACME01.S").name = "c/A-ACME01.S"; },
       "the archive holds c/A-ACME01.S, which the manifest does not name"},
      {"a member named out of the folder",
       [](auto& m) { member(m, "A-ACME01.S").name = "../A-ACME01.S"; },
       "the archive holds ../A-ACME01.S, which the manifest does not name"},
      {"a member named from the root",
       [](auto& m) { member(m, "A-ACME01.S").name = "/tmp/A-ACME01.S"; },
       "the archive holds /tmp/A-ACME01.S, which the manifest does not name"},
      {"a symbolic link",
       [](auto& m) {
         // The new Member takes its own copy of the name before the assignment replaces the old
         // one, so reading status.name on the right-hand side is sound. The name stays one the
         // manifest lists, leaving the kind of the member as the reason to refuse.
         Member& status = member(m, "A-ACME01.S");
         status = Member(status.name, "", AE_IFLNK, "/etc/passwd");
       },
       "the archive holds A-ACME01.S, which is no plain file"},
      {"a hard link",
       [](auto& m) {
         Member& journal = member(m, "A-ACME01.J");
         journal = Member(journal.name, "", AE_IFREG, "A-ACME01.S");
       },
       "the archive holds A-ACME01.J, which is no plain file"},
      {"a folder",
       [](auto& m) {
         Member& status = member(m, "A-ACME01.S");
         // The tar writer ends the name of a folder with a slash, which is why the expected
         // message says A-ACME01.S/ although the name given here has none.
         status = Member(status.name, "", AE_IFDIR);
       },
       "the archive holds A-ACME01.S/, which is no plain file"},
      {"the manifest not first", [](auto& m) { std::swap(m[0], m[1]); },
       "the archive holds no arbill backup manifest first"},
      {"a manifest naming a way out of the folder",
       [](auto& m) {
         Member& manifest = m.front();
         // The found place is the start of the line's FILE word, and 5 is the length of "FILE "
         // with its blank, so "FILE A-ACME01.S " becomes "FILE ../A-ACME01.S ". The member is
         // renamed the same way below: manifest and archive then agree, and only the rule about a
         // company's file names can refuse it.
         size_t at = manifest.bytes.find("FILE A-ACME01.S ");
         manifest.bytes.insert(at + 5, "../");
         member(m, "A-ACME01.S").name = "../A-ACME01.S";
       },
       "the manifest names ../A-ACME01.S, which is no file of company ACME01"},
  };
  for (const Case& c : cases) {
    std::vector<Member> members = members_of(backup);
    c.change(members);
    installation.write_text("damaged.tar.gz", archive_of(members));
    // With --replace the company already on the drive is no ground for refusal, which would give
    // status 4. Status 3 therefore has to come from the archive itself.
    ToolResult result =
        restore_into(installation, installation.path("damaged.tar.gz"), {"--replace"});
    EXPECT_EQ(result.status, 3) << c.what << "\n" << result.errors;
    EXPECT_EQ(result.errors, "arbill restore: " + installation.path("damaged.tar.gz") + ": " +
                                 c.problem + "; nothing restored\n")
        << c.what;
    EXPECT_EQ(directory_state(installation.drive_dir('C')), before) << c.what;
    // The drive folder is disks/c, so a member named ../A-ACME01.S would land in disks.
    // directory_state looks only into the drive folder and would miss it there.
    EXPECT_FALSE(fs::exists(installation.path("disks/A-ACME01.S"))) << c.what;
  }
  // Cut short, or not an archive at all.
  for (const std::string& bytes :
       {sound.substr(0, sound.size() / 4), sound.substr(0, 64), std::string("hello\n")}) {
    installation.write_text("damaged.tar.gz", bytes);
    ToolResult result =
        restore_into(installation, installation.path("damaged.tar.gz"), {"--replace"});
    EXPECT_EQ(result.status, 3) << result.errors;
    // Where the archive breaks off decides the wording of the reason, so only the end of the
    // message is compared for these three inputs.
    EXPECT_NE(result.errors.find("; nothing restored\n"), std::string::npos) << result.errors;
    EXPECT_EQ(directory_state(installation.drive_dir('C')), before);
  }
}

// ---- a company that is there ----

TEST(SupervisorBackup, ACompanyThatIsThereIsReplacedOnlyWithReplace) {
  TestInstallation installation(close_conf());
  posted_company(installation, add_open_item_company);
  std::string c = installation.drive_dir('C');
  // The backup holds no preset lists; since it was taken the company got
  // them back, lost its invoice index and posted once more.
  std::string presets = installation.read_text("disks/c/A-ACME01.P");
  fs::remove(c + "/A-ACME01.P");
  std::map<std::string, std::string> backed_up = ar_books(c);
  ASSERT_EQ(backup_company(installation).status, 0);
  // The state now differs from the archive in three ways, each asking something else of --replace:
  // this file has to be removed because the archive lacks it, the invoice index has to come back,
  // and the files the second posting changed have to be overwritten.
  installation.write_text("disks/c/A-ACME01.P", presets);
  fs::remove(c + "/A-ACME01.CI");
  installation.write_text("disks/c/A-ACME01.RPT", "an earlier report\r\n");
  post_ledger(installation);
  std::map<std::string, std::string> before = directory_state(c);
  ASSERT_NE(ar_books(c), backed_up);

  ToolResult refused = restore_into(installation, installation.path(kArchive));
  EXPECT_EQ(refused.status, 4);
  EXPECT_EQ(refused.errors, "arbill restore: company ACME01 exists in " +
                                fs::canonical(c).string() +
                                "; give --replace to replace it; nothing restored\n");
  EXPECT_EQ(directory_state(c), before);

  ToolResult replaced = restore_into(installation, installation.path(kArchive), {"--replace"});
  ASSERT_EQ(replaced.status, 0) << replaced.errors;
  EXPECT_EQ(ar_books(c), backed_up);
  // The report file is no part of the books: it stays.
  EXPECT_EQ(installation.read_text("disks/c/A-ACME01.RPT"), "an earlier report\r\n");
  std::map<std::string, std::string> after = directory_state(c);
  // With the report taken out, the whole directory is compared and not just the known book names,
  // so a leftover lock or hidden file from the replacing would show.
  after.erase("A-ACME01.RPT");
  EXPECT_EQ(after, backed_up);
}

// ---- the general-accounting company ----

TEST(SupervisorBackup, WithGaTheGaCompanyComesAlong) {
  TestInstallation source(menu_conf("drive D = disks/d kind=2\n"));
  write_system_config(source, 0);
  PostingCompany company(source);
  GaCompany ga;
  ga.drive = 'D';
  add_small_posted_period(company, ga);
  company.write();
  fs::create_directories(source.drive_dir('D'));
  ga.write(source);
  std::string d = source.drive_dir('D');

  // Plain --ga looks for the G/A company beside the books on drive C. This one lies on drive D, so
  // the tool reports that there is none until --ga-dir names its folder.
  ToolResult no_ga = backup_company(source, {"--ga"});
  EXPECT_EQ(no_ga.status, 2);
  EXPECT_EQ(no_ga.errors, "arbill backup: no G/A company ACME01 in " +
                              fs::canonical(source.drive_dir('C')).string() + "\n");
  // An empty file is enough: it is the presence of the lock file that counts, not what it holds.
  source.write_text("disks/d/G-ACME01.LOK", "");
  ToolResult locked = backup_company(source, {"--ga-dir", d});
  EXPECT_EQ(locked.status, 4);
  EXPECT_EQ(locked.errors, "arbill backup: G/A company ACME01 is locked (G-ACME01.LOK in " +
                               fs::canonical(d).string() +
                               ": a transfer or the G/A package holds it; remove the file once "
                               "you are sure neither runs); nothing backed up\n");
  EXPECT_FALSE(source.exists(kArchive));
  fs::remove(d + "/G-ACME01.LOK");

  ToolResult backed_up = backup_company(source, {"--ga-dir", d});
  ASSERT_EQ(backed_up.status, 0) << backed_up.errors;
  EXPECT_EQ(backed_up.out,
            "backed up company ACME01 (9 files) and its G/A company ACME01 (4 "
            "files) to " +
                source.path(kArchive) + "\n");

  TestInstallation target(menu_conf("drive D = disks/d kind=2\n"));
  fs::create_directories(target.drive_dir('D'));
  std::string target_d = target.drive_dir('D');
  // A single G/A file already counts as a company that is there, and the receivables company is
  // not there at all. The refusal must still cover both: drive C has to stay empty, so neither
  // half is restored alone.
  target.write_text("disks/d/G-ACME01.S", " 0\r\n");
  ToolResult refused = restore_into(target, source.path(kArchive), {"--ga-dir", target_d});
  EXPECT_EQ(refused.status, 4);
  EXPECT_EQ(refused.errors, "arbill restore: G/A company ACME01 exists in " +
                                fs::canonical(target_d).string() +
                                "; give --replace to replace it; nothing restored\n");
  EXPECT_TRUE(directory_state(target.drive_dir('C')).empty());

  ToolResult restored =
      restore_into(target, source.path(kArchive), {"--ga-dir", target_d, "--replace"});
  ASSERT_EQ(restored.status, 0) << restored.errors;
  EXPECT_EQ(directory_state(target.drive_dir('C')), ar_books(source.drive_dir('C')));
  EXPECT_EQ(directory_state(target_d), ga_books(d));
  // Four files are asked for here because the comparison above would also hold if both sides
  // lacked the same file.
  EXPECT_EQ(ga_books(d).size(), 4u);

  // Both companies in one directory: the G/A files go beside the books.
  TestInstallation one_drive;
  ToolResult beside = restore_into(one_drive, source.path(kArchive));
  ASSERT_EQ(beside.status, 0) << beside.errors;
  std::map<std::string, std::string> both = ar_books(source.drive_dir('C'));
  // Merging the two sets loses nothing, as the book files begin with A- and the G/A files with G-,
  // so that A-ACME01.S and G-ACME01.S can lie side by side.
  for (const auto& [name, bytes] : ga_books(d)) both[name] = bytes;
  EXPECT_EQ(directory_state(one_drive.drive_dir('C')), both);
  // and are backed up from beside them.
  ToolResult again = backup_company(one_drive, {"--ga"});
  ASSERT_EQ(again.status, 0) << again.errors;
  EXPECT_EQ(files_in(one_drive.read_text(kArchive)), both);
}

// ---- a company in use ----

TEST(SupervisorBackup, ACompanyInUseIsNeitherBackedUpNorRestored) {
  TestInstallation installation;
  make_company(installation);
  ASSERT_EQ(backup_company(installation).status, 0);
  // The good archive is moved aside for two reasons: the restore below needs it, and its old name
  // must be free, so that the refusal of the next backup comes from the company in use and the
  // check for a new archive means something.
  fs::rename(installation.path(kArchive), installation.path("earlier.tar.gz"));
  std::string c = installation.drive_dir('C');
  CompanyHeldElsewhere session(c, "ACME01");
  ASSERT_TRUE(session.held());
  // The state is taken after the company is held, so whatever the holding puts into the directory
  // is on both sides of the later comparison.
  std::map<std::string, std::string> before = directory_state(c);

  ToolResult backed_up = backup_company(installation);
  EXPECT_EQ(backed_up.status, 4);
  EXPECT_EQ(backed_up.errors,
            "arbill backup: company ACME01 is in use (a session or a tool holds it); nothing "
            "backed up\n");
  EXPECT_FALSE(installation.exists(kArchive));
  // --replace lets a restore overwrite a company that is there, but it does not override a holder:
  // the status is still 4 and the drive is untouched.
  ToolResult restored =
      restore_into(installation, installation.path("earlier.tar.gz"), {"--replace"});
  EXPECT_EQ(restored.status, 4);
  EXPECT_EQ(restored.errors,
            "arbill restore: company ACME01 is in use (a session or a tool holds it); nothing "
            "restored\n");
  EXPECT_EQ(directory_state(c), before);
}

// A backup taken while command 31 posts the company in another process
// holds the company as it was before the posting or as the posting left
// it: while the session's queue runs the company is in use and the backup
// is refused, writing nothing; every file is read under the drive's write
// lock besides.
TEST(SupervisorBackup, ABackupDuringAPostingHoldsTheCompanyBeforeOrAfterIt) {
  TestInstallation installation(close_conf());
  write_system_config(installation, 0);
  PostingCompany company(installation);
  add_open_item_company(company);
  company.write();
  std::string c = installation.drive_dir('C');
  std::map<std::string, std::string> before = ar_books(c);

  // The posting thread sets this flag and the test's own thread polls it, hence the atomic. The
  // thread works on locals of this test by reference and has to be joined before they go out of
  // scope.
  std::atomic<bool> posted{false};
  std::thread posting([&] {
    post_ledger(installation);
    posted = true;
  });
  std::vector<std::string> archives;
  int refused = 0;
  auto take_backup = [&] {
    // A backup taken or refused raises one of the two counts, so the next attempt gets a new name:
    // after two taken and three refused it is 5.tar.gz. A used name would be refused because the
    // file exists, not because the company is in use.
    std::string archive = installation.path(std::to_string(archives.size() + refused) + ".tar.gz");
    ToolResult result =
        run_tool(installation, {"backup", "--code", "ACME01", "--drive-dir", c, "--to", archive});
    if (result.status == 0) {
      archives.push_back(archive);
    } else if (result.status == 4 && result.errors.find("is in use") != std::string::npos) {
      ++refused;
      EXPECT_FALSE(fs::exists(archive));
    } else {
      ADD_FAILURE() << "status " << result.status << ": " << result.errors;
    }
  };
  // The backups begin once the session holds the company: a backup holds
  // it too while it reads, and the session's Run Queue would find it locked.
  while (!posted && !fs::exists(holder_file(c, "ACME01"))) std::this_thread::yield();
  while (!posted) take_backup();
  posting.join();
  // This backup runs after the join, when the posting is over. It makes sure that at least one
  // archive holds the posted state, even if every attempt during the posting was refused.
  take_backup();
  std::map<std::string, std::string> after = ar_books(c);
  ASSERT_FALSE(before == after) << "the posting changed nothing";
  ASSERT_FALSE(archives.empty());

  int as_before = 0, as_after = 0;
  for (const std::string& archive : archives) {
    // A new installation for each archive keeps the restored states apart and spares the restore a
    // company that is already there.
    TestInstallation target;
    ToolResult restored = restore_into(target, archive);
    ASSERT_EQ(restored.status, 0) << restored.errors;
    std::map<std::string, std::string> state = directory_state(target.drive_dir('C'));
    if (state == before)
      ++as_before;
    else if (state == after)
      ++as_after;
    else
      ADD_FAILURE() << archive << " holds neither the company before nor after the posting";
  }
  EXPECT_GT(as_after, 0) << as_before << " before, " << refused << " refused";
  EXPECT_EQ(as_before + as_after, static_cast<int>(archives.size()));
}

// The steps of a clean run of the program up to the rename that decides its
// company write, from the fault injector's trace.
int steps_to_decision(const std::string& trace_path, const std::string& program) {
  // Only lines that begin with the program's name count, so steps of other programs in the same
  // trace are passed over. Two step lines of 02POSTS followed by its "mark decided" give 2. A
  // trace without that mark, or one that cannot be opened, gives -1, which the caller's check for
  // a number above 0 catches.
  std::ifstream in(trace_path);
  int steps = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(program + " step ", 0) == 0) ++steps;
    if (line == program + " mark decided") return steps;
  }
  return -1;
}

// A posting killed as it decides its write leaves the company as before;
// killed just after, half switched in. The backup settles what it finds
// first: the archive holds the company as before or as the posting left
// it, and the drive is left with no hidden file.
TEST(SupervisorBackup, AWriteCutOffIsSettledBeforeTheBackup) {
  auto arrange = [](const TestInstallation& installation) {
    write_system_config(installation, 0);
    PostingCompany company(installation);
    add_open_item_company(company);
    company.write();
  };
  TestInstallation clean(close_conf());
  arrange(clean);
  std::map<std::string, std::string> before = ar_books(clean.drive_dir('C'));
  std::string trace = clean.path("trace.txt");
  // This undisturbed run gives the number of the deciding step as well as the books before and
  // after. Both serve for the other installations below, so arrange has to produce the same bytes
  // and the same steps each time.
  clean.run(run_queue_keys({"31"}), false, {"ARBILL_FAULT_TRACE=" + trace});
  std::map<std::string, std::string> after = ar_books(clean.drive_dir('C'));
  int decision = steps_to_decision(trace, "02POSTS");
  ASSERT_GT(decision, 0);

  for (int step : {decision, decision + 1}) {
    SCOPED_TRACE(step == decision ? "killed as it decides" : "killed once decided");
    TestInstallation installation(close_conf());
    arrange(installation);
    // If the trace gives 7 as the deciding step, a kill at step 7 must leave the old books
    // standing and a kill at step 8 the new ones, still partly under hidden names.
    installation.run(run_queue_keys({"31"}), false,
                     {"ARBILL_FAULT=02POSTS step " + std::to_string(step) + " kill"});
    auto hidden = [&] {
      int count = 0;
      for (const auto& [name, bytes] : directory_state(installation.drive_dir('C')))
        count += name.rfind(".~", 0) == 0;
      return count;
    };
    // Hidden files must be there after the kill. Without this check the test would pass even if
    // the posting had left nothing for the backup to settle.
    ASSERT_GT(hidden(), 0);
    ToolResult backed_up = backup_company(installation);
    ASSERT_EQ(backed_up.status, 0) << backed_up.errors;
    EXPECT_EQ(hidden(), 0);
    EXPECT_TRUE(files_in(installation.read_text(kArchive)) == (step == decision ? before : after));
  }
}

// ---- the command lines ----

TEST(SupervisorBackup, CommandLinesTheToolsRefuse) {
  TestInstallation installation;
  make_company(installation);
  installation.write_text("there.tar.gz", "someone's file");
  std::string drive_c = installation.drive_dir('C');
  std::string there = installation.path("there.tar.gz");
  std::string archive = installation.path(kArchive);
  struct Case {
    std::vector<std::string> args;
    // 1 stands for a command line or path that cannot be used, and 2 for a company that is not
    // found. The tests above expect 3 for an archive that is not sound and 4 for a company that is
    // there, locked or in use.
    int status;
    std::string errors;
  } cases[] = {
      {{"backup", "--code", "ACME01", "--drive-dir", drive_c},
       1,
       "usage: arbill backup --code CODE [--drive-dir DIR] [--ga] [--ga-dir DIR] --to FILE\n"},
      {{"backup", "--code", "../x", "--drive-dir", drive_c, "--to", archive},
       1,
       "arbill backup: ../X is no company code\n"},
      {{"backup", "--code", "ACME01", "--drive-dir", drive_c, "--to", there},
       1,
       "arbill backup: " + there + " exists; nothing backed up\n"},
      {{"backup", "--code", "ACME01", "--drive-dir", drive_c, "--to", drive_c + "/A-ACME01.J"},
       1,
       "arbill backup: " + drive_c +
           "/A-ACME01.J is named as a company or program file; nothing "
           "backed up\n"},
      {{"backup", "--code", "ACME02", "--drive-dir", drive_c, "--to", archive},
       2,
       "arbill backup: no company ACME02 in " + fs::canonical(drive_c).string() + "\n"},
      {{"backup", "--code", "ACME01", "--drive-dir", drive_c + "/none", "--to", archive},
       1,
       "arbill backup: " + drive_c + "/none does not exist\n"},
      {{"restore", "--drive-dir", drive_c},
       1,
       "usage: arbill restore FILE [--drive-dir DIR] [--ga-dir DIR] [--replace]\n"},
      {{"restore", archive, "--drive-dir", drive_c},
       1,
       "arbill restore: " + archive + " does not exist\n"},
  };
  for (const Case& c : cases) {
    ToolResult result = run_tool(installation, c.args);
    // Printing args[2] needs at least three words in every case; the shortest, a restore without
    // its file, has just three.
    EXPECT_EQ(result.status, c.status) << c.args[0] << " " << c.args[2];
    EXPECT_EQ(result.errors, c.errors);
  }
  EXPECT_EQ(installation.read_text("there.tar.gz"), "someone's file");
  // No refused backup may leave an archive behind. The last restore case depends on this too, as
  // it expects the same path not to exist.
  EXPECT_FALSE(installation.exists(kArchive));
}

}  // namespace
}  // namespace arbill::e2e
