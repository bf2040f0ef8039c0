// The values the installation gives the system record: where the programs
// are kept and what each drive of the drive table is.
#pragma once

namespace arbill {

// The program media byte.
namespace program_media {
constexpr int kDiskettes = 1;
constexpr int kFixedDisk = 2;
}  // namespace program_media

// A byte of the drive table, A..Z.
namespace drive_kind {
constexpr int kNone = 0;
constexpr int kDiskette = 1;
constexpr int kFixedDisk = 2;
}  // namespace drive_kind

}  // namespace arbill
