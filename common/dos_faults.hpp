// The fault injector of the file services, for tests only: it makes one step
// that changes a drive fail with a DOS error, or ends the process dead just
// before it, so that a test can show that a command leaves its company
// exactly as before or exactly as after at every step. A production run
// never sets its environment variables and then it does nothing.
//
//   ARBILL_FAULT="PROGRAM KIND N FAULT"
//     PROGRAM  the program it applies in: the program file's name without
//              ".EXE" ("02POSTS", "02ENTRY") or a tool's word ("import")
//     KIND     write, create, rename, delete, fsync, or step (any of them);
//              or one of the accesses that change nothing, which "step"
//              does not count: read (a file read whole) or session (the
//              open of the session segment)
//     N        the n-th step of that kind in the process, from 1
//     FAULT    61 (disk full), 70 (write protected), 71 (not ready), or
//              kill (the process ends at once, as if the power went); a
//              read may fail with any DOS error number (5: the drive could
//              not read it), the session open fails as the host's would on
//              a full disk (ENOSPC), a read-only one (EROFS) or anything
//              else (EIO)
//   ARBILL_FAULT_TRACE=FILE
//     every step of every program is appended to FILE as a line
//     "PROGRAM step KIND NAME", every access as "PROGRAM access KIND NAME",
//     and the moment a company write is decided as "PROGRAM mark decided".
#pragma once

#include <string>
#include <string_view>

namespace arbill::dos::fault {

enum class Step { kWrite, kCreate, kRename, kDelete, kFsync };

// Called just before every step; kOk (0) to go on, else the DOS error the
// step is to fail with. It may end the process.
int before(Step step, std::string_view host_path);

enum class Access { kRead, kSession };

// The same before every access.
int before(Access access, std::string_view host_path);

// The host's error number for a failed session open: ENOSPC, EROFS or EIO.
int host_error_number(int dos_error);

// Notes a point the file services passed, in the trace only.
void mark(std::string_view what);

// The name the injector knows this process by; by default the program
// file's name without ".EXE".
void set_program(std::string name);

}  // namespace arbill::dos::fault
