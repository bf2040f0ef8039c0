// The session block: one 64 KiB segment shared by every program through a
// mapped file, holding the header, the record directory and the records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "run_files.hpp"
#include "session_layout.hpp"

namespace arbill {

// A queue entry: program class, command number, option.
struct QueueEntry {
  int program_class = 0;
  int command = 0;
  int option = 0;
  // "37.1", "73.99", "41"
  std::string text() const;
};

// The mapped segment file.
class Segment {
 public:
  Segment() = default;
  Segment(const Segment&) = delete;
  Segment& operator=(const Segment&) = delete;
  ~Segment();
  // Maps an existing segment file; false when it cannot be mapped, or is
  // a link, another user's file or of another size.
  bool map(const std::string& path);
  // Maps the segment file, making it when it is missing; its bytes are kept
  // (the caller lays the block out afresh).
  bool create(const std::string& path);
  // Why the last map or create failed.
  const std::string& error() const { return error_; }
  uint8_t* bytes() { return bytes_; }
  const uint8_t* bytes() const { return bytes_; }

 private:
  bool attach(const std::string& path, run_files::Open how);

  uint8_t* bytes_ = nullptr;
  std::string error_;
};

class Session {
 public:
  explicit Session(Segment& segment) : bytes_(segment.bytes()) {}

  // Checks the far pointer and the "TXM" signature.
  bool signature_ok() const;

  // Raw access inside the segment.
  uint8_t byte(int address) const { return bytes_[address & 0xFFFF]; }
  void set_byte(int address, int value) { bytes_[address & 0xFFFF] = static_cast<uint8_t>(value); }
  int word(int address) const;
  void set_word(int address, int value);
  std::string text(int address, int length) const;
  void set_text(int address, std::string_view text, int width);  // blank-padded
  std::string counted_text(int address) const;                   // length-prefixed
  void set_counted_text(int address, std::string_view text);

  // The header and the record directory.
  int header() const { return word(layout::kFarPointer); }
  int directory() const { return word(header() + layout::header::kDirectory); }
  int record_count() const { return byte(directory()); }
  int record_address(int record) const { return word(directory() - 2 * record); }
  // Allocates the next record directly below the last one; returns its address.
  int allocate_record(int size);
  void release_record();

  // Bytes of the header, the system record and the session record.
  int hdr(int offset) const { return byte(header() + offset); }
  void set_hdr(int offset, int value) { set_byte(header() + offset, value); }
  int sys(int offset) const { return byte(record_address(1) + offset); }
  void set_sys(int offset, int value) { set_byte(record_address(1) + offset, value); }
  int ses(int offset) const { return byte(record_address(3) + offset); }
  void set_ses(int offset, int value) { set_byte(record_address(3) + offset, value); }
  std::string ses_text(int offset, int length) const {
    return text(record_address(3) + offset, length);
  }
  void set_ses_text(int offset, std::string_view value, int width) {
    set_text(record_address(3) + offset, value, width);
  }
  int ses_word(int offset) const { return word(record_address(3) + offset); }
  void set_ses_word(int offset, int value) { set_word(record_address(3) + offset, value); }

  // Derived values every program uses.
  std::string program_path() const;  // "A:\"
  char data_drive() const { return static_cast<char>(ses(layout::ses::kDataDrive)); }
  std::string company_code() const { return ses_text(layout::ses::kCompanyCode, 6); }
  // data drive + ":" + "A-" + code + extension
  std::string company_file(std::string_view extension) const;
  int drive_kind(char letter) const;
  std::string key_name() const { return counted_text(record_address(1) + layout::sys::kKeyName); }
  std::string key_prefix() const {
    return counted_text(header() + layout::header::kKeyPrefix);
  }
  double os_version() const;
  bool diagnostic() const { return ses(layout::ses::kDiagnostic) != 0; }
  std::string version_text() const;
  std::string title() const;

  QueueEntry current_command() const;
  QueueEntry queue_entry(int index) const;  // further entry i, from session byte 63 + 3i
  void set_queue_entry(int index, const QueueEntry& entry);
  // Moves the first queue entry into the current command (bytes 63-104 down
  // by three) and zeroes byte 103.
  void advance_queue();
  // FLUSH: the current command and the whole queue after it are cleared.
  void clear_queue();

  // The exec request the supervisor acts on after the program ends.
  struct ExecRequest {
    int code = 0;
    std::string path;
    int words[3] = {0, 0, 0};
    std::string arguments;
  };
  void write_exec_request(const ExecRequest& request);
  ExecRequest exec_request() const;

  uint8_t* raw() { return bytes_; }

 private:
  uint8_t* bytes_;
};

// The byte offsets chosen for a fresh segment.
namespace segment_plan {
constexpr int kHeader = 0x0600;
constexpr int kServiceTable = 0x0700;
constexpr int kDirectory = 0x0800;
constexpr int kSystemRecord = 0xFF00;
}  // namespace segment_plan

}  // namespace arbill
