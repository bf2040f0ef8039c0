// The text screen as PC video memory: 25 rows of (character, attribute)
// cells, kept in a mapped file so it survives a hand-off to the next program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace arbill {

class ScreenBuffer {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;  // the stride; a 40-column screen uses the left half

  ScreenBuffer() = default;
  ScreenBuffer(const ScreenBuffer&) = delete;
  ScreenBuffer& operator=(const ScreenBuffer&) = delete;
  ~ScreenBuffer();

  // Maps the buffer file, creating a blank screen when it does not exist;
  // false, with the reason in error(), when it cannot be mapped or is a
  // link, another user's file or of another size.
  bool map(const std::string& path);
  const std::string& error() const { return error_; }
  // A private in-memory screen (unit tests).
  void use_memory();
  // Blanks every cell and hides the cursor at row 0, column 0.
  void clear();

  uint8_t character(int row, int column) const { return cells_[offset(row, column)]; }
  uint8_t attribute(int row, int column) const { return cells_[offset(row, column) + 1]; }
  void set(int row, int column, uint8_t character, uint8_t attribute);

  int cursor_row() const { return cells_[kCursorRow]; }
  int cursor_column() const { return cells_[kCursorColumn]; }
  bool cursor_visible() const { return cells_[kCursorVisible] != 0; }
  void set_cursor(int row, int column);
  void set_cursor_visible(bool visible) { cells_[kCursorVisible] = visible ? 1 : 0; }

  // Every cell and the cursor, to put back as they were (a screen shown over
  // another one and taken away again).
  std::vector<uint8_t> snapshot() const;
  void restore(const std::vector<uint8_t>& snapshot);

  // The rows as UTF-8 text, width columns each, trailing blanks removed.
  std::vector<std::string> text_rows(int width) const;
  // One row as raw code page 437 bytes (for tests).
  std::string row_bytes(int row, int width) const;

  static constexpr int kFileSize = kRows * kColumns * 2 + 16;

 private:
  static int offset(int row, int column) { return (row * kColumns + column) * 2; }
  static constexpr int kCursorRow = kRows * kColumns * 2;
  static constexpr int kCursorColumn = kCursorRow + 1;
  static constexpr int kCursorVisible = kCursorRow + 2;

  uint8_t* cells_ = nullptr;
  bool mapped_ = false;
  std::vector<uint8_t> memory_;
  std::string error_;
};

}  // namespace arbill
