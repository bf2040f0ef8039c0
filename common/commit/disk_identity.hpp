// The identity of the disk a drive's directory holds. A write of several
// drives may be decided on one of them and finished from another; a drive
// that is not there when its record is looked at, or whose folder is there
// but empty (the disk taken out, the mount point left), cannot tell whether
// the write was decided. So every drive of such a write carries a file of
// the layer, ".~DISK", with a random identity made the first time, and the
// write's record names the identity each drive had: a drive is asked only
// when it is the same disk again.
#pragma once

#include <optional>
#include <string>

#include "commit/commit_record.hpp"

namespace arbill::commit {

// The identity in the directory; nullopt when there is none that can be
// read (no such directory, no file, a damaged one).
std::optional<std::string> read_disk_id(const std::string& directory);

// The directory's identity, made (durably, under the caller's write lock of
// the directory) when it has none; temporary names the hidden file it is
// written to first. kOk or a DOS error.
int ensure_disk_id(const std::string& directory, const std::string& temporary, std::string& id);

// Is the directory the disk the record saw: is the same identity there?
bool same_disk(const std::string& directory, const std::string& recorded_id);

}  // namespace arbill::commit
