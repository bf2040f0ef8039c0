// What the fuzz targets share: drives A and C in a temporary folder made once
// per process, and the input put there as a file for the readers that take
// DOS names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace arbill::fuzz {

// Makes the drives on the first call; later calls do nothing.
void use_fuzz_drives();

// Writes the input as the file of that name on the drive ('A' or 'C').
void put_file(char drive, const std::string& name, const uint8_t* data, size_t size);

// The host folder of the drive.
std::string drive_folder(char drive);

}  // namespace arbill::fuzz
