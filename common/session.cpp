/*
 * Reads and writes the session that the programs share, a fixed-size segment mapped from a file.
 * Segment attaches the file, and Session lays numbers, texts, records, the command queue and the
 * request to run a program over its bytes. Numbers of two bytes have the low byte first. Changes
 * go straight into the shared mapping, so there is no separate step to save them.
 */
#include "session.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "dos_faults.hpp"
#include "run_files.hpp"
#include "system_values.hpp"

namespace arbill {

// Command 12 with option 3 gives "12.3"; option 0 means none and gives "12".
std::string QueueEntry::text() const {
  std::string result = std::to_string(command);
  if (option != 0) result += "." + std::to_string(option);
  return result;
}

Segment::~Segment() {
  if (bytes_) ::munmap(bytes_, layout::kSegmentSize);
}

bool Segment::map(const std::string& path) {
  return attach(path, run_files::Open::kExisting);
}

bool Segment::create(const std::string& path) {
  return attach(path, run_files::Open::kCreate);
}

bool Segment::attach(const std::string& path, run_files::Open how) {
  if (bytes_) ::munmap(bytes_, layout::kSegmentSize);
  // Set to null at once, so that a failure below leaves no stale pointer for the destructor to
  // unmap a second time.
  bytes_ = nullptr;
  // Asked before the file is touched; a fault is reported in the same words as a real failure to
  // open.
  if (int fault = dos::fault::before(dos::fault::Access::kSession, path)) {
    error_ = "cannot open " + path + ": " + std::strerror(dos::fault::host_error_number(fault));
    return false;
  }
  int fd = run_files::open_file(path, layout::kSegmentSize, how, error_);
  if (fd < 0) return false;
  // An existing file has had its exact size checked by open_file; with kCreate it may be empty and
  // must be stretched before it is mapped.
  bool sized = how == run_files::Open::kExisting || ::ftruncate(fd, layout::kSegmentSize) == 0;
  void* mapped = sized ? ::mmap(nullptr, layout::kSegmentSize, PROT_READ | PROT_WRITE, MAP_SHARED,
                                fd, 0)
                       : MAP_FAILED;
  // The reason is taken before the close, which could change errno. The mapping itself outlives
  // the descriptor.
  if (mapped == MAP_FAILED) error_ = "cannot map " + path + ": " + std::strerror(errno);
  ::close(fd);
  if (mapped == MAP_FAILED) return false;
  bytes_ = static_cast<uint8_t*>(mapped);
  return true;
}

bool Session::signature_ok() const {
  int at = header();
  // The bounds test comes first, so that a header offset near the end does not make memcmp read
  // past the segment.
  return at + 3 < layout::kSegmentSize && std::memcmp(bytes_ + at, "TXM", 3) == 0;
}

int Session::word(int address) const {
  return byte(address) | (byte(address + 1) << 8);
}

void Session::set_word(int address, int value) {
  // Only the low 16 bits are kept: 0x12345 is stored as 0x45, 0x23.
  set_byte(address, value & 0xFF);
  set_byte(address + 1, (value >> 8) & 0xFF);
}

std::string Session::text(int address, int length) const {
  std::string result;
  for (int i = 0; i < length; ++i) result.push_back(static_cast<char>(byte(address + i)));
  return result;
}

void Session::set_text(int address, std::string_view value, int width) {
  // Fills exactly width bytes: "AB" in a width of 4 gets two blanks, and a longer text is cut.
  for (int i = 0; i < width; ++i)
    set_byte(address + i, i < static_cast<int>(value.size()) ? value[i] : ' ');
}

std::string Session::counted_text(int address) const { return text(address + 1, byte(address)); }

void Session::set_counted_text(int address, std::string_view value) {
  // Takes size + 1 bytes, the length and then the text. There is no padding, so the end of a
  // longer earlier text stays behind it, out of reach of the count.
  set_byte(address, static_cast<int>(value.size()));
  for (size_t i = 0; i < value.size(); ++i) set_byte(address + 1 + static_cast<int>(i), value[i]);
}

int Session::allocate_record(int size) {
  int count = record_count();
  // Records grow downwards, each ending where the one before begins, and their addresses are kept
  // in words below the count byte. With two records, the third starts size bytes under the second
  // and its address goes to directory() - 6.
  int address = record_address(count) - size;
  set_byte(directory(), count + 1);
  set_word(directory() - 2 * (count + 1), address);
  return address;
}

void Session::release_record() {
  int count = record_count();
  // Drops the newest record by the count alone; its bytes and address word stay until the next
  // allocation writes over them.
  if (count > 0) set_byte(directory(), count - 1);
}

std::string Session::program_path() const {
  std::string path;
  path.push_back(static_cast<char>(sys(layout::sys::kProgramDrive)));
  path.push_back(':');
  path.push_back(static_cast<char>(sys(layout::sys::kPathSeparator)));
  return path;
}

std::string Session::company_file(std::string_view extension) const {
  std::string name;
  name.push_back(data_drive());
  // Drive C, code "12" and extension ".DAT" give "C:A-12.DAT".
  name += ":A-" + company_code();
  name += extension;
  return name;
}

int Session::drive_kind(char letter) const {
  // Capitals only: 'C' reads entry 2 of the table, while 'c' has no drive.
  if (letter < 'A' || letter > 'Z') return drive_kind::kNone;
  return sys(layout::sys::kDriveTable + (letter - 'A'));
}

double Session::os_version() const {
  // The minor number counts hundredths: 3 and 30 give 3.3.
  return hdr(layout::header::kOsMajor) + hdr(layout::header::kOsMinor) / 100.0;
}

std::string Session::version_text() const {
  int at = layout::ses::kVersion;
  // The first byte is a character and the other two are numbers: '2', 1, 0 gives "2.10".
  return std::string(1, static_cast<char>(ses(at))) + "." + std::to_string(ses(at + 1)) +
         std::to_string(ses(at + 2));
}

std::string Session::title() const {
  return ses_text(layout::ses::kTitle, ses(layout::ses::kTitleLength));
}

QueueEntry Session::current_command() const {
  int at = layout::ses::kCurrentCommand;
  return {ses(at), ses(at + 1), ses(at + 2)};
}

QueueEntry Session::queue_entry(int index) const {
  // An entry is three bytes, class, command and option, so index 2 starts 6 bytes into the queue.
  int at = layout::ses::kQueue + 3 * index;
  return {ses(at), ses(at + 1), ses(at + 2)};
}

void Session::set_queue_entry(int index, const QueueEntry& entry) {
  int at = layout::ses::kQueue + 3 * index;
  set_ses(at, entry.program_class);
  set_ses(at + 1, entry.command);
  set_ses(at + 2, entry.option);
}

void Session::advance_queue() {
  int base = record_address(3);
  // Moves the queue down by one entry of three bytes. It must go upwards, since source and target
  // overlap: each byte is read before the move three steps later writes over it.
  for (int k = layout::ses::kQueue; k <= layout::ses::kQueueMoveEnd; ++k)
    set_byte(base + k - 3, byte(base + k));
  set_byte(base + 103, 0);
}

void Session::clear_queue() {
  // The current command is wiped together with the entries waiting behind it.
  for (int k = layout::ses::kCurrentCommand; k <= layout::ses::kQueueClearEnd; ++k) set_ses(k, 0);
}

void Session::write_exec_request(const ExecRequest& request) {
  int at = header();
  set_byte(at + layout::header::kExecCode, request.code);
  set_word(at + layout::header::kExecWord1, request.words[0]);
  set_word(at + layout::header::kExecWord2, request.words[1]);
  set_word(at + layout::header::kExecWord3, request.words[2]);
  // A 13-character path runs straight into the argument text.
  int path_length = static_cast<int>(std::min<size_t>(request.path.size(),
                                                      layout::header::kExecPathWidth));
  for (int i = 0; i < path_length; ++i)
    set_byte(at + layout::header::kExecPath + i, request.path[i]);
  // The closing zero is written only when the path leaves room for it; exec_request() ends a
  // full-width path by its count instead.
  if (path_length < layout::header::kExecPathWidth)
    set_byte(at + layout::header::kExecPath + path_length, 0);
  int args = at + layout::header::kExecArguments;
  for (size_t i = 0; i < request.arguments.size(); ++i)
    set_byte(args + static_cast<int>(i), request.arguments[i]);
  set_byte(args + static_cast<int>(request.arguments.size()), 0);
}

Session::ExecRequest Session::exec_request() const {
  ExecRequest request;
  int at = header();
  request.code = byte(at + layout::header::kExecCode);
  request.words[0] = word(at + layout::header::kExecWord1);
  request.words[1] = word(at + layout::header::kExecWord2);
  request.words[2] = word(at + layout::header::kExecWord3);
  for (int i = 0; i < layout::header::kExecPathWidth; ++i) {
    int c = byte(at + layout::header::kExecPath + i);
    if (c == 0) break;
    request.path.push_back(static_cast<char>(c));
  }
  // Stops at the closing zero, or after 200 characters if none is found.
  for (int i = 0; i < 200; ++i) {
    int c = byte(at + layout::header::kExecArguments + i);
    if (c == 0) break;
    request.arguments.push_back(static_cast<char>(c));
  }
  return request;
}

}  // namespace arbill
