// A session segment for unit tests, mapped from a scratch file that is
// removed at once: the mapping stays while the segment lives.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "session.hpp"

namespace arbill::testing {

// name: the start of the scratch file's name ("arbill-report").
inline void map_scratch_segment(Segment& segment, const std::string& name) {
  std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
  int fd = ::mkstemp(pattern.data());
  if (fd >= 0) ::close(fd);
  if (!segment.create(pattern)) throw std::runtime_error("cannot create a session segment");
  std::filesystem::remove(pattern);
}

}  // namespace arbill::testing
