// The values the installation gives the system record: where the programs
// are kept and what each drive of the drive table is.
#pragma once

namespace arbill {

// The program media byte.
namespace program_media {
constexpr int kDiskettes = 1;
constexpr int kFixedDisk = 2;
}  // namespace program_media

// With the programs on diskettes: this edition has two, data entry and
// posting sharing the first and maintenance on the second; an edition of
// three gives every program class its own.
constexpr int kProgramDiskettes = 2;

// The diskette a program class (1 data entry, 2 posting, 3 maintenance)
// lives on.
constexpr int diskette_of(int program_class) {
  if (kProgramDiskettes == 3) return program_class;
  return program_class == 3 ? 2 : 1;
}

// The filled byte: set once the queue runner's first start has filled the
// session block from the system configuration.
constexpr int kSessionFilled = 1;

// A byte of the drive table, A..Z.
namespace drive_kind {
constexpr int kNone = 0;
constexpr int kDiskette = 1;
constexpr int kFixedDisk = 2;
}  // namespace drive_kind

}  // namespace arbill
