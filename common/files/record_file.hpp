// A company file of fixed-length records of one kind, each record read and
// written whole through the kind's codec; the record of an item is the one
// its entry in the directory names. The file is held in memory (read whole
// when it opens); writes change the copy, and the command's company write
// takes the changes to the disk.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <tuple>

#include "dos_files.hpp"
#include "files/cached_records.hpp"
#include "files/directory.hpp"

namespace arbill {

// A kind without a check of its own takes every record as read.
template <typename Item>
int check_record(const Item&) {
  return dos::kOk;
}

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
  const std::string& name() const { return file_.name(); }

  // A record beyond the end of the file reads as zeros.
  int read(int record, Item& item) const {
    Record bytes;
    if (int error = file_.read(record, bytes.data())) return error;
    item = decode(bytes);
    // Each kind says what its numbers may be (check_record beside its codec).
    return check_record(item);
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

  bool changed() const { return file_.changed(); }
  void stage(CompanyWrite& write) const { file_.stage(write); }
  void committed() { file_.committed(); }
  int64_t units_to_grow() const { return file_.units_to_grow(); }

 private:
  CachedRecords file_;
};

}  // namespace arbill
