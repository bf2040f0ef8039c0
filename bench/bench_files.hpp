// What the benchmarks do with the host's files and programs: files read and
// written whole, written durably as a floor writes them, and a program run
// to its end.
#pragma once

#include <string>
#include <vector>

namespace arbill::bench {

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

// One read of the whole file, and one write of it (made durable with
// fdatasync when durably), as a floor reads and writes.
std::string read_whole(const std::string& path);
void write_whole(const std::string& path, const std::string& bytes, bool durably);
// The folder's entries made durable.
void sync_directory(const std::string& path);

struct Outcome {
  int status = -1;  // the exit status, -1 when it did not exit
};

// Runs a program to its end, its input from /dev/null, its output to the
// file named, its errors thrown away.
Outcome spawn_and_wait(const std::vector<std::string>& args, const std::string& out = "/dev/null");

}  // namespace arbill::bench
