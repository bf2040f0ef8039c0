/*
 * Keeps several key lists in one table of key and record pairs, each list a range given by a begin
 * and an end bound, with the number of positions in use as the last bound. Lookups scan one range;
 * adding or removing an entry shifts the table and moves the later bounds with it. Position 0 lies
 * in no list, so it can stand for "not found". The table is loaded from and stored to an image
 * file or a session record, and as neither holds the bounds, the caller supplies them on loading.
 */
#include "files/directory.hpp"

#include <algorithm>
#include <cstring>

#include "codec.hpp"
#include "dos_files.hpp"
#include "program.hpp"
#include "session.hpp"
#include "session_layout.hpp"

namespace arbill {

namespace {

constexpr int kDirectoryRecord = 4;

// Keys are compared as signed 16-bit numbers, so 65535 and -1 are the same key.
int16_t as_key(int key) { return static_cast<int16_t>(key); }

bool valid_list(int list) { return list >= 0 && list < directory_list::kCount; }

}  // namespace

// One unused entry at position 0 and every bound at 1: all lists are empty and one position is in
// use.
Directory::Directory() : entries_(1) { bounds_.fill(1); }

Directory::Directory(std::vector<DirectoryEntry> entries, const DirectoryBounds& bounds)
    : entries_(std::move(entries)) {
  // At least one entry must exist, or the clamp below would have an upper limit under its lower
  // one, which is undefined.
  if (entries_.empty()) entries_.resize(1);
  int available = static_cast<int>(entries_.size());
  int used = std::clamp(bounds[kPositionsInUseBound], 1, available);
  // Entries past the positions in use are dropped, so the table size and the last bound agree.
  // With 10 entries and a last bound of 12, used becomes 10, and a list bound of 15 becomes 10 as
  // well.
  entries_.resize(static_cast<size_t>(used));
  for (int j = 0; j < kPositionsInUseBound; ++j) bounds_[j] = std::clamp(bounds[j], 1, used);
  bounds_[kPositionsInUseBound] = used;
}

int Directory::list_size(int list) const {
  if (!valid_list(list)) return 0;
  // The constructor limits each bound on its own and does not order a pair, so an end may lie
  // before its begin; such a list counts as empty.
  return std::max(0, list_end(list) - list_begin(list));
}

int Directory::find(int list, int key) const {
  if (!valid_list(list)) return 0;
  int end = list_end(list);
  for (int p = list_begin(list); p < end; ++p)
    if (as_key(entries_[static_cast<size_t>(p)].key) == as_key(key)) return p;
  return 0;
}

// The result 0 for a position outside the table may also be a real key, so it does not prove that
// the position is bad.
int Directory::key(int position) const {
  if (position < 0 || position >= positions()) return 0;
  return entries_[static_cast<size_t>(position)].key;
}

int Directory::record(int position) const {
  if (position < 0 || position >= positions()) return 0;
  return entries_[static_cast<size_t>(position)].record;
}

void Directory::set_record(int position, int record) {
  if (position < 0 || position >= positions()) return;
  entries_[static_cast<size_t>(position)].record = static_cast<int16_t>(record);
}

// The entry stays where it is and duplicates are not looked for. The caller must keep the list in
// ascending order, since insert relies on it to find the place.
void Directory::set_key(int position, int key) {
  if (position < 0 || position >= positions()) return;
  entries_[static_cast<size_t>(position)].key = as_key(key);
}

// Returns the new position, or 0 for an invalid list or a key already there. Say list 1 has keys
// 10 and 20 at positions 3 and 4, with bounds 3 and 5. Key 15 goes to position 4, 20 moves to 5,
// and the end becomes 6. Positions a caller noted earlier at or after the new one must be looked
// up again.
int Directory::insert(int list, int key, int record) {
  if (!valid_list(list) || find(list, key) != 0) return 0;
  int place = list_begin(list);
  int end = std::max(list_begin(list), list_end(list));
  while (place < end && as_key(entries_[static_cast<size_t>(place)].key) < as_key(key)) ++place;
  entries_.insert(entries_.begin() + place,
                  DirectoryEntry{as_key(key), static_cast<int16_t>(record)});
  // This list's end and every later bound move up with the entries behind it.
  for (int j = 2 * list + 1; j < kDirectoryBounds; ++j) ++bounds_[j];
  return place;
}

// The owning list is searched for because its end and all later bounds must drop by one. Position
// 0 and positions past the lists belong to none and give false.
bool Directory::remove(int position) {
  for (int list = 0; list < directory_list::kCount; ++list) {
    if (position < list_begin(list) || position >= list_end(list)) continue;
    entries_.erase(entries_.begin() + position);
    for (int j = 2 * list + 1; j < kDirectoryBounds; ++j) --bounds_[j];
    return true;
  }
  return false;
}

// Position 0 is written too, so an entry's place in the bytes is its position times the entry
// size.
std::vector<uint8_t> Directory::table_bytes() const {
  std::vector<uint8_t> bytes(entries_.size() * directory_layout::kEntrySize);
  for (size_t p = 0; p < entries_.size(); ++p) {
    uint8_t* entry = bytes.data() + p * directory_layout::kEntrySize;
    put_int16(entry + directory_layout::kKey, entries_[p].key);
    put_int16(entry + directory_layout::kRecord, entries_[p].record);
  }
  return bytes;
}

// A negative count gives an empty table. The caller must make sure that the bytes hold count
// entries.
std::vector<DirectoryEntry> directory_entries(const uint8_t* bytes, int count) {
  std::vector<DirectoryEntry> entries(static_cast<size_t>(std::max(count, 0)));
  for (size_t p = 0; p < entries.size(); ++p) {
    const uint8_t* entry = bytes + p * directory_layout::kEntrySize;
    entries[p].key = get_int16(entry + directory_layout::kKey);
    entries[p].record = get_int16(entry + directory_layout::kRecord);
  }
  return entries;
}

std::vector<uint8_t> directory_image_bytes(const Directory& directory) {
  using namespace directory_image_layout;
  std::vector<uint8_t> table = directory.table_bytes();
  std::vector<uint8_t> bytes(std::begin(kHeader), std::end(kHeader));
  // Bytes between the header and the table are filled with zeros.
  bytes.resize(kTable);
  // The length is in bytes, not entries; load_directory_image divides it by the entry size.
  put_int16(bytes.data() + kLength, static_cast<int>(table.size()));
  bytes.insert(bytes.end(), table.begin(), table.end());
  return bytes;
}

int load_directory_image(const std::string& dos_name, const DirectoryBounds& bounds,
                         Directory& directory) {
  using namespace directory_image_layout;
  std::vector<uint8_t> bytes;
  if (int error = dos::read_bytes(dos_name, bytes)) return error;
  if (bytes.size() < static_cast<size_t>(kTable) ||
      std::memcmp(bytes.data(), kHeader, sizeof kHeader) != 0)
    return error_code::kDamagedFile;
  int length = get_word(bytes.data() + kLength);
  int used = bounds[kPositionsInUseBound];
  // The table must consist of whole entries, lie within the file and hold at least the positions
  // in use. It may hold more; only the first used entries are taken.
  if (length % directory_layout::kEntrySize != 0 ||
      static_cast<size_t>(kTable + length) > bytes.size() || used < 1 ||
      used > length / directory_layout::kEntrySize)
    return error_code::kDamagedFile;
  std::vector<DirectoryEntry> entries = directory_entries(bytes.data() + kTable, used);
  // Every member of a list names a record of its file.
  for (int list = 0; list < directory_list::kCount; ++list)
    for (int p = std::max(bounds[2 * list], 1); p < std::min(bounds[2 * list + 1], used); ++p)
      if (entries[static_cast<size_t>(p)].record < 1) return error_code::kDamagedFile;
  // Assigned only after every check has passed, so a failed load leaves the caller's directory as
  // it was.
  directory = Directory(std::move(entries), bounds);
  return dos::kOk;
}

int save_directory_image(const std::string& dos_name, const Directory& directory) {
  return dos::write_bytes(dos_name, directory_image_bytes(directory));
}

int directory_capacity(const Session& session) {
  return session.ses_word(layout::ses::kDirectoryCapacity);
}

namespace {

// Record 4 holds 4N + 4 bytes: room for N + 1 positions.
bool fits_session_record(const Session& session, int positions) {
  // The extra position is the unused one at 0: a capacity of 100 allows 101 positions.
  return session.record_count() >= kDirectoryRecord && positions >= 1 &&
         positions <= directory_capacity(session) + 1;
}

}  // namespace

int load_session_directory(const Session& session, const DirectoryBounds& bounds,
                           Directory& directory) {
  int used = bounds[kPositionsInUseBound];
  // Checked before the buffer is sized, so a count of zero or less never gets there.
  if (!fits_session_record(session, used)) return error_code::kDamagedFile;
  int address = session.record_address(kDirectoryRecord);
  std::vector<uint8_t> bytes(static_cast<size_t>(used) * directory_layout::kEntrySize);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = session.byte(address + static_cast<int>(i));
  directory = Directory(directory_entries(bytes.data(), used), bounds);
  return dos::kOk;
}

int store_session_directory(Session& session, const Directory& directory) {
  // Tested before the first byte is stored, so a directory that is too large leaves the session
  // unchanged. The bounds are not stored here; the caller has to keep them in step with the table.
  if (!fits_session_record(session, directory.positions())) return error_code::kDamagedFile;
  int address = session.record_address(kDirectoryRecord);
  std::vector<uint8_t> bytes = directory.table_bytes();
  for (size_t i = 0; i < bytes.size(); ++i)
    session.set_byte(address + static_cast<int>(i), bytes[i]);
  return dos::kOk;
}

}  // namespace arbill
