// arbill --help, --version and TOOL --help, and what has to agree with them:
// the manual pages as a reader sees them (rendered by groff), the bash
// completion, and the version of the package's changelog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include "edit_support.hpp"
#include "harness.hpp"
#include "installation.hpp"

namespace arbill::e2e {
namespace {

std::string source_path(const std::string& relative) {
  return std::string(ARBILL_SOURCE_DIR) + "/" + relative;
}

// What a shell command printed on standard output.
std::string command_output(const std::string& command) {
  std::string text;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return text;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    text.append(buffer, got);
  ::pclose(pipe);
  return text;
}

// A manual page as man shows it, but wide enough that no line wraps.
std::string rendered_page(const std::string& relative) {
  return command_output("groff -man -t -Tascii -P-cbou -rLL=250n " + source_path(relative) +
                        " 2>&1");
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines of a section of a rendered page, from its heading (at the left
// margin, or a subsection's three blanks in) to the next heading of its kind
// or above; each line after a line end.
std::string page_section(const std::string& page, const std::string& heading) {
  std::string text;
  bool inside = false;
  size_t indent = heading.find_first_not_of(' ');
  for (const std::string& line : lines_of(page)) {
    size_t start = line.find_first_not_of(' ');
    if (inside && start != std::string::npos && start <= indent) break;
    if (line == heading)
      inside = true;
    else if (inside)
      text += "\n" + line;
  }
  return text;
}

std::string collapsed(const std::string& text) {
  return std::regex_replace(text, std::regex("\\s+"), " ");
}

// The synopsis at the top of the help, up to its first empty line.
std::string help_synopsis(const std::string& help) { return help.substr(0, help.find("\n\n") + 1); }

// The "--option" words of a text.
std::vector<std::string> options_in(const std::string& text) {
  std::vector<std::string> options;
  std::regex option("--[a-z][a-z-]*");
  for (auto word = std::sregex_iterator(text.begin(), text.end(), option);
       word != std::sregex_iterator(); ++word)
    options.push_back(word->str());
  return options;
}

// The first words of the lines of a list of the help ("options:", "tools:").
std::vector<std::string> help_list(const std::string& help, const std::string& title) {
  std::vector<std::string> words;
  size_t start = help.find("\n" + title + "\n");
  if (start == std::string::npos) return words;
  std::istringstream in(help.substr(start + title.size() + 2));
  for (std::string line; std::getline(in, line) && !line.empty();)
    words.push_back(line.substr(2, line.find(' ', 2) - 2));
  return words;
}

struct Help {
  explicit Help(const std::vector<std::string>& arguments) {
    ToolResult result = run_tool(scratch, arguments);
    status = result.status;
    out = result.out;
    errors = result.errors;
  }
  TestInstallation scratch;
  int status;
  std::string out;
  std::string errors;
};

std::vector<std::string> tool_names() { return help_list(Help({"--help"}).out, "tools:"); }

TEST(SupervisorHelp, IsPrintedOnStandardOutputWithEveryToolAndOption) {
  Help help({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.errors, "");
  EXPECT_EQ(help.out.rfind("usage: arbill [--home DIR] [--keys FILE [--snaps FILE] "
                           "[--snap-handoffs]]\n",
                           0),
            0u)
      << help.out;
  for (const auto& line : lines_of(help.out)) EXPECT_LE(line.size(), 80u) << line;
  EXPECT_EQ(tool_names(), (std::vector<std::string>{"dump", "import", "export", "audit",
                                                     "backup", "restore", "setup"}));
  EXPECT_EQ(help_list(help.out, "options:"),
            (std::vector<std::string>{"--home", "--keys", "--snaps", "--snap-handoffs", "--help",
                                      "--version"}));
  // Each tool's synopsis, wrapped under its first option where it is long.
  EXPECT_NE(help.out.find("       arbill export --drive-dir DIR --code CODE [--accounts FILE]\n"
                          "                     [--charges FILE] [--customers FILE] "
                          "[--ledger FILE]\n"
                          "                     [--aged FILE] [--ledger-report FILE] "
                          "[--replace]\n"),
            std::string::npos)
      << help.out;
  // A wrong command line still gets the synopsis on standard error.
  Help wrong({"--wobbly", "--help"});
  EXPECT_EQ(wrong.status, 1);
  EXPECT_EQ(wrong.out, "");
  EXPECT_EQ(wrong.errors, help_synopsis(help.out));
}

TEST(SupervisorHelp, EachToolShowsItsSynopsisAndWhatItDoes) {
  Help all({"--help"});
  for (const std::string& tool : tool_names()) {
    Help help({tool, "--help"});
    EXPECT_EQ(help.status, 0) << tool;
    EXPECT_EQ(help.errors, "") << tool;
    EXPECT_EQ(help.out.rfind("usage: arbill " + tool + " ", 0), 0u) << help.out;
    // The same synopsis and summary as in the whole help.
    std::string synopsis = collapsed(help_synopsis(help.out)).substr(7);
    EXPECT_NE(collapsed(all.out).find(synopsis), std::string::npos) << synopsis;
    EXPECT_NE(help.out.find("\"man arbill\" tells more.\n"), std::string::npos) << help.out;
  }
  Help unknown({"frobnicate", "--help"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.errors, help_synopsis(all.out));
}

TEST(SupervisorHelp, VersionIsTheNewestOfTheChangelog) {
  std::ifstream changelog(source_path("packaging/changelog"));
  std::string first;
  std::getline(changelog, first);
  std::smatch version;
  ASSERT_TRUE(std::regex_search(first, version, std::regex("^arbill \\(([0-9.]+)\\) "))) << first;
  Help help({"--version"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, "arbill " + version[1].str() + "\n");
}

TEST(SupervisorManualPage, SynopsisToolsAndOptionsAreThoseOfTheHelp) {
  std::string page = rendered_page("docs/man/arbill.1");
  ASSERT_NE(page.find("NAME"), std::string::npos) << page;
  std::string help = Help({"--help"}).out;
  EXPECT_EQ(collapsed(page_section(page, "SYNOPSIS")),
            " " + collapsed(help_synopsis(help)).substr(7))
      << page_section(page, "SYNOPSIS");
  std::string options = page_section(page, "OPTIONS");
  for (const std::string& option : help_list(help, "options:"))
    EXPECT_NE(options.find("\n       " + option), std::string::npos) << option;
  // Every tool has a section of its own with an entry for each option.
  for (const std::string& tool : tool_names()) {
    std::string section = page_section(page, "   arbill " + tool);
    EXPECT_FALSE(section.empty()) << tool;
    for (const std::string& option : options_in(help_synopsis(Help({tool, "--help"}).out)))
      EXPECT_NE(section.find("\n       " + option), std::string::npos) << tool << " " << option;
  }
}

// Every setting of arbill.conf(5) with the default it names: all of them in
// one file read as the file of an installation, which must be what no
// setting at all gives.
TEST(SupervisorManualPage, TheSettingsAndTheirDefaultsAreThoseArbillReads) {
  std::string settings = page_section(rendered_page("docs/man/arbill.conf.5"), "SETTINGS");
  std::regex entry("\n       ([a-z_]+) = [A-Z ]+((?:\n        .*|\n)*?)(?=\n       [a-z]|$)");
  std::regex default_value("Default ([^;]+?)[.;](\\s|$)");
  std::string conf;
  std::vector<std::string> keys;
  for (auto it = std::sregex_iterator(settings.begin(), settings.end(), entry);
       it != std::sregex_iterator(); ++it) {
    std::string meaning = collapsed((*it)[2].str());
    std::smatch value;
    ASSERT_TRUE(std::regex_search(meaning, value, default_value)) << (*it)[1] << ": " << meaning;
    keys.push_back((*it)[1].str());
    conf += keys.back() + " = " + value[1].str() + "\n";
  }
  // Every key the default installation writes is there.
  for (const std::string& line : lines_of(default_installation_text())) {
    std::string key = line.substr(0, line.find(" = "));
    if (line.empty() || line[0] == '#' || key.rfind("drive ", 0) == 0) continue;
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
  }
  EXPECT_NE(std::find(keys.begin(), keys.end(), "diagnostic_code"), keys.end());
  Installation documented = parse_installation(conf, "/h");
  Installation given = parse_installation("", "/h");
  EXPECT_EQ(documented.program_drive, given.program_drive);
  EXPECT_EQ(documented.program_media, given.program_media);
  EXPECT_EQ(documented.shared_data, given.shared_data);
  EXPECT_EQ(documented.os_major, given.os_major);
  EXPECT_EQ(documented.os_minor, given.os_minor);
  EXPECT_EQ(documented.screen_width, given.screen_width);
  EXPECT_EQ(documented.display_mode, given.display_mode);
  EXPECT_EQ(documented.colors, given.colors);
  EXPECT_EQ(documented.key_name, given.key_name);
  EXPECT_EQ(documented.key_prefix, given.key_prefix);
  EXPECT_EQ(documented.printer_parallel, given.printer_parallel);
  EXPECT_EQ(documented.printer_serial, given.printer_serial);
  EXPECT_EQ(documented.no_password_marker, given.no_password_marker);
  EXPECT_EQ(documented.diagnostic_code, given.diagnostic_code);
  EXPECT_EQ(documented.pdf_paper, given.pdf_paper);
  EXPECT_EQ(documented.pdf_labels.columns, given.pdf_labels.columns);
  EXPECT_EQ(documented.pdf_labels.rows, given.pdf_labels.rows);
  EXPECT_EQ(documented.pdf_labels.width_mm, given.pdf_labels.width_mm);
  EXPECT_EQ(documented.pdf_labels.height_mm, given.pdf_labels.height_mm);
}

// The words the bash completion offers for the words typed so far, the
// last one being completed.
std::string completed(const std::vector<std::string>& typed) {
  std::string words = "\"" + bin_dir() + "/arbill\"";
  for (const auto& word : typed) words += " \"" + word + "\"";
  return command_output(
      "bash -c 'source \"$1\"; shift; COMP_WORDS=(\"$@\"); "
      "COMP_CWORD=$(($# - 1)); _arbill; "
      "for word in \"${COMPREPLY[@]}\"; do echo \"$word\"; done' bash " +
      source_path("packaging/arbill.bash-completion") + " " + words);
}

TEST(SupervisorCompletion, OffersTheToolsTheirOptionsAndTheirValues) {
  TestInstallation installation;
  installation.write_text("disks/c/A-ACME01.CNF", "");
  installation.write_text("disks/c/A-BETA02.CNF", "");
  std::string drive = installation.drive_dir('C');
  std::string tools;
  for (const std::string& tool : tool_names()) tools += tool + "\n";
  struct Case {
    std::vector<std::string> typed;
    std::string offered;
  };
  const Case cases[] = {
      {{""}, "--home\n--keys\n--snaps\n--snap-handoffs\n--help\n--version\n" + tools},
      {{"--s"}, "--snaps\n--snap-handoffs\n"},
      {{"ex"}, "export\n"},
      {{"setup", "--"}, "--home\n--data-dir\n--help\n"},
      {{"export", "--drive-dir", drive, "--re"}, "--replace\n"},
      {{"dump", "--drive-dir", drive, "--code", ""}, "ACME01\nBETA02\n"},
      {{"dump", "--drive-dir", drive, "--code", "be"}, "BETA02\n"},
      {{"dump", "--drive-dir", installation.home() + "/di"}, installation.home() + "/disks\n"},
      {{"--home", installation.home() + "/ar"}, ""},  // a file is no home
      {{"import", "--drive-dir", drive, "--code", "ACME01", "--accounts",
        installation.home() + "/ar"},
       installation.home() + "/arbill.conf\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(completed(c.typed), c.offered) << collapsed(testing::PrintToString(c.typed));
}

}  // namespace
}  // namespace arbill::e2e
