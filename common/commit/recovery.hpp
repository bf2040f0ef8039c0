// Finishing or discarding the company writes a process left cut off on a
// drive: a decided write (its record renamed on its first drive) is rolled
// forward, any other is taken away with its contents files, and hidden
// files of no write are removed. It runs under the write locks of every
// drive the leftover writes name, which it adds to the locks held.
#pragma once

#include <string>

#include "commit/drive_locks.hpp"

namespace arbill::commit {

// Does the directory hold any hidden file of the layer?
bool has_leftovers(const std::string& directory);

// With the directory's lock held (taken when it is not); true when nothing
// is left there that a later recovery would have to look at.
bool recover_locked(const std::string& directory, DriveLocks& locks);

}  // namespace arbill::commit
