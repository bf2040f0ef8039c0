// A file of fixed-length records kept in memory while it is open: every
// record is read once when the file opens, reads come from memory and every
// write goes to the file and to the copy. The journal and the invoice index
// are read from end to end over and over; this keeps that cheap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dos_files.hpp"

namespace arbill {

class CachedRecords {
 public:
  int open(const std::string& dos_name, int record_length);           // creates when absent
  int open_existing(const std::string& dos_name, int record_length);  // kFileNotFound when absent
  // Takes the records from bytes already read, without a file (the dump).
  void load(std::vector<uint8_t> bytes, int record_length);
  // Reads the whole file in one go and keeps no file open, so nothing can
  // be written (the reports, which only read).
  int read_all(const std::string& dos_name, int record_length);
  int close();
  // Closes the file and opens it again (the journal after every saved batch).
  int reopen();
  bool is_open() const { return file_.is_open(); }
  const std::string& name() const { return name_; }
  int record_length() const { return record_length_; }

  // Whole records the file holds; a partial record at the end does not count.
  int records() const;
  // Does record n lie wholly in the file?
  bool holds(int record) const { return record >= 1 && record <= records(); }
  // Record n, or nullptr when the file does not hold it whole.
  const uint8_t* record(int number) const;
  // Record n copied into buffer, as a read of the file gives it: a record
  // beyond the end reads as zeros, a number below 1 is the bad file name
  // error.
  int read(int number, uint8_t* buffer) const;

  // Writes record n to the file and then to the copy; on a DOS error the
  // copy is left as it was.
  int write(int number, const uint8_t* bytes);
  // Changes some bytes of record n in place (a chain link).
  int patch(int number, int offset, const uint8_t* bytes, int length);

 private:
  int fill_from_file();

  dos::RandomFile file_;
  std::string name_;
  int record_length_ = 1;
  std::vector<uint8_t> bytes_;
};

}  // namespace arbill
