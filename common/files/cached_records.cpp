#include "files/cached_records.hpp"

#include <algorithm>
#include <cstring>

namespace arbill {

int CachedRecords::open(const std::string& dos_name, int record_length) {
  if (int error = file_.open(dos_name, record_length)) return error;
  name_ = dos_name;
  record_length_ = record_length;
  return fill_from_file();
}

int CachedRecords::open_existing(const std::string& dos_name, int record_length) {
  if (int error = file_.open_existing(dos_name, record_length)) return error;
  name_ = dos_name;
  record_length_ = record_length;
  return fill_from_file();
}

void CachedRecords::load(std::vector<uint8_t> bytes, int record_length) {
  file_.close();
  name_.clear();
  record_length_ = std::max(record_length, 1);
  bytes_ = std::move(bytes);
}

int CachedRecords::read_all(const std::string& dos_name, int record_length) {
  std::vector<uint8_t> bytes;
  if (int error = dos::read_bytes(dos_name, bytes)) return error;
  load(std::move(bytes), record_length);
  return dos::kOk;
}

int CachedRecords::fill_from_file() {
  int error = dos::read_bytes(name_, bytes_);
  if (error) file_.close();
  return error;
}

int CachedRecords::close() {
  bytes_.clear();
  return file_.close();
}

int CachedRecords::reopen() {
  if (int error = file_.close()) return error;
  return file_.open(name_, record_length_);
}

int CachedRecords::records() const {
  return static_cast<int>(bytes_.size() / static_cast<size_t>(record_length_));
}

const uint8_t* CachedRecords::record(int number) const {
  if (!holds(number)) return nullptr;
  return bytes_.data() + static_cast<size_t>(number - 1) * record_length_;
}

int CachedRecords::read(int number, uint8_t* buffer) const {
  std::fill(buffer, buffer + record_length_, 0);
  if (number < 1) return dos::kBadFileName;
  if (const uint8_t* bytes = record(number))
    std::memcpy(buffer, bytes, static_cast<size_t>(record_length_));
  return dos::kOk;
}

int CachedRecords::write(int number, const uint8_t* bytes) {
  if (int error = file_.write(number, bytes)) return error;
  size_t offset = static_cast<size_t>(number - 1) * record_length_;
  // A record written past the end fills the gap with zeros, as the file does.
  if (bytes_.size() < offset + record_length_) bytes_.resize(offset + record_length_, 0);
  std::memcpy(bytes_.data() + offset, bytes, static_cast<size_t>(record_length_));
  return dos::kOk;
}

int CachedRecords::patch(int number, int offset, const uint8_t* bytes, int length) {
  std::vector<uint8_t> buffer(static_cast<size_t>(record_length_), 0);
  if (const uint8_t* current = record(number)) std::memcpy(buffer.data(), current, buffer.size());
  std::memcpy(buffer.data() + offset, bytes, static_cast<size_t>(length));
  return write(number, buffer.data());
}

}  // namespace arbill
