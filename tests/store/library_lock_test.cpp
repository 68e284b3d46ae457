// One program per library: the lock that opening the library files takes, and the
// copies a Release cut short left behind, removed when the library files are opened.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/exit_codes.h"
#include "platform/file_lock.h"
#include "store_fixture.h"

using namespace storetest;
namespace fs = std::filesystem;

namespace {

class LibraryLock : public LibraryTest {
 protected:
  void TearDown() override {
    PTKINIT_CLOSE_FILES();
    LibraryTest::TearDown();
  }
  // The library's directory as the message names it.
  std::string where() const { return fs::canonical(dir).string(); }
};

TEST_F(LibraryLock, ALockedLibraryIsNeitherOpenedNorBuilt) {
  const std::vector<T_TONE_RECORD> tones = {tone("KEEP")};
  write_library(tones, {timbre("KEPT")});
  pc::DirectoryLock* other = nullptr;
  std::string reason;
  ASSERT_EQ(pc::lock_directory(dir, other, reason), pc::LockResult::LOCKED) << reason;
  const std::string message = re("PATCHKIT: PTKINIT 8 - Library in use by another program: " +
                                 where() + "\n");
  for (bool build : {false, true})
    EXPECT_EXIT(PTKINIT_OPEN_FILES(build), ::testing::ExitedWithCode(EXIT_LIBRARY_IN_USE), message)
        << build;
  EXPECT_EQ(testsupport::read_file(tone_path()), bytes_of(tones));   // Build emptied nothing
  pc::unlock_directory(other);
  PTKINIT_OPEN_FILES(false);
}

TEST_F(LibraryLock, HeldFromTheOpenThroughReleaseUntilTheClose) {
  open_library({tone("A", 1), tone("B")}, {timbre("T")});
  PTKINIT_OPEN_FILES(false);   // this program's own lock does not stand in its way
  PTKMISC_RELEASE();           // the files are replaced, the lock stays
  pc::DirectoryLock* other = nullptr;
  std::string reason;
  EXPECT_EQ(pc::lock_directory(dir, other, reason), pc::LockResult::IN_USE);
  PTKINIT_CLOSE_FILES();
  EXPECT_EQ(pc::lock_directory(dir, other, reason), pc::LockResult::LOCKED) << reason;
  pc::unlock_directory(other);
}

TEST_F(LibraryLock, ReleasesLeftoversGoWhereTheLibraryFileIsWhole) {
  const std::string tox = dir + "/PATCHKIT.TOX", tix = dir + "/PATCHKIT.TIX";
  const struct {
    const char* what;
    std::string tone_tail;   // bytes after the tone file's whole records
    bool tox_stays, tix_stays;
  } cases[] = {
      {"both files whole", "", false, false},
      {"the tone file cut short", "cut", true, false},
  };
  for (const auto& c : cases) {
    write_library({tone("A"), tone("B")}, {timbre("T")});
    testsupport::write_file(tone_path(), testsupport::read_file(tone_path()) + c.tone_tail);
    testsupport::write_file(tox, bytes_of(std::vector{tone("A")}));
    testsupport::write_file(tix, "");
    PTKINIT_OPEN_FILES(false);
    EXPECT_EQ(fs::exists(tox), c.tox_stays) << c.what;
    EXPECT_EQ(fs::exists(tix), c.tix_stays) << c.what;
  }
  // Built anew (neither library file was there), a copy may hold the only sounds: it stays.
  PTKINIT_CLOSE_FILES();
  fs::remove(tone_path());
  fs::remove(timbre_path());
  testsupport::write_file(tox, bytes_of(std::vector{tone("A")}));
  PTKINIT_OPEN_FILES(true);
  EXPECT_TRUE(fs::exists(tox));
  // A directory of that name is not a copy.
  PTKINIT_CLOSE_FILES();
  fs::remove(tox);
  fs::create_directory(tox);
  PTKINIT_OPEN_FILES(false);
  EXPECT_TRUE(fs::is_directory(tox));
}

}  // namespace
