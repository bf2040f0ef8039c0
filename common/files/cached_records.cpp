#include "files/cached_records.hpp"

#include <algorithm>
#include <cstring>

namespace arbill {

int CachedRecords::read_file(const std::string& dos_name, int record_length, bool must_exist) {
  close();
  int error = dos::read_bytes(dos_name, bytes_);
  if (error == dos::kFileNotFound && !must_exist) {
    // The file will be made by the write that first puts records into it.
    if (int writable = dos::check_drive(dos::resolve(dos_name), true)) return writable;
    error = dos::kOk;
  }
  if (error) return error;
  name_ = dos_name;
  record_length_ = std::max(record_length, 1);
  size_on_disk_ = bytes_.size();
  changed_from_ = kUnchanged;
  open_ = true;
  return dos::kOk;
}

int CachedRecords::open(const std::string& dos_name, int record_length) {
  return read_file(dos_name, record_length, false);
}

int CachedRecords::open_existing(const std::string& dos_name, int record_length) {
  return read_file(dos_name, record_length, true);
}

int CachedRecords::read_all(const std::string& dos_name, int record_length) {
  return read_file(dos_name, record_length, true);
}

void CachedRecords::load(std::vector<uint8_t> bytes, int record_length) {
  close();
  record_length_ = std::max(record_length, 1);
  bytes_ = std::move(bytes);
  size_on_disk_ = bytes_.size();
}

int CachedRecords::close() {
  bytes_.clear();
  name_.clear();
  open_ = false;
  size_on_disk_ = 0;
  changed_from_ = kUnchanged;
  return dos::kOk;
}

int CachedRecords::records() const {
  return static_cast<int>(bytes_.size() / static_cast<size_t>(record_length_));
}

int CachedRecords::read(int number, uint8_t* buffer) const {
  std::fill(buffer, buffer + record_length_, 0);
  if (number < 1) return dos::kBadFileName;
  if (const uint8_t* bytes = record(number))
    std::memcpy(buffer, bytes, static_cast<size_t>(record_length_));
  return dos::kOk;
}

int CachedRecords::write(int number, const uint8_t* bytes) {
  if (number < 1) return dos::kBadFileName;
  size_t offset = static_cast<size_t>(number - 1) * record_length_;
  if (bytes_.size() < offset + record_length_) bytes_.resize(offset + record_length_, 0);
  std::memcpy(bytes_.data() + offset, bytes, static_cast<size_t>(record_length_));
  changed_from_ = std::min(changed_from_, offset);
  return dos::kOk;
}

int CachedRecords::patch(int number, int offset, const uint8_t* bytes, int length) {
  if (number < 1 || offset < 0 || offset + length > record_length_) return dos::kBadFileName;
  // A record the copy holds is changed where it lies (posting patches links
  // by the thousand); one beyond it is written whole, zeros around the patch.
  if (holds(number)) {
    size_t start = static_cast<size_t>(number - 1) * record_length_;
    std::memcpy(bytes_.data() + start + offset, bytes, static_cast<size_t>(length));
    changed_from_ = std::min(changed_from_, start);
    return dos::kOk;
  }
  std::vector<uint8_t> buffer(static_cast<size_t>(record_length_), 0);
  std::memcpy(buffer.data() + offset, bytes, static_cast<size_t>(length));
  return write(number, buffer.data());
}

void CachedRecords::stage(CompanyWrite& write) const {
  if (!changed()) return;
  // Changes reaching into the first half are written as a new file beside
  // the old one; later ones go into the file itself once the write is decided.
  if (changed_from_ == 0 || changed_from_ < size_on_disk_ / 2) {
    write.replace(name_, bytes_);
    return;
  }
  write.write_at(name_, changed_from_,
                 std::vector<uint8_t>(bytes_.begin() + static_cast<std::ptrdiff_t>(changed_from_),
                                      bytes_.end()));
}

int64_t CachedRecords::units_to_grow() const {
  return dos::growth(size_on_disk_, bytes_.size());
}

void CachedRecords::committed() {
  size_on_disk_ = bytes_.size();
  changed_from_ = kUnchanged;
}

}  // namespace arbill
