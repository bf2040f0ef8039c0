// Items of the line-oriented configuration and status files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace arbill {

// A number as the files hold it: a leading blank for positive numbers and
// zero, a minus sign for negative ones; whole numbers without a point.
std::string number_item(double value);
// The standard decimal reading of an item; 0 when it holds no number.
double item_number(std::string_view text);
// True when the item is a plain decimal number as the files write them
// (blanks, a sign, digits with at most one point), with its value; false
// for anything else ("nan", "inf", "1e9", a word, nothing).
bool decimal_item(std::string_view text, double& value);

// Reads the items of a text file one after another.
class ItemReader {
 public:
  explicit ItemReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  bool at_end() const { return next_ >= lines_.size(); }
  // The next item; false when the file has ended.
  bool text(std::string& out);
  bool number(double& out);
  // The next item as a plain decimal number (decimal_item).
  enum class Read { kNumber, kEnd, kNotANumber };
  Read decimal(double& out);
  size_t position() const { return next_; }
  size_t remaining() const { return at_end() ? 0 : lines_.size() - next_; }

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

}  // namespace arbill
