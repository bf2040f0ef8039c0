// The programs map the session segment and the screen buffer only when they
// are the run's own: no link, no directory, the right size.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "run_files.hpp"
#include "screen_buffer.hpp"
#include "session.hpp"

namespace arbill {
namespace {

namespace fs = std::filesystem;

// A fresh temporary folder standing in for the run folder.
struct ScratchFolder {
  ScratchFolder() {
    // mkdtemp writes the name it chose over the X's, so it needs a buffer it may change; folder
    // copies the result before pattern goes.
    std::string pattern = (fs::temp_directory_path() / "arbill-run-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
  }
  ~ScratchFolder() { fs::remove_all(folder); }
  std::string path(const std::string& name) const { return folder + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const {
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before the next step looks at it.
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  std::string folder;
};

TEST(RunFolder, FilesThatAreNotTheRunsOwnAreNotMapped) {
  struct {
    const char* name;
    std::function<void(const ScratchFolder&)> plant;
    const char* reason;
  } cases[] = {
      {"a link",
       [](const ScratchFolder& f) {
         f.write("target", std::string(65536, 'x'));
         fs::create_symlink(f.path("target"), f.path("file"));
       },
       "it is a symbolic link"},
      {"another size", [](const ScratchFolder& f) { f.write("file", "short"); }, "it holds 5 bytes"},
      {"a directory", [](const ScratchFolder& f) { fs::create_directory(f.path("file")); }, ""},
  };
  for (const auto& c : cases) {
    // The cases plant the same name, so each needs a folder of its own. Segment and ScreenBuffer
    // try the one planted file in turn, so the first refusal must leave it as it was for the
    // second.
    ScratchFolder run;
    c.plant(run);
    Segment segment;
    EXPECT_FALSE(segment.map(run.path("file"))) << c.name;
    EXPECT_NE(segment.error().find(c.reason), std::string::npos) << c.name << ": " << segment.error();
    ScreenBuffer screen;
    EXPECT_FALSE(screen.map(run.path("file"))) << c.name;
    EXPECT_NE(screen.error().find(c.reason), std::string::npos) << c.name << ": " << screen.error();
  }
  // A link's target keeps its bytes.
  ScratchFolder run;
  // Reading the target back shows that the refused map neither wrote nor cut off anything through
  // the link.
  run.write("target", "keep me");
  fs::create_symlink(run.path("target"), run.path("screen.buf"));
  ScreenBuffer screen;
  EXPECT_FALSE(screen.map(run.path("screen.buf")));
  std::ifstream in(run.path("target"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
}

TEST(RunFolder, AMissingScreenIsMadeBlankButAMissingSegmentIsNot) {
  ScratchFolder run;
  auto path = [&](const char* name) { return run.path(name); };
  Segment segment;
  // A segment has to be there already, and the failed map must not leave a file behind for a later
  // try to come upon.
  EXPECT_FALSE(segment.map(path("session.seg")));
  EXPECT_FALSE(fs::exists(path("session.seg")));

  ScreenBuffer screen;
  ASSERT_TRUE(screen.map(path("screen.buf"))) << screen.error();
  EXPECT_EQ(fs::file_size(path("screen.buf")), static_cast<uintmax_t>(ScreenBuffer::kFileSize));
  EXPECT_EQ(fs::status(path("screen.buf")).permissions(), fs::perms(0600));
  // Row 24, column 79 is the far corner of the screen, so the blanks must reach that far.
  EXPECT_EQ(screen.character(24, 79), ' ');
  EXPECT_EQ(screen.attribute(24, 79), 7);
  // What a program draws is there for the next one.
  screen.set(3, 4, 'Q', 0x1E);
  // The first mapping is still open here, so the second must see the cell through the shared file
  // without any closing or saving.
  ScreenBuffer next;
  ASSERT_TRUE(next.map(path("screen.buf")));
  EXPECT_EQ(next.character(3, 4), 'Q');
  EXPECT_EQ(next.attribute(3, 4), 0x1E);
}

TEST(RunFolder, TheFolderMustBeARealDirectoryWritableByItsOwnerAlone) {
  ScratchFolder scratch;
  auto path = [&](const char* name) { return scratch.path(name); };
  // An empty answer means that the folder will do; otherwise the text gives the reason. A missing
  // folder is made, open to its owner alone.
  EXPECT_EQ(run_files::check_folder(path("run")), "");
  EXPECT_EQ(fs::status(path("run")).permissions(), fs::perms(0700));
  fs::permissions(path("run"), fs::perms(0770));
  EXPECT_NE(run_files::check_folder(path("run")).find("others may write in it"),
            std::string::npos);
  // The folder behind the link is still 0770 and would be refused for that, but the answer must
  // name the link, so the link itself has to be looked at first.
  fs::create_directory_symlink(path("run"), path("linked"));
  EXPECT_NE(run_files::check_folder(path("linked")).find("it is a symbolic link"),
            std::string::npos);
  scratch.write("plain", "");
  EXPECT_NE(run_files::check_folder(path("plain")).find("it is not a directory"),
            std::string::npos);
}

// The kept report and the outcomes are files replaced whole and read whole.
TEST(RunFolder, AFileReplacedWholeIsReadBackWholeAndNothingIsLeftBesideIt) {
  ScratchFolder scratch;
  std::string file = scratch.path("report.txt");
  std::string text;
  // It starts true to show that read_file clears it. A missing file gives no error text, so a
  // caller has to look at found as well.
  bool found = true;
  EXPECT_EQ(run_files::read_file(file, 100, text, found), "") << "a missing file is no error";
  EXPECT_FALSE(found);
  EXPECT_EQ(run_files::replace_file(file, "first\n"), "");
  EXPECT_EQ(run_files::replace_file(file, "second\n"), "");
  EXPECT_EQ(run_files::read_file(file, 100, text, found), "");
  EXPECT_TRUE(found);
  EXPECT_EQ(text, "second\n");
  EXPECT_TRUE(run_files::holds_file(file));
  EXPECT_FALSE(fs::exists(file + ".new"));
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));
  EXPECT_EQ(run_files::remove_file(file), "");
  EXPECT_EQ(run_files::remove_file(file), "") << "removing a missing file is no error";
  EXPECT_FALSE(run_files::holds_file(file));
}

TEST(RunFolder, AFileReadWholeMustBeTheRunsOwnAndNoLargerThanTheLimit) {
  ScratchFolder scratch;
  // One byte over the limit of 100 is enough for the file to be refused with a reason.
  scratch.write("big", std::string(101, 'x'));
  scratch.write("target", "text");
  fs::create_symlink(scratch.path("target"), scratch.path("link"));
  std::string text;
  bool found = false;
  EXPECT_NE(run_files::read_file(scratch.path("big"), 100, text, found).find("more than 100"),
            std::string::npos);
  EXPECT_FALSE(found);
  EXPECT_NE(run_files::read_file(scratch.path("link"), 100, text, found).find("symbolic link"),
            std::string::npos);
  // The link leads to a plain file, yet the answer is no: the link itself is judged, not its
  // target.
  EXPECT_FALSE(run_files::holds_file(scratch.path("link")));
  // A missing folder is not made on the way; the call answers with a reason.
  EXPECT_NE(run_files::replace_file(scratch.path("missing/report.txt"), "x"), "");
}

}  // namespace
}  // namespace arbill
