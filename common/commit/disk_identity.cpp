/*
 * Reads, makes and compares the identity line in a drive's directory: a fixed prefix, 32 lowercase
 * hex digits and a newline. ensure_disk_id keeps an identity that parses and otherwise puts a
 * fresh random one in place through a draft file. same_disk only reads, so asking about a drive
 * never gives it an identity. Nothing is cached; each call reads the file again.
 */
#include "commit/disk_identity.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "commit/switching.hpp"
#include "dos_files.hpp"

namespace arbill::commit {

namespace {

constexpr const char* kDiskIdMagic = "ARBILL-DISK ";
constexpr size_t kIdBytes = 16;

bool is_id_text(const std::string& text) {
  if (text.size() != 2 * kIdBytes) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Empty when the host has no random bytes to give.
std::string new_disk_id() {
  unsigned char bytes[kIdBytes] = {};
  size_t got = 0;
  // getrandom may be interrupted or return fewer bytes than asked, so got carries the progress
  // between calls.
  while (got < kIdBytes) {
    ssize_t n = ::getrandom(bytes + got, kIdBytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return "";
    got += static_cast<size_t>(n);
  }
  std::string id;
  char hex[3];
  for (unsigned char byte : bytes) {
    std::snprintf(hex, sizeof hex, "%02x", byte);
    id += hex;
  }
  return id;
}

}  // namespace

std::optional<std::string> read_disk_id(const std::string& directory) {
  std::string path = directory + "/" + kDiskIdName;
  // A symbolic link under the name fails to open, and a FIFO cannot block the open; both count as
  // no identity.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  char text[64] = {};
  ssize_t n;
  while ((n = ::read(fd, text, sizeof text - 1)) < 0 && errno == EINTR) {
  }
  ::close(fd);
  if (n <= 0) return std::nullopt;
  std::string line(text, static_cast<size_t>(n));
  std::string magic = kDiskIdMagic;
  if (line.rfind(magic, 0) != 0 || line.back() != '\n') return std::nullopt;
  // The prefix ends in a space and the line in a newline, so the length cannot underflow: 45 - 12
  // - 1 leaves 32 digits.
  std::string id = line.substr(magic.size(), line.size() - magic.size() - 1);
  if (!is_id_text(id)) return std::nullopt;
  return id;
}

int ensure_disk_id(const std::string& directory, const std::string& temporary, std::string& id) {
  if (std::optional<std::string> found = read_disk_id(directory)) {
    id = *found;
    return dos::kOk;
  }
  // Written whole beside its name and renamed into place, so that the name
  // never holds a part of one; a damaged one is replaced the same way.
  id = new_disk_id();
  if (id.empty()) return dos::kAccessDenied;
  std::string text = std::string(kDiskIdMagic) + id + "\n";
  std::string draft = directory + "/" + temporary;
  int error =
      dos::host::write_new_file(draft, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (!error) error = dos::host::rename_file(draft, directory + "/" + kDiskIdName);
  if (error) {
    remove_if_present(draft);
    return error;
  }
  // Until this sync succeeds the new name may not outlast a crash, so its error is the caller's.
  return dos::host::sync_directory(directory);
}

bool same_disk(const std::string& directory, const std::string& recorded_id) {
  // A record without an identity for the drive matches no disk.
  if (recorded_id.empty()) return false;
  std::optional<std::string> found = read_disk_id(directory);
  return found && *found == recorded_id;
}

}  // namespace arbill::commit
