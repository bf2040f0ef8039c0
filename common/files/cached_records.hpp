// A file of fixed-length records held in memory: it is read whole when it
// opens, reads come from the copy, and writes change the copy only. A
// command puts what it changed into its company write (stage) and commits
// once; the file on the disk changes only then, all at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commit/company_write.hpp"
#include "dos_files.hpp"

namespace arbill {

class CachedRecords {
 public:
  // An absent file reads as a file of no record, and is made by the first
  // company write that puts records into it (kWriteProtected when it could
  // not be made).
  int open(const std::string& dos_name, int record_length);
  int open_existing(const std::string& dos_name, int record_length);  // kFileNotFound when absent
  // Takes the records from bytes already read, without a file (the dump).
  void load(std::vector<uint8_t> bytes, int record_length);
  // The whole file, which must be there (the reports, which only read).
  int read_all(const std::string& dos_name, int record_length);
  int close();
  bool is_open() const { return open_; }
  const std::string& name() const { return name_; }
  int record_length() const { return record_length_; }

  // Whole records the file holds; a partial record at the end does not count.
  int records() const;
  // Does record n lie wholly in the file? (Asked for every record read, so
  // without a division.)
  bool holds(int record) const {
    return record >= 1 &&
           static_cast<uint64_t>(record) * static_cast<uint64_t>(record_length_) <= bytes_.size();
  }
  // Record n, or nullptr when the file does not hold it whole.
  const uint8_t* record(int number) const {
    if (!holds(number)) return nullptr;
    return bytes_.data() + static_cast<size_t>(number - 1) * static_cast<size_t>(record_length_);
  }
  // Record n copied into buffer, as a read of the file gives it: a record
  // beyond the end reads as zeros, a number below 1 is the bad file name
  // error.
  int read(int number, uint8_t* buffer) const;

  // Changes record n in the copy; a record past the end fills the gap with
  // zeros, as the file would.
  int write(int number, const uint8_t* bytes);
  // Changes some bytes of record n in place (a chain link).
  int patch(int number, int offset, const uint8_t* bytes, int length);

  // Has the copy changed since it was read or last committed?
  bool changed() const { return changed_from_ != kUnchanged; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  // The allocation units the copy takes more than the file on the disk.
  int64_t units_to_grow() const;
  // Puts the changes into the write: the records from the first one changed
  // on (an append, or a patch near the end), or the whole file when most of
  // it changed.
  void stage(CompanyWrite& write) const;
  // The write went through: the disk holds the copy now.
  void committed();

 private:
  static constexpr size_t kUnchanged = SIZE_MAX;
  int read_file(const std::string& dos_name, int record_length, bool must_exist);

  std::string name_;
  int record_length_ = 1;
  bool open_ = false;
  std::vector<uint8_t> bytes_;
  uint64_t size_on_disk_ = 0;
  size_t changed_from_ = kUnchanged;  // the offset of the first byte changed
};

// Writes the changes of the files as one company write; kOk or the DOS
// error, with every file as it was. For the files of one command, each
// staged once.
template <typename... Files>
int commit_files(Files&... files) {
  CompanyWrite write;
  (files.stage(write), ...);
  int error = write.commit();
  if (error == dos::kOk) (files.committed(), ...);
  return error;
}

}  // namespace arbill
