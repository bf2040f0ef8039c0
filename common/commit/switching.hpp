// The steps that carry a prepared company write through, shared by the
// write itself and by the recovery that finishes or discards one that was
// cut off. Every step may be taken again after a crash: an operation whose
// contents file is gone, or whose file was moved or removed already, was
// done before.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commit/commit_record.hpp"

namespace arbill::commit {

// The directory of each drive of the record, as this process reaches them.
using Directories = std::vector<std::string>;

// Whether the host file is there; removing one that may already be gone.
bool present(const std::string& path);
int remove_if_present(const std::string& path);

// The record in the file; nullopt when it cannot be read or is not whole.
std::optional<CommitRecord> read_record_file(const std::string& path);

// Carries out the operations of a decided write and makes them durable;
// kOk or the DOS error of the step that failed (the record then stays, and
// the next recovery takes the rest). With `only`, those on the drives it
// marks, the others being away: the records stay for them.
int roll_forward(const CommitRecord& record, const Directories& directories,
                 const std::vector<bool>* only = nullptr);
// After roll_forward: removes the contents files, the records of the other
// drives and at last the deciding record.
int finish(const CommitRecord& record, const Directories& directories);
// Removes what a write that was not decided left on every drive; the
// records go last, the deciding drive's at the very end.
void discard(const CommitRecord& record, const Directories& directories);

}  // namespace arbill::commit
