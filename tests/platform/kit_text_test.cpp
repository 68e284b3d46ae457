/*
 * Checks the kit's text helpers: padding and centring, word wrap, splitting and tidying path
 * names, and finding files. Most tests walk a table of inputs and expected results and print the
 * input on a mismatch. The word wrap changes the string it is given, so those tests check both the
 * returned line and what is left. Only the file search touches the disk, in a temporary directory
 * made for it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/kit/text.h"
#include "support/support.h"

namespace {

TEST(KitText, PaddingAndCentring) {
  EXPECT_EQ(kit::PAD("ab", 5), "ab   ");
  EXPECT_EQ(kit::PAD("abcdef", 3), "abcdef");  // never cut
  EXPECT_EQ(kit::LEFTPADCH("7", '0', 3), "007");
  EXPECT_EQ(kit::LEFTPADCH("1234", ' ', 2), "1234");
  // 58 - 14 = 44 spare columns, 22 on each side.
  EXPECT_EQ(kit::CENTER("Enter new path", 58),
            std::string(22, ' ') + "Enter new path" + std::string(22, ' '));
  // With 3 spare columns the odd one goes to the right: 1 before and 2 after.
  EXPECT_EQ(kit::CENTER("abc", 6), " abc  ");
  EXPECT_EQ(kit::CENTER("abcdef", 4), "abcdef");
}

struct WrapCase {
  const char* in;
  int margin;
  bool pad;
  const char* line;
  const char* rest;
};

TEST(KitText, WordWrapTakesTheLongestStartCutAtABlank) {
  const WrapCase cases[] = {
      {"short", 10, false, "short", ""},
      {"hello world", 5, false, "hello", "world"},        // blank right after the margin
      {"hello world", 8, false, "hello", "world"},
      {"hello world", 8, true, "hello   ", "world"},
      {"one two   three", 9, false, "one two", "three"},  // blanks between lines dropped
      {"abcdefghijkl mno", 5, false, "abcde", "fghijkl mno"},  // long word cut at margin
      {"   abcdefgh", 4, false, "   a", "bcdefgh"},       // only leading blanks fit
      {"          ", 4, false, "", ""},
      {"ab", 0, false, "a", "b"},                         // margin below 1 still moves on
  };
  for (const auto& c : cases) {
    // WORDWRAP takes its line off the front of the string, so each case needs its own std::string
    // to compare with rest.
    std::string s = c.in;
    EXPECT_EQ(kit::WORDWRAP(s, c.margin, c.pad), c.line) << c.in << " @" << c.margin;
    EXPECT_EQ(s, c.rest) << c.in << " @" << c.margin;
  }
}

// The first line is 69 characters and ends at a blank, so it fits in 70. The quoted path is longer
// than 70 without a blank and is cut there; its tail and the last words fit on a third line.
TEST(KitText, WordWrapUntilNothingIsLeftAlwaysEnds) {
  std::string s = "PTKINIT 5 - The following files must either all be present or absent: "
                  "\"/home/someone/a/very/long/directory/name/without/any/blank/at/all/"
                  "in/it/PATCHKIT.TIM\", and \"PATCHKIT.TON\".";
  std::vector<std::string> lines;
  while (!s.empty() && lines.size() < 100) lines.push_back(kit::WORDWRAP(s, 70, false));
  // The loop gives up at 100 lines, so a wrap that stopped making progress fails here instead of
  // hanging the test.
  ASSERT_LT(lines.size(), 100u);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "PTKINIT 5 - The following files must either all be present or absent:");
  EXPECT_EQ(lines[1].size(), 70u);  // the blank-less path is cut at the margin
  for (const auto& l : lines) EXPECT_LE(l.size(), 70u);
}

// A trailing slash means an empty name, and the root keeps its slash as the directory. The
// extension is what follows the last dot of the name alone: "a.dir/Makefile" has none, ".profile"
// has none because its dot comes first, and "lib.tar.gz" gives "gz".
TEST(KitText, FileNamePartsFollowHostRules) {
  struct Case { const char* path; const char* dir; const char* name; const char* ext; };
  const Case cases[] = {
      {"/home/me/sounds/PATCHKIT.PAT", "/home/me/sounds", "PATCHKIT.PAT", "PAT"},
      {"/PATCHKIT.PAT", "/", "PATCHKIT.PAT", "PAT"},
      {"PATCHKIT.PAT", "", "PATCHKIT.PAT", "PAT"},
      {"sounds/d10/", "sounds/d10", "", ""},
      {"a.dir/Makefile", "a.dir", "Makefile", ""},
      {"/x/.profile", "/x", ".profile", ""},
      {"lib.tar.gz", "", "lib.tar.gz", "gz"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kit::JUSTPATHNAME(c.path), c.dir) << c.path;
    EXPECT_EQ(kit::JUSTFILENAME(c.path), c.name) << c.path;
    EXPECT_EQ(kit::JUSTEXTENSION(c.path), c.ext) << c.path;
  }
}

TEST(KitText, CleanPathNameTidiesButKeepsNamesWhole) {
  const std::pair<const char*, const char*> cases[] = {
      {"/home//me/./LIBRARIES/", "/home/me/LIBRARIES"},
      {"/home/me/a_rather_long_directory_name", "/home/me/a_rather_long_directory_name"},
      {"/", "/"},
      {"//", "/"},
      {"/./", "/"},
      {"sounds/./d10//", "sounds/d10"},
      {"./sounds", "sounds"},
      {".", "."},
      {"../lib/..", "../lib/.."},  // ".." is left alone: links make it unsafe to fold
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(kit::CLEANPATHNAME(in), out) << in;
}

TEST(KitText, ExistFileAndSearch) {
  std::string dir = testsupport::make_temp_dir("kit_text");
  std::string a = dir + "/a", b = dir + "/b";
  std::filesystem::create_directories(a);
  std::filesystem::create_directories(b);
  testsupport::write_file(b + "/kit-search-probe.hlp", "x");

  EXPECT_TRUE(kit::EXISTFILE(b + "/kit-search-probe.hlp"));
  EXPECT_FALSE(kit::EXISTFILE(b));  // a directory is not a file
  EXPECT_FALSE(kit::EXISTFILE(a + "/kit-search-probe.hlp"));
  EXPECT_FALSE(kit::EXISTFILE(""));

  // The probe is only in b, so the search has to go past a; the slash already at the end of b must
  // not be doubled in the result.
  EXPECT_EQ(kit::SEARCH(a + ":" + b + "/", "kit-search-probe.hlp"), b + "/kit-search-probe.hlp");
  // The two empty entries before a must give no match and must not end in an error.
  EXPECT_EQ(kit::SEARCH("::" + a, "kit-search-probe.hlp"), "");
  EXPECT_EQ(kit::SEARCH(a, b + "/kit-search-probe.hlp"), b + "/kit-search-probe.hlp");  // as given first
  // The directory b does hold a file of this name, so an empty result shows that the path list was
  // not used.
  EXPECT_EQ(kit::SEARCH(b, "/nowhere/kit-search-probe.hlp"), "");  // absolute: not searched
  EXPECT_EQ(kit::SEARCH(b, ""), "");
}

}  // namespace
