// The all-or-nothing company write. A command reads the company files it
// changes whole, changes their records in memory, gathers the new contents
// in one CompanyWrite and commits it once: afterwards the company reads
// exactly as before (the commit failed, or the process died before the
// write was decided) or exactly as after, on every drive the write touches,
// whatever happens on the way.
//
//   CompanyWrite write;
//   write.replace(journal_name, journal_bytes);      // whole files
//   write.write_at(index_name, offset, new_records);  // a tail or a patch
//   write.replace_lines(status_name, status_lines(status));
//   write.create(new_name, bytes);                    // a file made new
//   if (int error = write.commit()) ...               // 61, 70, 71, 76, ...
//
// How: under the write locks of its drives the commit first finishes or
// discards what an interrupted write left there, checks that the files as
// they will be once it is done fit the drives' capacities (a file is
// charged for what it then holds, so a rewrite in place needs no spare
// unit), and writes every new content completely beside the old files,
// durably. A write of one whole file, one removal or one rename is then
// switched in by a single rename. A larger one writes its record on every
// drive it touches and is decided by renaming the record on its first
// drive; only then are the files switched in. The next process that
// reaches any of those drives finishes a decided write or discards one that
// was not. docs/company-writes.md has the protocol on the disk.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "commit/recovery.hpp"
#include "installation.hpp"

namespace arbill {

class CompanyWrite {
 public:
  // The file gets these contents; it is made when absent.
  void replace(std::string dos_name, std::vector<uint8_t> contents);
  // The same, the new contents keeping the permission bits of the file
  // they replace as it is at commit (an operator's own file, which may
  // have been made private); a file made gets what the umask leaves.
  void replace_keeping_permissions(std::string dos_name, std::vector<uint8_t> contents);
  // The file is made with these contents. Should it be there when the
  // write is committed (another process made it since it was looked for),
  // the commit is refused with kFileExists and writes nothing: a file
  // someone else made is never written over.
  void create(std::string dos_name, std::vector<uint8_t> contents);
  // The lines, each ended by CR LF.
  void replace_lines(std::string dos_name, const std::vector<std::string>& lines);
  // The bytes go into the file from offset on; the file grows when they
  // reach past its end and keeps every other byte (an append, or records
  // changed in place). It is made when absent.
  void write_at(std::string dos_name, uint64_t offset, std::vector<uint8_t> bytes);
  // The file goes; one that is not there is nothing to do.
  void remove(std::string dos_name);
  // The file takes the new name on its drive; the commit is refused with
  // kFileNotFound when it is not there, kAccessDenied when the new name is
  // taken or lies on another drive.
  void rename(std::string from, std::string to);
  // The file gets what change makes of its contents as they are when the
  // write is committed, read under the drive's write lock, so that a file
  // two processes change at once keeps both changes (a configuration file
  // of which each changes a part). change is given nullptr for an absent
  // file; an error it returns stops the commit with nothing written.
  using Update =
      std::function<int(const std::vector<uint8_t>* now, std::vector<uint8_t>& contents)>;
  void update(std::string dos_name, Update change);

  // Switches everything in, or nothing. kOk; or the DOS error that stopped
  // it, with every file as it was (61 when the files would not fit their
  // drives, 80 when a file to be made new is there, and then nothing was
  // written at all). A file may be named by one change only (kBadFileName
  // otherwise). The changes stay gathered.
  int commit() const;

 private:
  enum class Kind { kReplace, kCreate, kWriteAt, kRemove, kRename, kUpdate };
  struct Change {
    Kind kind;
    std::string name;
    std::string to;
    uint64_t offset = 0;
    std::vector<uint8_t> contents;
    Update update = {};
    bool keeps_permissions = false;
  };
  std::vector<Change> changes_;

  friend class CommitRun;
};

}  // namespace arbill
