// Temporary drives for unit tests of the file layers.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dos_files.hpp"
#include "installation.hpp"

namespace arbill::testing {

// An installation whose drives live in a fresh temporary directory. The
// conf lines name the drives ("drive B = b kind=1 capacity=4096").
class TempDrives {
 public:
  explicit TempDrives(const std::string& conf = "drive A = a kind=2\ndrive C = c kind=2\n") {
    std::string pattern = (std::filesystem::temp_directory_path() / "arbill-unit-XXXXXX").string();
    home_ = ::mkdtemp(pattern.data());
    installation_ = parse_installation(conf, home_);
    for (const auto& drive : installation_.drives)
      std::filesystem::create_directories(drive.directory);
    dos::use_installation(installation_);
  }
  ~TempDrives() {
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
  }
  std::string path(char drive, const std::string& name) const {
    return installation_.drive(drive)->directory + "/" + name;
  }
  void write(char drive, const std::string& name, const std::string& bytes) const {
    std::ofstream(path(drive, name), std::ios::binary) << bytes;
  }
  std::string read(char drive, const std::string& name) const {
    std::ifstream in(path(drive, name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  const std::string& home() const { return home_; }
  Installation& installation() { return installation_; }

 private:
  std::string home_;
  Installation installation_;
};

}  // namespace arbill::testing
