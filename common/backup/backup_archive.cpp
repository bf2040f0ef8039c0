/*
 * Packs a backup into a gzip-compressed tar held in a string and takes such a string apart again,
 * through libarchive. Packing derives the manifest from the files, writes it as the first member
 * and then writes the files in their order in the backup. Unpacking reads the manifest first,
 * because the name, size and sum of each later member are judged against it as the member arrives,
 * and at the end looks for names that never came. Failures travel up as false with a sentence in
 * problem, and the first one ends the work.
 */
#include "backup/backup_archive.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <sha2.h>

#include <algorithm>
#include <memory>

namespace arbill::backup {

namespace {

// The manifest of every company the system can hold is a few hundred bytes.
constexpr int64_t kLargestManifest = 64 * 1024;
// What a file in the archive is made with: readable by everyone, as the
// companies' files are, and written by its owner.
constexpr int kFileMode = 0644;

using ArchivePointer = std::unique_ptr<struct archive, int (*)(struct archive*)>;
using EntryPointer = std::unique_ptr<struct archive_entry, void (*)(struct archive_entry*)>;

// libarchive calls this with each block of finished output. The untyped pointer is the string
// given to archive_write_open, so that string must outlive the archive object. Returning the full
// length tells libarchive that the whole block was taken.
la_ssize_t append_to(struct archive*, void* archive_bytes, const void* buffer, size_t length) {
  static_cast<std::string*>(archive_bytes)->append(static_cast<const char*>(buffer), length);
  return static_cast<la_ssize_t>(length);
}

// libarchive has no error text when nothing was recorded on the archive, so a null text leaves the
// bare sentence without a colon.
std::string reason(struct archive* archive, const char* what) {
  const char* text = archive_error_string(archive);
  return std::string(what) + (text ? std::string(": ") + text : "");
}

bool write_member(struct archive* archive, const std::string& name, const uint8_t* data,
                  size_t size, int64_t unix_time, std::string& problem) {
  EntryPointer entry(archive_entry_new(), archive_entry_free);
  archive_entry_set_pathname(entry.get(), name.c_str());
  archive_entry_set_size(entry.get(), static_cast<la_int64_t>(size));
  archive_entry_set_filetype(entry.get(), AE_IFREG);
  archive_entry_set_perm(entry.get(), kFileMode);
  archive_entry_set_mtime(entry.get(), unix_time, 0);
  if (archive_write_header(archive, entry.get()) != ARCHIVE_OK) {
    problem = reason(archive, "the archive cannot be made");
    return false;
  }
  // archive_write_data may take fewer bytes than offered, so the loop goes on from where it
  // stopped. A result of 0 counts as failure, since it would otherwise repeat forever. An empty
  // file skips the loop and is stored as its header alone.
  for (size_t done = 0; done < size;) {
    la_ssize_t wrote = archive_write_data(archive, data + done, size - done);
    if (wrote <= 0) {
      problem = reason(archive, "the archive cannot be made");
      return false;
    }
    done += static_cast<size_t>(wrote);
  }
  return true;
}

// A member a restore may take: a plain file under a name alone.
bool plain_file(struct archive_entry* entry) {
  // A hard link in a tar can carry the type of a regular file, so the type alone does not settle
  // it and the link fields are looked at too. The size and the name must be present because the
  // callers use both without a further test.
  return archive_entry_filetype(entry) == AE_IFREG && archive_entry_hardlink(entry) == nullptr &&
         archive_entry_symlink(entry) == nullptr && archive_entry_sparse_count(entry) == 0 &&
         archive_entry_size_is_set(entry) && archive_entry_pathname(entry) != nullptr;
}

// The member's bytes, exactly as many as its header says.
bool read_member(struct archive* archive, struct archive_entry* entry, std::vector<uint8_t>& bytes,
                 std::string& problem) {
  // The buffer is allocated from the header's size before any byte is read, so callers compare
  // that size with a limit or with the manifest first.
  size_t size = static_cast<size_t>(archive_entry_size(entry));
  bytes.assign(size, 0);
  size_t done = 0;
  while (done < size) {
    la_ssize_t got = archive_read_data(archive, bytes.data() + done, size - done);
    if (got < 0) {
      problem = reason(archive, "the archive is damaged");
      return false;
    }
    // A result of 0 means that the member's data has ended. If that comes early, done is short of
    // size and the comparison below refuses the member.
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  if (done != size) {
    problem = std::string("the archive is damaged: ") + archive_entry_pathname(entry) +
              " does not hold the bytes its header gives";
    return false;
  }
  return true;
}

// Gives a pointer into the manifest's own list, good only while that list is unchanged, or null
// when the name is not there.
const ManifestFile* named(const Manifest& manifest, const std::string& name) {
  for (const ManifestFile& file : manifest.files)
    if (file.name == name) return &file;
  return nullptr;
}

// The manifest, the first member.
bool read_manifest(struct archive* archive, Manifest& manifest, std::string& problem) {
  // The entry belongs to the reader and is reused by the next header call, so it is not freed
  // here, and what is needed from it is copied out.
  struct archive_entry* entry = nullptr;
  if (archive_read_next_header(archive, &entry) != ARCHIVE_OK) {
    problem = reason(archive, "the file is no backup archive");
    return false;
  }
  // The order of the tests matters: plain_file rules out a null name before a std::string is made
  // from it, and the size limit is applied before read_member allocates.
  if (!plain_file(entry) || kManifestName != std::string(archive_entry_pathname(entry)) ||
      archive_entry_size(entry) > kLargestManifest) {
    problem = "the archive holds no arbill backup manifest first";
    return false;
  }
  std::vector<uint8_t> bytes;
  if (!read_member(archive, entry, bytes, problem)) return false;
  std::optional<Manifest> parsed = parse_manifest(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), problem);
  if (!parsed) return false;
  manifest = std::move(*parsed);
  return true;
}

// One member after the manifest, checked against it.
bool read_file(struct archive* archive, struct archive_entry* entry, const Manifest& manifest,
               Backup& backup, std::string& problem) {
  // The cheap tests on name and size come before the data is read. As parse_manifest bounds the
  // sum of the listed sizes and a name is taken only once, the files kept in memory stay within
  // kLargestBackup.
  if (!plain_file(entry)) {
    const char* name = archive_entry_pathname(entry);
    problem = std::string("the archive holds ") + (name ? name : "a member without a name") +
              ", which is no plain file";
    return false;
  }
  std::string name = archive_entry_pathname(entry);
  const ManifestFile* listed = named(manifest, name);
  if (!listed) {
    problem = "the archive holds " + name + ", which the manifest does not name";
    return false;
  }
  for (const BackupFile& file : backup.files)
    if (file.name == name) {
      problem = "the archive holds " + name + " twice";
      return false;
    }
  if (static_cast<uint64_t>(archive_entry_size(entry)) != listed->size) {
    problem = name + " in the archive is not of the size the manifest gives";
    return false;
  }
  BackupFile file{name, {}};
  if (!read_member(archive, entry, file.bytes, problem)) return false;
  // The file joins the backup only after its sum agrees, so every entry in backup.files has passed
  // all the tests, even when a later member fails.
  if (sha256_hex(file.bytes) != listed->sum) {
    problem = name + " in the archive does not have the SHA-256 sum the manifest gives";
    return false;
  }
  backup.files.push_back(std::move(file));
  return true;
}

}  // namespace

std::string sha256_hex(const std::vector<uint8_t>& bytes) {
  SHA2_CTX context;
  SHA256Init(&context);
  SHA256Update(&context, bytes.data(), bytes.size());
  uint8_t digest[SHA256_DIGEST_LENGTH];
  SHA256Final(digest, &context);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t byte : digest) {
    // The high half of the byte comes first, so 0x3A gives "3a". parse_manifest accepts lower-case
    // digits only, and sums are compared as text, so the case must stay as it is.
    hex += kHex[byte >> 4];
    hex += kHex[byte & 0x0F];
  }
  return hex;
}

// Sizes and sums are computed from the bytes in memory, so the manifest describes exactly what
// pack_backup goes on to write.
Manifest manifest_of(const Backup& backup) {
  Manifest manifest;
  manifest.code = backup.code;
  manifest.ga_code = backup.ga_code;
  for (const BackupFile& file : backup.files)
    manifest.files.push_back({file.name, file.bytes.size(), sha256_hex(file.bytes)});
  return manifest;
}

bool pack_backup(const Backup& backup, int64_t unix_time, std::string& archive_bytes,
                 std::string& problem) {
  // append_to only adds to the string, so anything left in it would end up in front of the
  // archive. After a failure the string may hold part of an archive and is not to be used.
  archive_bytes.clear();
  ArchivePointer archive(archive_write_new(), archive_write_free);
  // The compression is libarchive's own (zlib), never an outside program.
  if (archive_write_add_filter_gzip(archive.get()) != ARCHIVE_OK ||
      archive_write_set_format_pax_restricted(archive.get()) != ARCHIVE_OK ||
      // The compressed stream is not padded out to a tape block.
      archive_write_set_bytes_in_last_block(archive.get(), 1) != ARCHIVE_OK ||
      archive_write_open(archive.get(), &archive_bytes, nullptr, append_to, nullptr) !=
          ARCHIVE_OK) {
    problem = reason(archive.get(), "the archive cannot be made");
    return false;
  }
  std::string manifest = encode_manifest(manifest_of(backup));
  if (!write_member(archive.get(), kManifestName, reinterpret_cast<const uint8_t*>(manifest.data()),
                    manifest.size(), unix_time, problem))
    return false;
  for (const BackupFile& file : backup.files)
    if (!write_member(archive.get(), file.name, file.bytes.data(), file.bytes.size(), unix_time,
                      problem))
      return false;
  // Closing writes the end of the tar and what the compressor still holds, so the string is
  // complete only after it, and an error can still appear here.
  if (archive_write_close(archive.get()) != ARCHIVE_OK) {
    problem = reason(archive.get(), "the archive cannot be made");
    return false;
  }
  return true;
}

// The backup is emptied first and filled member by member, so after false it may hold some of the
// files; only a true result makes it usable.
bool unpack_backup(const std::string& archive_bytes, Backup& backup, std::string& problem) {
  backup = Backup{};
  ArchivePointer archive(archive_read_new(), archive_read_free);
  if (archive_read_support_filter_gzip(archive.get()) != ARCHIVE_OK ||
      archive_read_support_format_tar(archive.get()) != ARCHIVE_OK ||
      archive_read_open_memory(archive.get(), archive_bytes.data(), archive_bytes.size()) !=
          ARCHIVE_OK) {
    problem = reason(archive.get(), "the file is no backup archive");
    return false;
  }
  Manifest manifest;
  if (!read_manifest(archive.get(), manifest, problem)) return false;
  backup.code = manifest.code;
  backup.ga_code = manifest.ga_code;
  for (;;) {
    struct archive_entry* entry = nullptr;
    int result = archive_read_next_header(archive.get(), &entry);
    if (result == ARCHIVE_EOF) break;
    // Anything but a clean header or the end of the archive is refused, including libarchive's
    // warnings, after which reading could have gone on.
    if (result != ARCHIVE_OK) {
      problem = reason(archive.get(), "the archive is damaged");
      return false;
    }
    if (!read_file(archive.get(), entry, manifest, backup, problem)) return false;
  }
  // read_file has already refused unlisted and repeated names, so finding every listed name here
  // proves that the two sets are equal. The files may follow the manifest in any order.
  for (const ManifestFile& file : manifest.files)
    if (std::none_of(backup.files.begin(), backup.files.end(),
                     [&](const BackupFile& held) { return held.name == file.name; })) {
      problem = "the archive lacks " + file.name + ", which the manifest names";
      return false;
    }
  return true;
}

}  // namespace arbill::backup
