// Files of the host named on the command line (key scripts, snaps, CSV
// files, folders): each is checked before the run starts, so a wrong name
// ends with a message that says what is wrong with it instead of a run that
// reads nothing or writes nowhere.
#pragma once

#include <string>
#include <vector>

namespace arbill::supervisor {

// Empty when the path names something that can be read as a file (a device
// such as /dev/null will do); else the reason, naming the path.
std::string unreadable_file(const std::string& path);

// Empty when a file can be written at the path: an existing file (not a
// directory) that may be written, or a new name in an existing folder that
// may be written; else the reason, naming the path.
std::string unwritable_file(const std::string& path);

// Empty when the path names an existing directory; else the reason.
std::string not_a_directory(const std::string& path);

// Reads the whole file; false, with the reason naming the path, when it
// cannot or when it holds more than `limit` bytes (a device that never ends).
bool read_host_file(const std::string& path, size_t limit, std::string& text, std::string& error);

// Empty when an export may write the file at path: a new name, a device or
// a pipe (such as /dev/stdout), or, with replace, a file an export wrote
// before; else the reason, naming the path. Names of the system's own files
// are refused, whether the path names them or leads to them through a link;
// so is a file that is a link or has a second name, and a name holding ".."
// or "\".
std::string export_refusal(const std::string& path, bool replace);

// The files of one export, written as a set: once every one is judged
// again, they go into their folders in one company write, as company files
// do (commit/company_write.hpp), so that an error, a full disk, a kill or a
// power loss on the way leaves every name as it was or every file in
// place; the next export or backup into a folder finishes or discards what
// a stopped one left there. A file replaces an earlier export (keeping its
// permissions), or takes a new name only while it is still free; a device
// or a pipe is written straight, after the files.
class ExportFiles {
 public:
  ExportFiles() = default;
  ExportFiles(const ExportFiles&) = delete;
  ExportFiles& operator=(const ExportFiles&) = delete;
  // Judged by export_refusal and kept to be written; false, with the
  // reason naming the path, when it may not be.
  bool stage(const std::string& path, const std::string& text, bool replace, std::string& error);
  // Every file staged in place; false, with the reason, when they could not
  // be (then none is, or, as the reason says, a write that was decided
  // waits to be finished).
  bool put_in_place(std::string& error);

 private:
  struct Staged {
    std::string path;
    std::string text;
    bool replace = false;    // the export may write over an earlier one
    bool replacing = false;  // there is one
    bool stream = false;
  };
  std::vector<Staged> staged_;
};

// The temporaries earlier versions of an export or a backup left in the
// folder when they were stopped.
void remove_stopped_temporaries(const std::string& folder);

// The folder a path lies in ("." for a bare name).
std::string folder_of(const std::string& path);

// Empty when a new file may be made at the path: a name that is free and
// none of the system's own, in a folder that may be written, or a device
// or a pipe; else the reason, naming the path and ending in nothing_done.
std::string new_file_refusal(const std::string& path, const char* nothing_done);

// Writes the whole text to a new file, put in place as an export's files
// are and only while the name is still free, or straight to a device or a
// pipe. False, with the reason naming the path and ending in nothing_done,
// when the name is taken or the file cannot be written.
bool write_new_host_file(const std::string& path, const std::string& text,
                         const char* nothing_done, std::string& error);

// Does the path lead to this process's standard output (/dev/stdout, or
// the pipe or file it goes to)?
bool is_standard_output(const std::string& path);

// The path made absolute against the current folder.
std::string absolute_path(const std::string& path);

}  // namespace arbill::supervisor
