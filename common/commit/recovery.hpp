// Finishing or discarding the company writes a process left cut off on a
// drive: a decided write (its record renamed on its first drive) is rolled
// forward, one that was never decided is taken away with its contents
// files, and the scratch files of stopped programs are removed. It runs
// under the write locks of every drive the leftover writes name, which it
// adds to the locks held.
//
// A write that cannot be settled yet keeps its drive from being used: its
// deciding drive is away (or holds another disk), a drive it must still be
// carried through on is away, a step of carrying it through fails, or its
// decided record is damaged. No program reads or writes the drive's files
// until a later recovery settles it.
#pragma once

#include <string>
#include <vector>

#include "commit/drive_locks.hpp"
#include "installation.hpp"

namespace arbill {

// What a recovery of a drive's directory came to.
struct Recovery {
  enum class State {
    kClean,    // nothing is left that keeps the drive from being used
    kWaiting,  // a write waits for the drive in `needed`, the same disk, to be back
    kFailed,   // carrying a write through failed with `error`
    kDamaged,  // a decided write's record cannot be read: a person must look
  };
  State state = State::kClean;
  std::string directory;  // the drive that was recovered
  std::string needed;     // kWaiting: the directory of the drive to bring back
  int error = 0;          // kFailed: the DOS error of the step
  // The files (host paths) a finished write switched in: what a process
  // read of them before is out of date.
  std::vector<std::string> changed;

  bool usable() const { return state == State::kClean; }
};

// Recovers the directory: every write cut off there is finished or
// discarded where it can be. The entry point for a tool that must
// "recover this drive, or fail": it goes on only when usable().
Recovery recover_company_writes(const std::string& directory);
// The same for a drive of the installation.
Recovery recover_company_writes(const DriveSpec& drive);

// What a recovery of a drive that may not be written would have to do,
// changing nothing: kClean when its files can be read as they are (nothing
// was decided that is not yet switched in), else why not.
Recovery inspect_company_writes(const std::string& directory);

// A sentence for a tool's message: "a company write in DIR waits for
// DIR2: bring that disk back and try again", ...
std::string describe(const Recovery& recovery);

}  // namespace arbill

namespace arbill::commit {

// Does the directory hold anything a recovery would look at?
bool has_leftovers(const std::string& directory);

// With the directory's lock held (taken when it is not).
Recovery recover_locked(const std::string& directory, DriveLocks& locks);

}  // namespace arbill::commit
