// The new files of killed `--export` runs: an export killed at any step before its
// rename leaves its hidden new file beside the target and the target as it was; the next
// export to that target removes them, and keeps every file that is not one of them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "store/records.h"
#include "support/beside_files.h"
#include "support/inject.h"
#include "support/support.h"

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

std::string three_tones() {
  std::string file;
  for (const char* name : {"ALPHA", "BETA", "GAMMA"}) {
    ptk::T_TONE_RECORD t{};
    std::memset(t.NAME, ' ', sizeof t.NAME);
    std::memcpy(t.NAME, name, std::strlen(name));
    file.append(reinterpret_cast<const char*>(&t), sizeof t);
  }
  return file;
}

TEST(SyxExportLeftovers, AnExportRemovesWhatKilledExportsToItsTargetLeft) {
  if (!can_inject()) GTEST_SKIP() << "strace cannot trace programs here";
  const std::string dir = make_temp_dir("export-left");
  write_file(dir + "/PATCHKIT.TON", three_tones());
  write_file(dir + "/PATCHKIT.TIM", "");
  write_file(dir + "/out.syx", "the export before");
  const std::string args = "--export out.syx --tones all";
  std::vector<std::string> left;
  for (const char* rule : {"fchmod:signal=SIGKILL", "pwrite64:signal=SIGKILL:when=1",
                           "fsync:signal=SIGKILL:when=1", "rename:signal=SIGKILL"}) {
    SCOPED_TRACE(rule);
    auto r = run_program(PATCHKIT_EXE, dir, "", args, injecting(rule));
    EXPECT_NE(r.exit_code, 0) << r.err;
    EXPECT_EQ(read_file(dir + "/out.syx"), "the export before");
    // Each export removed the new file of the one before it, and left its own.
    const std::vector<std::string> now = new_files_beside(dir, "out.syx");
    ASSERT_EQ(now.size(), 1u);
    EXPECT_TRUE(left.empty() || now[0] != left[0]);
    left = now;
  }

  const KeptBeside kept(dir, "out.syx");
  auto r = run_patchkit_with(dir, args);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Exported out.syx: 3 tones (i 1 to i 3), no timbres\n");
  EXPECT_TRUE(new_files_beside(dir, "out.syx", kept.names).empty());
  for (const std::string& name : kept.names) EXPECT_TRUE(fs::exists(dir + "/" + name)) << name;
  EXPECT_EQ(read_file(dir + "/out.syx").size(), 3u * 256);   // three tone data sets
  fs::remove_all(dir);
}

}  // namespace
