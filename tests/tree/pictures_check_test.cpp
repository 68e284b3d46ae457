// scripts/pictures --check in a copy of the script whose docs/ it has just made: it passes
// there, and fails on a picture that no line of its table makes, naming it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/support.h"

namespace fs = std::filesystem;

namespace {

struct CheckRun {
  int exit_code = -1;
  std::string err;
};

// Runs `scripts/pictures ARGS` of the copy in `root` with the build of the program under
// test.
CheckRun pictures(const fs::path& root, const std::string& args) {
  const fs::path build = fs::path(PATCHKIT_EXE).parent_path();
  const std::string cmd = "bash " + (root / "scripts/pictures").string() + " " + args +
                          " --build " + build.string() + " >/dev/null 2>" +
                          (root / "err").string();
  const int status = std::system(cmd.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
          testsupport::read_file((root / "err").string())};
}

TEST(PicturesCheck, FailsOnAPictureInDocsThatTheScriptNoLongerMakes) {
  const fs::path src = PATCHKIT_SOURCE_DIR;
  if (!fs::exists(fs::path(PATCHKIT_EXE).parent_path() / "packaging/pngtool"))
    GTEST_SKIP() << "pngtool is not built";
  const fs::path root = testsupport::make_temp_dir("pictures-check");
  fs::create_directories(root / "scripts");
  fs::copy_file(src / "scripts/pictures", root / "scripts/pictures");
  CheckRun made = pictures(root, "");
  ASSERT_EQ(made.exit_code, 0) << made.err;
  CheckRun clean = pictures(root, "--check");
  EXPECT_EQ(clean.exit_code, 0) << clean.err;

  fs::copy_file(root / "docs/main-menu.png", root / "docs/old-menu.png");
  CheckRun stale = pictures(root, "--check");
  EXPECT_EQ(stale.exit_code, 1);
  EXPECT_EQ(stale.err,
            "pictures: docs/old-menu.png is no longer made by scripts/pictures "
            "(remove it, or add its line)\n");
}

}  // namespace
