/*
 * Checks that a backup manifest survives being written and read back, and what makes the reader
 * refuse one. The text is a heading line, a company line, an optional G/A line, then a line for
 * each file with its name, size and sum. Small helpers put such text together, and tables of cases
 * spoil one thing at a time. A refusal shows twice, as an empty result and as a message in the
 * problem argument, and the tests hold both.
 */
#include "backup/backup_manifest.hpp"

#include <gtest/gtest.h>

namespace arbill::backup {
namespace {

// A sum in the form the reader takes, 64 characters in small letters; cases below show that
// capitals and a shorter sum are refused.
const std::string kSum(64, 'a');

std::string manifest_text(const std::string& items) {
  return "ARBILL-BACKUP 1\nCOMPANY ACME01\n" + items;
}

// The size is passed as text so that a case can write one no number would print as, such as 012.
std::string file_line(const std::string& name, const std::string& size = "12") {
  return "FILE " + name + " " + size + " " + kSum + "\n";
}

TEST(BackupManifest, AManifestReadsBackAsItWasWritten) {
  Manifest manifest;
  manifest.code = "ACME01";
  manifest.ga_code = "GL-001";
  manifest.files = {{"A-ACME01.CNF", 118, kSum},
                    {"A-ACME01.J", 0, std::string(64, '0')},
                    {"G-GL-001.S", 40, std::string(64, 'f')}};
  std::string problem;
  std::optional<Manifest> read = parse_manifest(encode_manifest(manifest), problem);
  ASSERT_TRUE(read) << problem;
  EXPECT_EQ(read->code, "ACME01");
  EXPECT_EQ(read->ga_code, "GL-001");
  ASSERT_EQ(read->files.size(), 3u);
  EXPECT_EQ(read->files[2].name, "G-GL-001.S");
  EXPECT_EQ(read->files[2].size, 40u);
  EXPECT_EQ(read->files[1].sum, std::string(64, '0'));
}

// The names are the companies' own file names and nothing else: a restore
// writes nowhere but into those files.
TEST(BackupManifest, OnlyTheCompaniesOwnFilesMayBeNamed) {
  // A manifest without this line is refused for lacking it, so each case but the one about that
  // very lack starts with it.
  const std::string configuration = file_line("A-ACME01.CNF");
  struct Case {
    const char* what;
    std::string text;
    const char* problem;  // "" when the manifest is taken
  } cases[] = {
      {"the books", configuration + file_line("A-ACME01.S") + file_line("A-ACME01.P"), ""},
      {"a folder before the name", configuration + file_line("c/A-ACME01.S"),
       "the manifest names c/A-ACME01.S, which is no file of company ACME01"},
      {"a way out of the folder", configuration + file_line("../A-ACME01.S"),
       "the manifest names ../A-ACME01.S, which is no file of company ACME01"},
      {"another company's file", configuration + file_line("A-OTHER1.S"),
       "the manifest names A-OTHER1.S, which is no file of company ACME01"},
      {"the lock file", configuration + file_line("A-ACME01.LOK"),
       "the manifest names A-ACME01.LOK, which is no file of company ACME01"},
      {"the report file", configuration + file_line("A-ACME01.RPT"),
       "the manifest names A-ACME01.RPT, which is no file of company ACME01"},
      {"a name in small letters", configuration + file_line("a-acme01.s"),
       "the manifest names a-acme01.s, which is no file of company ACME01"},
      {"a G/A file without its company", configuration + file_line("G-ACME01.S"),
       "the manifest names G-ACME01.S, which is no file of company ACME01"},
      {"a name twice", configuration + file_line("A-ACME01.S") + file_line("A-ACME01.S"),
       "the manifest names A-ACME01.S twice"},
      {"no configuration", file_line("A-ACME01.S"), "the manifest has no A-ACME01.CNF"},
      {"a G/A company without its status", "GA ACME01\n" + configuration + file_line("G-ACME01.J"),
       "the manifest has no G-ACME01.S"},
  };
  for (const Case& c : cases) {
    std::string problem;
    std::optional<Manifest> manifest = parse_manifest(manifest_text(c.text), problem);
    EXPECT_EQ(problem, c.problem) << c.what;
    // An empty expected problem means the manifest is taken: its first character is then the
    // terminating zero.
    EXPECT_EQ(manifest.has_value(), *c.problem == '\0') << c.what;
  }
}

TEST(BackupManifest, ALineThatCannotBeReadRefusesTheManifest) {
  const std::string configuration = file_line("A-ACME01.CNF");
  // The limit on sizes is held twice. 268435457 on one line is refused at that line, while
  // 268435456 and 1 on two lines each pass and are refused for their total, 268435457.
  struct Case {
    const char* what;
    std::string text;
    const char* problem;
  } cases[] = {
      {"another heading", "ARBILL-BACKUP 2\nCOMPANY ACME01\n" + configuration,
       "the archive holds no arbill backup manifest"},
      {"no company", "ARBILL-BACKUP 1\n" + configuration, "the manifest names no company"},
      {"a company code with a path", "ARBILL-BACKUP 1\nCOMPANY ../../\n" + configuration,
       "the manifest names no company"},
      {"a G/A code off the rule", "ARBILL-BACKUP 1\nCOMPANY ACME01\nGA G/A001\n" + configuration,
       "the manifest names no G/A company"},
      {"a signed size", configuration + file_line("A-ACME01.S", "-1"),
       "line 4 of the manifest cannot be read"},
      {"a size with a leading zero", configuration + file_line("A-ACME01.S", "012"),
       "line 4 of the manifest cannot be read"},
      {"a size past the largest backup", configuration + file_line("A-ACME01.S", "268435457"),
       "line 4 of the manifest cannot be read"},
      {"sizes together past the largest backup",
       file_line("A-ACME01.CNF", "268435456") + file_line("A-ACME01.S", "1"),
       "the files of the manifest are too large"},
      {"a sum in capitals", configuration + "FILE A-ACME01.S 12 " + std::string(64, 'A') + "\n",
       "line 4 of the manifest cannot be read"},
      {"a short sum", configuration + "FILE A-ACME01.S 12 abc\n",
       "line 4 of the manifest cannot be read"},
      {"two blanks", configuration + "FILE  A-ACME01.S 12 " + kSum + "\n",
       "line 4 of the manifest cannot be read"},
      {"a CR before the line end", configuration + "FILE A-ACME01.S 12 " + kSum + "\r\n",
       "line 4 of the manifest cannot be read"},
      {"an empty line", configuration + "\n", "line 4 of the manifest cannot be read"},
  };
  for (const Case& c : cases) {
    // A case whose text starts with ARBILL brings its own heading and company lines; the others
    // get the good ones. Searching backwards from position 0 can match only at the very start.
    std::string text = c.text.rfind("ARBILL", 0) == 0 ? c.text : manifest_text(c.text);
    std::string problem;
    EXPECT_FALSE(parse_manifest(text, problem)) << c.what;
    EXPECT_EQ(problem, c.problem) << c.what;
  }
  std::string problem;
  std::string whole = manifest_text(configuration);
  // The byte cut off is the line end of the last line; a text that stops there is refused even
  // though the line's words are all present.
  EXPECT_FALSE(parse_manifest(whole.substr(0, whole.size() - 1), problem));
  EXPECT_EQ(problem, "the manifest does not end with a line end");
}

}  // namespace
}  // namespace arbill::backup
