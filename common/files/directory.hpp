// The directory: a table of 4-byte entries (key, record number) holding the
// company's three lists, G/L accounts, repetitive charges and customers, each
// a run of consecutive positions delimited by the directory bounds of the
// status file. Position 0 belongs to no list. Between programs the table
// lives in the directory image ".X"; while a company is in use, in record 4
// of the session block.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "files/status_file.hpp"

namespace arbill {

class Session;

// The layout of one entry, in the table and in the image file.
namespace directory_layout {
constexpr int kEntrySize = 4;
constexpr int kKey = 0;     // int16: account number, charge code or customer number
constexpr int kRecord = 2;  // int16: record number in the list's data file
}  // namespace directory_layout

// The directory image file: a 7-byte header, then the table bytes.
namespace directory_image_layout {
constexpr uint8_t kHeader[] = {0xFD, 0x05, 0x06, 0x00, 0x00};
constexpr int kLength = 5;  // int16: the number of table bytes that follow
constexpr int kTable = 7;
}  // namespace directory_image_layout

namespace directory_list {
constexpr int kGlAccounts = 0;
constexpr int kRepetitiveCharges = 1;
constexpr int kCustomers = 2;
constexpr int kCount = 3;
}  // namespace directory_list

struct DirectoryEntry {
  int key = 0;
  int record = 0;
};

using DirectoryBounds = std::array<int, kDirectoryBounds>;

class Directory {
 public:
  // A new company's directory: position 0 only, every bound 1.
  Directory();
  // A table with its bounds. The bounds are brought into the table (each
  // between 1 and the number of positions) so that no lookup can leave it.
  Directory(std::vector<DirectoryEntry> entries, const DirectoryBounds& bounds);

  int positions() const { return static_cast<int>(entries_.size()); }
  const DirectoryBounds& bounds() const { return bounds_; }
  // First position of list k and one past its last; the list is empty when
  // the second is not above the first.
  int list_begin(int list) const { return bounds_[2 * list]; }
  int list_end(int list) const { return bounds_[2 * list + 1]; }
  int list_size(int list) const;

  // The position of key in list k; 0 when the list does not hold it.
  int find(int list, int key) const;
  int find_customer(int number) const { return find(directory_list::kCustomers, number); }
  int find_account(int number) const { return find(directory_list::kGlAccounts, number); }
  int find_charge(int code) const { return find(directory_list::kRepetitiveCharges, code); }

  // The two words of entry p (0 for a position outside the table).
  int key(int position) const;
  int record(int position) const;
  void set_record(int position, int record);
  void set_key(int position, int key);

  // Adds an entry to list k at its place in ascending key order; the later
  // lists move up one position and their bounds with them. Returns the new
  // position, or 0 when the key is in the list already or the list number is
  // not one of the three.
  int insert(int list, int key, int record);
  // Takes the entry at position p out of its list; the later lists move down.
  // False when p is not a member of any list.
  bool remove(int position);
  // Is there room for more entries in a table of capacity N entries?
  bool has_room(int capacity, int more = 1) const { return positions() + more <= capacity; }

  // The table bytes of positions 0 .. bound 6 - 1, as they are in memory.
  std::vector<uint8_t> table_bytes() const;
  // Writes the bounds into the status (they change when entries come and go).
  void store_bounds(CompanyStatus& status) const { status.bounds = bounds_; }

 private:
  std::vector<DirectoryEntry> entries_;
  DirectoryBounds bounds_{};
};

// The table from its bytes: one entry per 4 bytes.
std::vector<DirectoryEntry> directory_entries(const uint8_t* bytes, int count);

// The directory image ".X": header, length and table. Loading takes the
// bounds from the status file; a file whose header or length is wrong, or
// that holds fewer positions than bound 6 says, is the damaged file error.
std::vector<uint8_t> directory_image_bytes(const Directory& directory);
int load_directory_image(const std::string& dos_name, const DirectoryBounds& bounds,
                         Directory& directory);
int save_directory_image(const std::string& dos_name, const Directory& directory);

// Record 4 of the session block: bound 6 entries from its start; capacity N
// entries (session bytes 260-261). Loading fails with the damaged file
// error when record 4 is not allocated or bound 6 is beyond its capacity;
// storing fails the same way when the table does not fit.
int directory_capacity(const Session& session);
int load_session_directory(const Session& session, const DirectoryBounds& bounds,
                           Directory& directory);
int store_session_directory(Session& session, const Directory& directory);

}  // namespace arbill
