// Files of the host named on the command line (key scripts, snaps, CSV
// files, folders): each is checked before the run starts, so a wrong name
// ends with a message that says what is wrong with it instead of a run that
// reads nothing or writes nowhere.
#pragma once

#include <string>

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

// Writes the whole text to the file. A new or regular file is written
// beside it and renamed into place once the text is safely down, so a full
// disk or a crash leaves the file as it was; a device or a pipe (such as
// /dev/stdout) is written straight. False, with the reason naming the path,
// when it cannot.
bool write_host_file(const std::string& path, const std::string& text, std::string& error);

// The path made absolute against the current folder.
std::string absolute_path(const std::string& path);

}  // namespace arbill::supervisor
