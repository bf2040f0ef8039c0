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
// are refused, whether the path names them or leads to them through a link.
std::string export_refusal(const std::string& path, bool replace);

// The files of one export, written as a set: each is written whole beside
// its name first, and only once every one is safely down are they put in
// place, so a full disk or an error on the way leaves every name as it
// was. A file replaces an earlier export (the mode it had is kept), or
// takes a new name only while it is still free; a device or a pipe is
// written straight, after the files. A temporary is hidden beside its name
// (".~gl.csv.arbill-XXXXXX") and held while it lives; the temporaries of an
// export or a backup that was stopped go with the next one into the folder.
class ExportFiles {
 public:
  ExportFiles() = default;
  ExportFiles(const ExportFiles&) = delete;
  ExportFiles& operator=(const ExportFiles&) = delete;
  // Whatever was written and not put in place goes.
  ~ExportFiles();
  // Judged by export_refusal and written beside its name; false, with the
  // reason naming the path, when it cannot be.
  bool stage(const std::string& path, const std::string& text, bool replace, std::string& error);
  // Every file staged in place; false, with the reason, when one could not
  // be (the files before it are in place then).
  bool put_in_place(std::string& error);

 private:
  struct Staged {
    std::string path;
    std::string temporary;   // empty once it is the file itself
    bool replace = false;    // the export may write over an earlier one
    bool replacing = false;  // there is one
    int fd = -1;             // held while staged
    bool stream = false;
    std::string stream_text;
  };
  std::vector<Staged> staged_;
};

// The temporaries an export or a backup that was stopped left in the folder.
void remove_stopped_temporaries(const std::string& folder);

// The folder a path lies in ("." for a bare name).
std::string folder_of(const std::string& path);

// Empty when a new file may be made at the path: a name that is free and
// none of the system's own, in a folder that may be written, or a device
// or a pipe; else the reason, naming the path and ending in nothing_done.
std::string new_file_refusal(const std::string& path, const char* nothing_done);

// Writes the whole text to a new file, made beside its name (as an
// export's are, the temporaries of a stopped one removed first) and put in
// place only while the name is still free, or straight to a device or a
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
