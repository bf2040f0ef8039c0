// The PDF printer's files: each made new, under the first free name, never
// over a file that is there; nothing half written is left under a name.
#include "report/print_files.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace arbill::print_files {
namespace {

class PrintFiles : public ::testing::Test {
 protected:
  // Each test gets a fresh folder of its own. mkdtemp overwrites the six X characters in place, so
  // it needs a writable buffer such as pattern, and the path it returns points into that buffer
  // until folder_ copies it.
  PrintFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "arbill-unit-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
  }
  ~PrintFiles() override { std::filesystem::remove_all(folder_); }
  std::string read(const std::string& name) {
    std::ifstream in(folder_ + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> names() {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      found.push_back(entry.path().filename().string());
    // A directory is listed in no set order, so the names are sorted before a test compares them.
    // A hyphen sorts before a full stop, which is why R-2.pdf comes ahead of R.pdf.
    std::sort(found.begin(), found.end());
    return found;
  }
  std::string folder_;
};

TEST(PrintFileStem, IsTheCompanyWhatAndTheDate) {
  EXPECT_EQ(file_stem("ACME01", "36", "2027-01-31"), "ACME01-36-2027-01-31");
  // With an empty date the hyphen before it goes too.
  EXPECT_EQ(file_stem("ACME01", "statement-0501", ""), "ACME01-statement-0501");
}

TEST_F(PrintFiles, ANameTakenGivesWayToTheNext) {
  // The temporary stream closes at the end of the statement, so R.pdf is complete before
  // make_new_file looks for a free name.
  std::ofstream(folder_ + "/R.pdf") << "someone else's";
  std::string made, error;
  ASSERT_TRUE(make_new_file(folder_, "R", ".pdf", "first", made, error)) << error;
  EXPECT_EQ(made, "R-2.pdf");
  ASSERT_TRUE(make_new_file(folder_, "R", ".pdf", "second", made, error)) << error;
  EXPECT_EQ(made, "R-3.pdf");
  EXPECT_EQ(read("R.pdf"), "someone else's");
  EXPECT_EQ(read("R-2.pdf"), "first");
  EXPECT_EQ(read("R-3.pdf"), "second");
  EXPECT_EQ(names(), (std::vector<std::string>{"R-2.pdf", "R-3.pdf", "R.pdf"}))
      << "no file is left beside them";
}

TEST_F(PrintFiles, AFolderThatIsNotThereMakesNothing) {
  std::string made, error;
  EXPECT_FALSE(make_new_file(folder_ + "/nowhere", "R", ".pdf", "x", made, error));
  EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
}

}  // namespace
}  // namespace arbill::print_files
