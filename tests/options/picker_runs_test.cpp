// The pickers in whole headless runs: the graphic picker as the screen shows it, and F1
// in a picker.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/png_reader.h"
#include "support/support.h"

namespace fs = std::filesystem;
using testsupport::make_temp_dir;
using testsupport::read_file;
using testsupport::run_patchkit;
using testsupport::screen_line;
using testsupport::write_file;

namespace {
struct LibraryDir {
  std::string dir = make_temp_dir("picker-run");
  LibraryDir() {
    write_file(dir + "/PATCHKIT.TON", "");
    write_file(dir + "/PATCHKIT.TIM", "");
  }
  ~LibraryDir() { fs::remove_all(dir); }
};

// The colour of the pixel in the middle of text cell (row, col).
int cell_colour(const testsupport::Png& p, int row, int col) {
  return p.rows[size_t((row - 1) * 14 + 2)][size_t((col - 1) * 8 + 4)];
}
}  // namespace

TEST(PickerRuns, GraphicPickerShowsBrightBackgroundsAndTheMenusBlinkAgainAfterIt) {
  LibraryDir lib;
  // Options > Color > Edit > Background: the picker; one step right, then Esc.
  auto r = run_patchkit(lib.dir,
                        "key o\nkey c\nkey e\nkey b\nkey Right\nshot picker.png\nkey Esc\n"
                        "shot after.png\nkey Esc\nkey Esc\nkey Esc\nkey Esc\n");
  EXPECT_EQ(r.exit_code, 0) << r.err << r.screen;
  const testsupport::Png picker = testsupport::read_png(lib.dir + "/picker.png");
  ASSERT_TRUE(picker.ok);
  struct Block { int row, col, colour; };
  for (const Block& b : {Block{3, 21, 0}, Block{3, 30, 1}, Block{7, 21, 4}, Block{11, 30, 9},
                         Block{15, 21, 12}, Block{17, 54, 15}, Block{13, 54, 11}})
    EXPECT_EQ(cell_colour(picker, b.row, b.col), b.colour) << b.row << "," << b.col;
  EXPECT_EQ(cell_colour(picker, 4, 24), 0);   // colour 0 without its marker
  const testsupport::Png after = testsupport::read_png(lib.dir + "/after.png");
  ASSERT_TRUE(after.ok);
  EXPECT_EQ(cell_colour(after, 4, 12), 1);    // the menu bar's blue body again
}

TEST(PickerRuns, F1ShowsTheColourTopicAndLeavesTheMarkerWhereItWas) {
  LibraryDir lib;
  auto r = run_patchkit(lib.dir,
                        "key o\nkey c\nkey 1\nkey b\nkey Right\nkey F1\nscreen help.txt\n"
                        "key Esc\nscreen back.txt\nkey Right\nscreen moved.txt\nkey Esc\n"
                        "key Esc\nkey Esc\nkey Esc\nkey Esc\n");
  EXPECT_EQ(r.exit_code, 0) << r.err << r.screen;
  EXPECT_NE(read_file(lib.dir + "/help.txt").find("Changing a color"), std::string::npos)
      << read_file(lib.dir + "/help.txt");
  const std::string back = read_file(lib.dir + "/back.txt");
  EXPECT_EQ(screen_line(back, 1).find("The body of even menus."), 28u) << back;
  const std::string row3 = screen_line(back, 3);   // diamonds are 3 bytes, blanks 1
  EXPECT_EQ(row3.find('*'), size_t(7 + 28 * 4)) << back;   // attribute 1C, column 64
  EXPECT_EQ(screen_line(read_file(lib.dir + "/moved.txt"), 3).find('*'), size_t(7 + 29 * 4));
}
