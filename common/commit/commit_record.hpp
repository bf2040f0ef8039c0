// The files a company write keeps on a drive while it runs, and the record
// that says what it switches. All of them are hidden (their names start
// with ".~", which no DOS search finds), live in the drive's directory and
// are gone once the write is done:
//
//   .~ID.N          the new contents of operation N of write ID
//   .~ID.INT        the write's record, complete and durable: the write is
//                   prepared on this drive
//   .~ID.CMT        the record renamed on the write's first drive: the write
//                   is decided, and is finished by whoever comes next
//   .~ID.WRK        a note of work files a running command keeps on the
//                   drive between its writes (work_files.hpp)
//   .~DISK          the drive's identity (disk_identity.hpp), kept for good
//
// The record is text, one line per item:
//
//   ARBILL-WRITE 2
//   ID <id>
//   SELF <k>                     the drive of the list this copy lies on
//   DRIVE <k> <directory> <disk> drive 0 is the one that decides; disk is
//                                the identity of the disk found there, or
//                                "-" for a write of one drive
//   REPLACE <k> <name> <n>       name gets the contents of .~ID.n
//   WRITE <k> <name> <n> <at>    the bytes of .~ID.n go into name at offset at
//   REMOVE <k> <name>
//   RENAME <k> <from> <to>
//   SUM <hex>                    FNV-1a of every byte before this line
//
// Names are relative to their drive's directory; a blank, "%" or a byte
// outside printable ASCII is written as "%" and two hex digits; a name never
// leads out of its drive's directory. A record of version 1 (written before
// drives had identities) has no disk on its DRIVE lines, and is read only
// when it names one drive.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace arbill::commit {

constexpr const char* kHiddenPrefix = ".~";
constexpr const char* kIntentSuffix = "INT";
constexpr const char* kCommitSuffix = "CMT";
constexpr const char* kWorkSuffix = "WRK";
// The drive's identity (disk_identity.hpp).
constexpr const char* kDiskIdName = ".~DISK";

enum class OperationKind { kReplace, kWriteAt, kRemove, kRename };

struct Operation {
  OperationKind kind = OperationKind::kReplace;
  int drive = 0;     // index into the record's drives
  std::string name;  // the file, relative to the drive's directory
  std::string to;    // the new name of a rename
  uint64_t offset = 0;  // where the bytes of a write go
  // The operation's number: its contents lie in .~ID.<number>.
  int number = 0;
  bool has_contents() const {
    return kind == OperationKind::kReplace || kind == OperationKind::kWriteAt;
  }
};

struct CommitRecord {
  std::string id;
  int self = 0;
  std::vector<std::string> drives;  // their directories; drive 0 decides
  // The identity of the disk in each drive when the write was prepared;
  // empty for the drive of a write of one drive.
  std::vector<std::string> disks;
  std::vector<Operation> operations;
};

std::string encode_record(const CommitRecord& record);
// nullopt for anything but a whole, unchanged record.
std::optional<CommitRecord> parse_record(const std::string& text);

// ".~ID.N", ".~ID.INT", ".~ID.CMT", ".~ID.WRK".
std::string contents_name(const std::string& id, int number);
std::string intent_name(const std::string& id);
std::string commit_name(const std::string& id);
std::string work_note_name(const std::string& id);

// A hidden file of the layer, taken apart: its write's id (as new_write_id
// makes them) and its suffix (a number, "INT", "CMT" or "WRK"). nullopt for
// other names: the hidden files of the operator's own in a folder an export
// writes to are never taken for the layer's.
struct HiddenName {
  std::string id;
  std::string suffix;
};
std::optional<HiddenName> parse_hidden_name(const std::string& name);
bool is_hidden_name(const std::string& name);
// ".~" and a DOS file name in capitals ("XYZ", "A-ACME01.S"): a write
// test's scratch file, or the temporary file an older version wrote beside
// the file it replaced. Made only under the drive's write lock and gone
// before it is let go, one that is found is left by a program that was
// stopped.
bool is_scratch_name(const std::string& name);
// The drive's identity or a note of work files: the layer's bookkeeping,
// which stands for no file of the disk.
bool is_bookkeeping_name(const std::string& name);
// The hidden scratch file of a write test named after a DOS file name:
// "XYZ" -> ".~XYZ".
std::string scratch_name(const std::string& dos_file_name);

// A fresh id: unique among the processes of the host.
std::string new_write_id();

}  // namespace arbill::commit
