// Files a command keeps on a drive between its company writes: end-of-
// period's work files, each written whole by a write of its own and removed
// by the write that switches the new period in. Before the first of them is
// made the command names them in a note on the drive, ".~ID.WRK" (a record
// whose changes are the removals of those files), and holds an flock on the
// note for as long as they may be there. A command stopped on the way
// leaves the note with nobody holding it: the next recovery of the drive
// removes the files it names, then the note. A note that is held belongs to
// a command still at work and is left alone.
#pragma once

#include <string>
#include <vector>

namespace arbill {

class WorkFiles {
 public:
  WorkFiles() = default;
  WorkFiles(const WorkFiles&) = delete;
  WorkFiles& operator=(const WorkFiles&) = delete;
  // Lets the note go: one that is not done stays for the next recovery,
  // which removes what is left of the files.
  ~WorkFiles();

  // Names the files (DOS names, all on one drive) before they are made;
  // kOk or the DOS error that kept the note from being made.
  int note(const std::vector<std::string>& dos_names);
  // The files are gone: so is the note.
  void done();

 private:
  int fd_ = -1;
  std::string note_path_;
};

}  // namespace arbill

namespace arbill::commit {

// Recovery's side: the files of the note and the note go, unless a live
// command holds it. Under the directory's write lock.
void remove_stopped_work_files(const std::string& directory, const std::string& note_name);

}  // namespace arbill::commit
