/*
 * Keeps the screen's cells and cursor in one block of bytes, either mapped from a file that
 * programs share or held in private memory. Either map() or use_memory() must come before the
 * cells are touched, since cells_ starts as null. Writes go straight into the block, so the next
 * program to map the file finds them there.
 */
#include "screen_buffer.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "codec.hpp"
#include "cp437.hpp"
#include "run_files.hpp"

namespace arbill {

ScreenBuffer::~ScreenBuffer() {
  if (mapped_) ::munmap(cells_, kFileSize);
}

bool ScreenBuffer::map(const std::string& path) {
  int fd = run_files::open_file(path, kFileSize, run_files::Open::kCreate, error_);
  if (fd < 0) return false;
  struct stat info {};
  // An empty file is a new one: it must be stretched before mapping, as pages past the end of a
  // file cannot be touched, and blanked after, as its bytes are zeros.
  bool fresh = ::fstat(fd, &info) == 0 && info.st_size == 0;
  void* mapped = MAP_FAILED;
  if (!fresh || ::ftruncate(fd, kFileSize) == 0)
    mapped = ::mmap(nullptr, kFileSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (mapped == MAP_FAILED) error_ = "cannot map " + path + ": " + std::strerror(errno);
  ::close(fd);
  if (mapped == MAP_FAILED) return false;
  // The old mapping goes only once the new one stands, so a failed map() leaves the earlier screen
  // usable.
  if (mapped_) ::munmap(cells_, kFileSize);
  cells_ = static_cast<uint8_t*>(mapped);
  mapped_ = true;
  if (fresh) clear();
  return true;
}

void ScreenBuffer::use_memory() {
  memory_.assign(kFileSize, 0);
  cells_ = memory_.data();
  clear();
}

void ScreenBuffer::clear() {
  std::fill(cells_, cells_ + kFileSize, 0);
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) set(row, column, ' ', 7);
}

void ScreenBuffer::set(int row, int column, uint8_t character, uint8_t attribute) {
  // Without the range test, column 80 would land in column 0 of the next row.
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return;
  cells_[offset(row, column)] = character;
  cells_[offset(row, column) + 1] = attribute;
}

void ScreenBuffer::set_cursor(int row, int column) {
  cells_[kCursorRow] = static_cast<uint8_t>(row);
  cells_[kCursorColumn] = static_cast<uint8_t>(column);
}

std::vector<uint8_t> ScreenBuffer::snapshot() const {
  return std::vector<uint8_t>(cells_, cells_ + kFileSize);
}

void ScreenBuffer::restore(const std::vector<uint8_t>& snapshot) {
  if (snapshot.size() == static_cast<size_t>(kFileSize))
    std::copy(snapshot.begin(), snapshot.end(), cells_);
}

std::vector<std::string> ScreenBuffer::text_rows(int width) const {
  std::vector<std::string> rows;
  for (int row = 0; row < kRows; ++row) {
    // Trimmed while each character is still one byte; row_bytes has turned zero cells into blanks,
    // so those go too.
    std::string bytes = rtrim(row_bytes(row, width));
    std::string text;
    for (char c : bytes) text += cp437_to_utf8(static_cast<uint8_t>(c));
    rows.push_back(text);
  }
  return rows;
}

std::string ScreenBuffer::row_bytes(int row, int width) const {
  std::string bytes;
  for (int column = 0; column < width && column < kColumns; ++column) {
    uint8_t c = character(row, column);
    bytes.push_back(static_cast<char>(c == 0 ? ' ' : c));
  }
  return bytes;
}

}  // namespace arbill
