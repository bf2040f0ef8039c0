// The run folder under the home holds the files one supervisor run shares
// between its programs: the session segment, the screen buffer, the script
// position and the supervisor's lock. Nobody else has any business there, so
// nothing in it is reached through a link, and a file of another user, or of
// a size the run did not give it, is refused rather than used or cut down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace arbill::run_files {

// Checks the folder, making it (mode 0700) when it does not exist: it must
// be a real directory, belong to this user and be writable by nobody else.
// Empty when it may be used; else the reason, naming the folder.
std::string check_folder(const std::string& folder);

enum class Open {
  kExisting,  // the file must be there already, with its size
  kCreate,    // made (0600, empty) when missing; an empty file is accepted
};

// Opens the file read-write without following a link. It must be a regular
// file of this user, of exactly `size` bytes (or empty, with kCreate); a
// file made here, or found with wider permissions, is set to 0600. The file
// descriptor, or -1 with the reason in error.
int open_file(const std::string& path, uint64_t size, Open how, std::string& error);

// Files the programs leave each other whole (the last report shown, how
// the queue's commands ended). A file is replaced by writing it beside
// itself and renaming it over, so a reader finds the old text or the new,
// never a part of one. Each gives "" or the reason.
std::string replace_file(const std::string& path, std::string_view bytes);
// The whole file in one read; a missing file is no error and found is then
// false. A file larger than limit, a link or another user's is refused.
std::string read_file(const std::string& path, size_t limit, std::string& bytes, bool& found);
// Is there a regular, non-empty file of this user?
bool holds_file(const std::string& path);
// A missing file is no error.
std::string remove_file(const std::string& path);

}  // namespace arbill::run_files
