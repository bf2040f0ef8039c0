// The holder's flock: one holder at a time, the file gone once it is let
// go, a file left by a killed holder taken over, and a file removed under a
// waiting taker never counted as held.
#include "lock_holder.hpp"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

namespace arbill {
namespace {

namespace fs = std::filesystem;

class LockHolder : public ::testing::Test {
 protected:
  LockHolder() {
    std::string pattern = (fs::temp_directory_path() / "arbill-lock-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    path_ = folder_ + "/.A-ACME01.lock";
  }
  ~LockHolder() override { fs::remove_all(folder_); }
  std::string folder_;
  std::string path_;
};

TEST_F(LockHolder, OneHolderAtATimeAndTheFileGoesWithIt) {
  int first = -1, second = -1, error = 0;
  ASSERT_EQ(lock_holder::take(path_, first, error), lock_holder::Take::kHeld);
  // Another open of the file is another holder, even in this process.
  EXPECT_EQ(lock_holder::take(path_, second, error), lock_holder::Take::kBusy);
  EXPECT_EQ(second, -1);
  lock_holder::let_go(path_, first);
  EXPECT_FALSE(fs::exists(path_));
  ASSERT_EQ(lock_holder::take(path_, second, error), lock_holder::Take::kHeld);
  lock_holder::let_go(path_, second);
}

TEST_F(LockHolder, AFileLeftByAKilledHolderIsTakenOver) {
  // A holder that died: the file is there, its flock gone.
  ::close(::open(path_.c_str(), O_CREAT | O_WRONLY, 0644));
  int fd = -1, error = 0;
  ASSERT_EQ(lock_holder::take(path_, fd, error), lock_holder::Take::kHeld);
  lock_holder::let_go(path_, fd);
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(LockHolder, AHolderOfAFileRemovedMeanwhileRemovesNothingElse) {
  int fd = -1, error = 0;
  ASSERT_EQ(lock_holder::take(path_, fd, error), lock_holder::Take::kHeld);
  // Someone removed the file and another holder made it anew.
  fs::remove(path_);
  int other = -1;
  ASSERT_EQ(lock_holder::take(path_, other, error), lock_holder::Take::kHeld);
  lock_holder::let_go(path_, fd);
  EXPECT_TRUE(fs::exists(path_)) << "the other holder's file stays";
  int third = -1;
  EXPECT_EQ(lock_holder::take(path_, third, error), lock_holder::Take::kBusy);
  lock_holder::let_go(path_, other);
}

TEST_F(LockHolder, ALinkOrADirectoryIsNoHolderFile) {
  fs::create_symlink(folder_ + "/elsewhere", path_);
  int fd = -1, error = 0;
  EXPECT_EQ(lock_holder::take(path_, fd, error), lock_holder::Take::kError);
  EXPECT_FALSE(fs::exists(folder_ + "/elsewhere")) << "nothing made through the link";
  fs::remove(path_);
  fs::create_directory(path_);
  EXPECT_EQ(lock_holder::take(path_, fd, error), lock_holder::Take::kError);
}

TEST(LockHolderName, TheHolderFileIsHiddenBesideTheLockFile) {
  EXPECT_EQ(lock_holder::holder_file_for("/data/c/A-ACME01.LOK"), "/data/c/.A-ACME01.lock");
  EXPECT_EQ(lock_holder::holder_file_for("A-X.LOK"), ".A-X.lock");
}

}  // namespace
}  // namespace arbill
