/*
 * Turns the record of a company write into checksummed text and back, and makes and recognizes the
 * names of the hidden files around it. encode_record closes the text with a sum; parse_record
 * checks that sum before it reads a line, then gives up the whole record at the first line that
 * does not fit. Both rest on the same magic, kind words and escaping, so a change to one side
 * needs the other. A write's names start from the id of new_write_id, and parse_hidden_name
 * accepts only ids of that form.
 */
#include "commit/commit_record.hpp"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

namespace arbill::commit {

namespace {

constexpr const char* kMagic = "ARBILL-WRITE 2";
// Records written before the drives had identities.
constexpr const char* kMagicWithoutDisks = "ARBILL-WRITE 1";
// Stands in for an empty identity, because an empty word would vanish when the line is split at
// blanks and leave it a word short.
constexpr const char* kNoDisk = "-";

struct KindWord {
  OperationKind kind;
  const char* word;
};
// Read in both directions, by kind_word when writing and kind_of when parsing; a new kind needs
// its row here as well as its fields in encode_record and parse_record.
constexpr KindWord kKindWords[] = {
    {OperationKind::kReplace, "REPLACE"},
    {OperationKind::kWriteAt, "WRITE"},
    {OperationKind::kRemove, "REMOVE"},
    {OperationKind::kRename, "RENAME"},
};

const char* kind_word(OperationKind kind) {
  for (const auto& entry : kKindWords)
    if (entry.kind == kind) return entry.word;
  return "";
}

std::optional<OperationKind> kind_of(const std::string& word) {
  for (const auto& entry : kKindWords)
    if (word == entry.word) return entry.kind;
  return std::nullopt;
}

uint64_t fnv1a(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  // The bytes are taken unsigned, since a negative char would spread its sign over the upper bits
  // of the hash. The multiplication wraps at 64 bits, as the hash intends.
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string escaped(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    // Blanks and line ends would split a name into several words or lines, and a bare "%" would
    // read as an escape: "A B%" is written "A%20B%25".
    if (c <= ' ' || c == '%' || c >= 0x7F) {
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", c);
      out += code;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Undoes escaped. A "%" without two digits after it, or with lower-case ones, gives nullopt, as
// escaped writes capitals only.
std::optional<std::string> unescaped(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    int high = hex_digit(text[i + 1]), low = hex_digit(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return out;
}

// A name within its drive's directory: never one that leads out of it.
bool is_drive_name(const std::string& name) {
  // The search for ".." covers the whole name, so "A..B" is refused too.
  return !name.empty() && name[0] != '/' && name.find("..") == std::string::npos &&
         name.find('\0') == std::string::npos;
}

bool is_number(const std::string& text) {
  if (text.empty() || text.size() > 19) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Three groups of lower-case hex digits joined by '-': the process, the
// counter and the time of new_write_id.
bool is_write_id(const std::string& id) {
  int groups = 1;
  // Whether the current group has a digit yet: "1--2" fails at its second "-", and "1-2-" at the
  // end.
  bool digits = false;
  for (char c : id) {
    if (c == '-') {
      if (!digits) return false;
      ++groups;
      digits = false;
    } else if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) {
      digits = true;
    } else {
      return false;
    }
  }
  return groups == 3 && digits;
}

}  // namespace

std::string encode_record(const CommitRecord& record) {
  std::ostringstream out;
  out << kMagic << "\n";
  out << "ID " << record.id << "\n";
  out << "SELF " << record.self << "\n";
  for (size_t k = 0; k < record.drives.size(); ++k) {
    std::string disk = k < record.disks.size() ? record.disks[k] : "";
    out << "DRIVE " << k << " " << escaped(record.drives[k]) << " "
        << (disk.empty() ? kNoDisk : escaped(disk)) << "\n";
  }
  for (const Operation& op : record.operations) {
    out << kind_word(op.kind) << " " << op.drive << " " << escaped(op.name);
    switch (op.kind) {
      case OperationKind::kReplace: out << " " << op.number; break;
      case OperationKind::kWriteAt: out << " " << op.number << " " << op.offset; break;
      case OperationKind::kRemove: break;
      case OperationKind::kRename: out << " " << escaped(op.to); break;
    }
    out << "\n";
  }
  std::string text = out.str();
  char sum[32];
  // The sum covers the text up to here, magic line included, so nothing may be added to the text
  // after it is taken.
  std::snprintf(sum, sizeof sum, "SUM %016llx\n", static_cast<unsigned long long>(fnv1a(text)));
  return text + sum;
}

std::optional<CommitRecord> parse_record(const std::string& text) {
  // The last "SUM " is the one that counts, as a file name ending in "SUM" can put the same
  // letters before a blank further up.
  size_t sum_at = text.rfind("SUM ");
  if (sum_at == std::string::npos || (sum_at > 0 && text[sum_at - 1] != '\n')) return std::nullopt;
  char expected[32];
  std::snprintf(expected, sizeof expected, "SUM %016llx\n",
                static_cast<unsigned long long>(fnv1a(text.substr(0, sum_at))));
  // Compared through to the end of the text, so a record cut short, even by its last line end, or
  // with bytes after the sum is refused.
  if (text.substr(sum_at) != expected) return std::nullopt;

  std::istringstream lines(text.substr(0, sum_at));
  std::string line;
  if (!std::getline(lines, line) || (line != kMagic && line != kMagicWithoutDisks))
    return std::nullopt;
  // The words on a DRIVE line, key included: the older version has no disk.
  size_t drive_words = line == kMagic ? 4 : 3;
  CommitRecord record;
  bool have_id = false, have_self = false;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::vector<std::string> word;
    for (std::string w; words >> w;) word.push_back(w);
    if (word.empty()) return std::nullopt;
    const std::string& key = word[0];
    if (key == "ID" && word.size() == 2) {
      record.id = word[1];
      have_id = true;
    } else if (key == "SELF" && word.size() == 2 && is_number(word[1])) {
      record.self = std::stoi(word[1]);
      have_self = true;
    } else if (key == "DRIVE" && word.size() == drive_words && is_number(word[1])) {
      // Operations name a drive by its place in the list, so the DRIVE lines must be numbered 0,
      // 1, 2 in the order they stand.
      if (std::stoul(word[1]) != record.drives.size()) return std::nullopt;
      std::optional<std::string> directory = unescaped(word[2]);
      std::optional<std::string> disk =
          drive_words == 3 || word[3] == kNoDisk ? std::string() : unescaped(word[3]);
      if (!directory || !disk) return std::nullopt;
      record.drives.push_back(*directory);
      record.disks.push_back(*disk);
    } else if (std::optional<OperationKind> kind = kind_of(key)) {
      Operation op;
      op.kind = *kind;
      // Words on the line: key, drive and name make 3, a contents number or new name makes 4, and
      // a write's offset makes 5.
      size_t fields = op.kind == OperationKind::kWriteAt ? 5
                      : op.kind == OperationKind::kRemove ? 3
                                                          : 4;
      if (word.size() != fields || !is_number(word[1])) return std::nullopt;
      op.drive = std::stoi(word[1]);
      std::optional<std::string> name = unescaped(word[2]);
      // Only the drives read so far are counted, so an operation standing before its DRIVE line is
      // refused.
      if (!name || !is_drive_name(*name) || op.drive >= static_cast<int>(record.drives.size()))
        return std::nullopt;
      op.name = *name;
      if (op.kind == OperationKind::kRename) {
        std::optional<std::string> to = unescaped(word[3]);
        if (!to || !is_drive_name(*to)) return std::nullopt;
        op.to = *to;
      } else if (op.has_contents()) {
        if (!is_number(word[3])) return std::nullopt;
        op.number = std::stoi(word[3]);
        if (op.kind == OperationKind::kWriteAt) {
          if (!is_number(word[4])) return std::nullopt;
          op.offset = std::stoull(word[4]);
        }
      }
      record.operations.push_back(op);
    } else {
      return std::nullopt;
    }
  }
  // SELF is written ahead of the DRIVE lines, so its range can be checked only once all lines are
  // read.
  if (!have_id || !have_self || record.drives.empty() ||
      record.self >= static_cast<int>(record.drives.size()))
    return std::nullopt;
  // A write of several drives is carried through only on the disks it was
  // prepared on; a record that does not say which they were is no record.
  if (record.drives.size() > 1)
    for (size_t k = 0; k < record.drives.size(); ++k)
      if (static_cast<int>(k) != record.self && record.disks[k].empty()) return std::nullopt;
  // From here on, self and each operation's drive are valid indexes, and disks is as long as
  // drives.
  return record;
}

std::string contents_name(const std::string& id, int number) {
  return std::string(kHiddenPrefix) + id + "." + std::to_string(number);
}

std::string intent_name(const std::string& id) {
  return std::string(kHiddenPrefix) + id + "." + kIntentSuffix;
}

std::string commit_name(const std::string& id) {
  return std::string(kHiddenPrefix) + id + "." + kCommitSuffix;
}

std::string work_note_name(const std::string& id) {
  return std::string(kHiddenPrefix) + id + "." + kWorkSuffix;
}

// A search backwards from position 0 can match only at the very start.
bool is_hidden_name(const std::string& name) { return name.rfind(kHiddenPrefix, 0) == 0; }

// Accepts a base of 1 to 8 characters and an extension of up to 3. A second point fails in the
// character loop, and a write's own files fail because their ids are too long. ".~DISK" has this
// shape as well; is_bookkeeping_name tells it apart.
bool is_scratch_name(const std::string& name) {
  if (!is_hidden_name(name)) return false;
  std::string dos_name = name.substr(2);
  size_t point = dos_name.find('.');
  std::string base = dos_name.substr(0, point);
  std::string extension = point == std::string::npos ? "" : dos_name.substr(point + 1);
  if (base.empty() || base.size() > 8 || extension.size() > 3 ||
      (point != std::string::npos && extension.empty()))
    return false;
  for (char c : base + extension)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '$'))
      return false;
  return true;
}

bool is_bookkeeping_name(const std::string& name) {
  // Needs its own test: the name has no point, so parse_hidden_name would refuse it.
  if (name == kDiskIdName) return true;
  std::optional<HiddenName> hidden = parse_hidden_name(name);
  return hidden && hidden->suffix == kWorkSuffix;
}

std::string scratch_name(const std::string& dos_file_name) {
  return std::string(kHiddenPrefix) + dos_file_name;
}

std::optional<HiddenName> parse_hidden_name(const std::string& name) {
  if (!is_hidden_name(name)) return std::nullopt;
  std::string rest = name.substr(2);
  size_t dot = rest.find('.');
  // Exactly one point, and not in first place: ".~1a-2-65f0.INT" gives the id "1a-2-65f0" and the
  // suffix "INT".
  if (dot == std::string::npos || dot == 0 || rest.find('.', dot + 1) != std::string::npos)
    return std::nullopt;
  HiddenName parsed{rest.substr(0, dot), rest.substr(dot + 1)};
  if (!is_write_id(parsed.id)) return std::nullopt;
  if (parsed.suffix != kIntentSuffix && parsed.suffix != kCommitSuffix &&
      parsed.suffix != kWorkSuffix && !is_number(parsed.suffix))
    return std::nullopt;
  return parsed;
}

std::string new_write_id() {
  static unsigned counter = 0;
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  char id[64];
  // The process number separates programs running at once, the counter the writes of one program,
  // and the time a later program given the same process number. The nanoseconds stay below 10^9
  // and so fit their 8 padded digits. Digits must stay lower-case hex, or is_write_id would not
  // know the id again.
  std::snprintf(id, sizeof id, "%x-%x-%lx%08lx", static_cast<unsigned>(::getpid()), ++counter,
                static_cast<long>(now.tv_sec), static_cast<long>(now.tv_nsec));
  return id;
}

}  // namespace arbill::commit
