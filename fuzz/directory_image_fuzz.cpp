// The directory image, loaded with bounds taken from the input's first 14
// bytes (a status file's bounds, as read_status lets them through or not).
#include <array>

#include "codec.hpp"
#include "files/directory.hpp"
#include "fuzz_drive.hpp"

using namespace arbill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kBoundBytes = 2 * kDirectoryBounds;
  if (size < kBoundBytes) return 0;
  fuzz::use_fuzz_drives();
  DirectoryBounds bounds{};
  for (int j = 0; j < kDirectoryBounds; ++j) bounds[j] = get_int16(data + 2 * j);
  fuzz::put_file('C', "A-FUZZ01.X", data + kBoundBytes, size - kBoundBytes);
  Directory directory;
  if (load_directory_image("C:A-FUZZ01.X", bounds, directory) != 0) return 0;
  for (int list = 0; list < directory_list::kCount; ++list) {
    directory.list_size(list);
    for (int p = directory.list_begin(list); p < directory.list_end(list); ++p)
      directory.find(list, directory.key(p));
  }
  directory_image_bytes(directory);
  return 0;
}
