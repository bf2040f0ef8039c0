// A company file of fixed-length records of one kind, each record read and
// written whole through the kind's codec; the record of an item is the one
// its entry in the directory names.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <tuple>

#include "dos_files.hpp"
#include "files/directory.hpp"

namespace arbill {

template <typename Item, typename Record, Item (*decode)(const Record&),
          Record (*encode)(const Item&)>
class RecordFile {
 public:
  static constexpr int kRecordLength = static_cast<int>(std::tuple_size_v<Record>);

  // Opens for reading and writing, creating the file when absent.
  int open(const std::string& dos_name) { return file_.open(dos_name, kRecordLength); }
  // Opens an existing file only.
  int open_existing(const std::string& dos_name) {
    return file_.open_existing(dos_name, kRecordLength);
  }
  int close() { return file_.close(); }
  bool is_open() const { return file_.is_open(); }
  int records() const { return file_.records(); }

  int read(int record, Item& item) const {
    Record bytes{};
    if (int error = file_.read(record, bytes.data())) return error;
    item = decode(bytes);
    return dos::kOk;
  }
  int write(int record, const Item& item) {
    Record bytes = encode(item);
    return file_.write(record, bytes.data());
  }
  // The item at directory position p.
  int read_at(const Directory& directory, int position, Item& item) const {
    return read(directory.record(position), item);
  }
  int write_at(const Directory& directory, int position, const Item& item) {
    return write(directory.record(position), item);
  }

 private:
  dos::RandomFile file_;
};

}  // namespace arbill
