/*
 * Writes the manifest as text and reads it back strictly, and decides which file names a backup
 * may hold. The allowed names are built from the company codes with the same functions that name
 * the files on a drive, so parsing must settle the codes before it can judge the files. Parsing
 * first splits the text into lines, then takes the heading, the company, the optional G/A company
 * and the file lines in that fixed order, and last checks the list of files as a whole.
 */
#include "backup/backup_manifest.hpp"

#include <algorithm>

#include "company_code.hpp"
#include "dos_files.hpp"
#include "files/company_files.hpp"
#include "files/ga_files.hpp"

namespace arbill::backup {

namespace {

// The heading is compared as a whole line, so a change to it makes parse_manifest refuse archives
// packed before the change.
constexpr std::string_view kHeading = "ARBILL-BACKUP 1";
constexpr std::string_view kCompanyWord = "COMPANY";
constexpr std::string_view kGaWord = "GA";
constexpr std::string_view kFileWord = "FILE";
constexpr size_t kSumDigits = 64;

// The general-accounting files a backup holds, the status first: it is
// what the transfer looks for to know the company is there.
constexpr GaFileKind kGaBackupFiles[] = {GaFileKind::kStatus, GaFileKind::kConfiguration,
                                         GaFileKind::kDirectoryImage, GaFileKind::kJournal};

bool is_book(CompanyFileKind kind) {
  return kind != CompanyFileKind::kLock && kind != CompanyFileKind::kReport;
}

// The drive letter only makes the DOS name; the file name is what is kept.
constexpr char kAnyDrive = 'A';

// Each single blank separates two words, so doubled, leading or trailing blanks give empty words
// and the callers' word counts no longer fit: "GA  X" makes three words. An empty line gives one
// empty word. The words are views into the line and live no longer than its text.
std::vector<std::string_view> split_words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t start = 0;
  for (;;) {
    size_t blank = line.find(' ', start);
    words.push_back(line.substr(start, blank - start));
    if (blank == std::string_view::npos) return words;
    start = blank + 1;
  }
}

bool is_sum(std::string_view text) {
  return text.size() == kSumDigits && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// A size of at most kLargestBackup, in decimal digits without a sign or a
// leading zero.
std::optional<uint64_t> parse_size(std::string_view text) {
  // Twelve digits at most keep the sum below far from overflowing 64 bits, so the limit can be
  // tested once at the end. "0" is a size, while "00" and "012" are refused.
  if (text.empty() || text.size() > 12 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  uint64_t size = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    size = size * 10 + static_cast<uint64_t>(c - '0');
  }
  if (size > kLargestBackup) return std::nullopt;
  return size;
}

bool contains(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Every name once, each one of the companies' files, the sizes together
// within the limit, the files each company cannot be without among them.
std::string files_problem(const Manifest& manifest) {
  // A G/A file is allowed only when the manifest names a G/A company; without one, its names count
  // as foreign.
  std::vector<std::string> allowed = book_file_names(manifest.code);
  std::vector<std::string> ga_names;
  if (!manifest.ga_code.empty()) {
    ga_names = ga_file_names(manifest.ga_code);
    allowed.insert(allowed.end(), ga_names.begin(), ga_names.end());
  }
  std::vector<std::string> seen;
  uint64_t total = 0;
  for (const ManifestFile& file : manifest.files) {
    if (!contains(allowed, file.name))
      return "the manifest names " + file.name + ", which is no file of company " + manifest.code +
             (manifest.ga_code.empty() ? "" : " or its G/A company");
    if (contains(seen, file.name)) return "the manifest names " + file.name + " twice";
    seen.push_back(file.name);
    // Testing after each addition keeps the total from wrapping around, since parse_size has held
    // each single size to the same limit. A total of exactly kLargestBackup passes.
    total += file.size;
    if (total > kLargestBackup) return "the files of the manifest are too large";
  }
  // The first book name is taken as the configuration and the first G/A name as the status, so the
  // order of kCompanyFiles and kGaBackupFiles decides which files are required.
  std::string configuration = book_file_names(manifest.code).front();
  if (!contains(seen, configuration)) return "the manifest has no " + configuration;
  if (!ga_names.empty() && !contains(seen, ga_names.front()))
    return "the manifest has no " + ga_names.front();
  return "";
}

}  // namespace

std::vector<std::string> book_file_names(std::string_view code) {
  std::vector<std::string> names;
  for (const auto& file : kCompanyFiles)
    if (is_book(file.kind))
      names.push_back(dos::base_name(company_file_name(kAnyDrive, code, file.kind)));
  return names;
}

std::vector<std::string> ga_file_names(std::string_view code) {
  std::vector<std::string> names;
  for (GaFileKind kind : kGaBackupFiles)
    names.push_back(dos::base_name(ga_file_name(kAnyDrive, code, kind)));
  return names;
}

// Nothing is checked here. A name with a blank in it would give a line of five words, which
// parse_manifest refuses.
std::string encode_manifest(const Manifest& manifest) {
  std::string text = std::string(kHeading) + "\n";
  text += std::string(kCompanyWord) + " " + manifest.code + "\n";
  if (!manifest.ga_code.empty()) text += std::string(kGaWord) + " " + manifest.ga_code + "\n";
  for (const ManifestFile& file : manifest.files)
    text += std::string(kFileWord) + " " + file.name + " " + std::to_string(file.size) + " " +
            file.sum + "\n";
  return text;
}

std::optional<Manifest> parse_manifest(std::string_view text, std::string& problem) {
  problem.clear();
  auto refuse = [&problem](std::string why) {
    problem = std::move(why);
    return std::nullopt;
  };
  if (text.empty() || text.back() != '\n')
    return refuse("the manifest does not end with a line end");
  // Only the final line end is dropped, so a blank line at the end of the text remains as an empty
  // line and is refused as a file line.
  text.remove_suffix(1);
  std::vector<std::string_view> lines;
  for (size_t start = 0;;) {
    size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (lines.front() != kHeading) return refuse("the archive holds no arbill backup manifest");
  Manifest manifest;
  size_t next = 1;
  std::vector<std::string_view> words;
  // Tests the line at next without stepping past it, and leaves its words for the caller. A line
  // that is not the GA item is therefore read again by the loop over the files.
  auto item = [&](std::string_view word) {
    if (next == lines.size()) return false;
    words = split_words(lines[next]);
    return words.size() == 2 && words[0] == word;
  };
  if (!item(kCompanyWord) || !company_code_follows_rule(words[1]))
    return refuse("the manifest names no company");
  manifest.code = std::string(words[1]);
  ++next;
  if (item(kGaWord)) {
    if (!company_code_follows_rule(words[1])) return refuse("the manifest names no G/A company");
    manifest.ga_code = std::string(words[1]);
    ++next;
  }
  for (; next < lines.size(); ++next) {
    words = split_words(lines[next]);
    std::optional<uint64_t> size = words.size() == 4 ? parse_size(words[2]) : std::nullopt;
    if (words.size() != 4 || words[0] != kFileWord || !size || !is_sum(words[3]))
      return refuse("line " + std::to_string(next + 1) + " of the manifest cannot be read");
    manifest.files.push_back({std::string(words[1]), *size, std::string(words[3])});
  }
  if (std::string why = files_problem(manifest); !why.empty()) return refuse(why);
  return manifest;
}

}  // namespace arbill::backup
