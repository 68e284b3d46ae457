// The kit's help viewer: the loader's statuses on missing, cut, corrupt and oversized
// files, the file search, and a topic on screen with its cross references, scrolling,
// following, going back, the index and mouse clicks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/kit/colors.h"
#include "platform/kit/help.h"
#include "platform/kit/kit_help_format.h"
#include "platform/kit/pick.h"
#include "platform/kit/window.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "support/support.h"
#include "support/step_backend.h"

namespace fs = std::filesystem;
using namespace pc::keys;

namespace {

const uint8_t COLORS[8] = {0x7E, 0x70, 0x7F, 0x6B, 0x7B, 0x74, 0x72, 0x71};
// These repeat the first six entries of COLORS in order, so the two lines have to change together.
enum { FR = 0x7E, TE = 0x70, HE = 0x7F, XS = 0x6B, XR = 0x7B, S1 = 0x74 };

// A tiny help source: three topics, two references, a special text and a long topic.
std::string tiny_source() {
  // A brace with a bar shows the text before it and leads to the topic after it; a bare number
  // shows that topic's title, so {3} appears as "Long one". The number before a colon picks a
  // special colour.
  std::string s =
      "@width 40\n"
      "@topic 1 First topic\n"
      "Hello {Second|2} and {3}.\n"
      "\n"
      "{1:Red} words.\n"
      "@topic 2 Second\n"
      "Back to {the first|1}.\n"
      "@topic 3 Long one\n";
  // Thirty lines and the reference after them overfill the nine text rows of the window, which the
  // scrolling checks depend on.
  for (int i = 1; i <= 30; ++i) s += "|line " + std::to_string(i) + "\n";
  s += "|see {the first|1}\n";
  return s;
}

// The help compiler is expected in the same directory as the program the build names in
// PATCHKIT_EXE.
std::string hlpc_path() { return fs::path(PATCHKIT_EXE).parent_path() / "hlpc"; }

// Compiles `source` with the real help compiler; the file's bytes, or "" on failure.
std::string compile(const std::string& source, int* rc = nullptr) {
  std::string dir = testsupport::make_temp_dir("hlpc");
  testsupport::write_file(dir + "/a.txt", source);
  // The single quotes let the paths hold blanks, but a path with a single quote in it would break
  // the command.
  std::string cmd = "'" + hlpc_path() + "' -o '" + dir + "/OUT.HLP' '" + dir +
                    "/a.txt' 2>'" + dir + "/err.txt'";
  int status = std::system(cmd.c_str());
  if (rc) *rc = WEXITSTATUS(status);
  // The presence of the output file decides the result; the exit status goes only to a caller that
  // asks for it.
  return fs::exists(dir + "/OUT.HLP") ? testsupport::read_file(dir + "/OUT.HLP") : "";
}

int load(const std::string& bytes, kit::HelpPtr& h) {
  // The window starts at column 10 and covers rows 5 to 15. Its width comes from the file, so a
  // width of 40 ends it at column 49.
  return kit::load_help_bytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                              10, 5, 15, 30, COLORS, h);
}

// A help file built by hand from raw topic records, with a correct size and CRC.
std::string hand_made(const std::vector<std::pair<uint16_t, std::string>>& topics,
                      int width = 40) {
  // Numbers are stored low byte first: put32 of 0x12345678 writes 78 56 34 12.
  auto put16 = [](std::string& s, unsigned v) { s += char(v & 0xFF); s += char(v >> 8); };
  auto put32 = [&](std::string& s, uint32_t v) { put16(s, v & 0xFFFF); put16(s, v >> 16); };
  std::string index, records;
  // The header is 20 bytes and each index entry 10: a number of 2, an offset of 4 and a length of
  // 4. Offsets count from the start of the file, so with two topics the first record is at 40.
  size_t base = 20 + 10 * topics.size();
  for (const auto& [n, rec] : topics) {
    put16(index, n);
    put32(index, uint32_t(base + records.size()));
    put32(index, uint32_t(rec.size()));
    records += rec;
  }
  std::string body = index + records, head = "PTKHLP";
  head += char(1);
  head += char(width);
  put16(head, unsigned(topics.size()));
  put16(head, 0);
  // The size counts the header too, while the CRC below covers only the index and the records.
  put32(head, uint32_t(20 + body.size()));
  put32(head, kit::helpfmt::crc32(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
  return head + body;
}

// A topic record: title, one line of the given runs (already encoded).
std::string record(const std::string& title, const std::string& runs, int run_count) {
  // The title length is a single byte, so a title can have at most 255 characters.
  std::string r(1, char(title.size()));
  r += title;
  r += '\x01';
  // Added as a character, because appending the literal "\0" would add nothing. With the byte
  // before it, it forms the line count 1.
  r += '\0';
  r += char(run_count);
  return r + runs;
}

using testsupport::StepBackend;

// Rows and columns count from 1, and a position found in the result is an offset from col, not a
// screen column.
std::string row_text(int row, int col, int len) {
  std::string s;
  for (int c = col; c < col + len; ++c) s += char(pc::video().get(row, c).ch);
  return s;
}
uint8_t attr_at(int row, int col) { return pc::video().get(row, col).attr; }

// key and check only queue steps; the viewer plays them in order while SHOWHELP waits for input. A
// test therefore lists its keys and checks first, ends with Esc, and calls SHOWHELP last.
class KitHelp : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::video().set_text_mode();
    pc::clear_keys();
    kit::SHADOW = false;
    kit::HELP_MOUSE = false;
    bytes_ = compile(tiny_source());
    // A failure here or in the load ends SetUp, and the test body is then not run.
    ASSERT_FALSE(bytes_.empty());
    ASSERT_EQ(load(bytes_, h_), 0);
    auto owned = std::make_unique<StepBackend>();
    // The pointer is taken before ownership moves away and is good until TearDown installs another
    // backend.
    be_ = owned.get();
    pc::set_backend(std::move(owned));
  }
  void TearDown() override {
    kit::CLOSEHELP(h_);
    pc::set_backend(pc::make_null_backend());
    kit::HELP_MOUSE = false;
  }
  // The key is pushed when its step comes up, not now, so a check queued between two keys sees the
  // screen after the first and before the second.
  void key(uint16_t k) { be_->steps.push_back([k] { pc::push_key(k); }); }
  // The function runs later, inside SHOWHELP, so whatever it captures by reference has to live
  // until then.
  void check(std::function<void()> f) { be_->steps.push_back(std::move(f)); }

  std::string bytes_;
  kit::HelpPtr h_ = nullptr;
  StepBackend* be_ = nullptr;
};

TEST(KitHelpLoad, StatusesForMissingCutCorruptAndOversizedFiles) {
  std::string good = compile(tiny_source());
  ASSERT_FALSE(good.empty());
  std::string flipped = good;
  // One changed bit in the middle leaves the size right, so the checksum has to catch it.
  flipped[good.size() / 2] ^= 0x20;
  struct Case { const char* what; std::string bytes; int status; };
  // A file shorter than a header, or than the size its header gives, is 100; one with a wrong
  // size, checksum or signature is 106. The last case has no valid header either, so 203 shows
  // that the limit of 1048576 bytes is tested first.
  const Case cases[] = {
      {"a good file", good, 0},
      {"an empty file", "", 100},
      {"the beginning of a header", "PTKH", 100},
      {"cut in the middle", good.substr(0, good.size() / 2), 100},
      {"cut by one byte", good.substr(0, good.size() - 1), 100},
      {"one byte too many", good + "x", 106},
      {"a changed byte", flipped, 106},
      {"not a help file", "This is not a help file at all, just text.", 106},
      {"another version", good.substr(0, 6) + char(2) + good.substr(7), 106},
      {"larger than help takes", std::string((1u << 20) + 1, 'P'), 203},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string dir = testsupport::make_temp_dir("helpfile");
    testsupport::write_file(dir + "/T.HLP", c.bytes);
    kit::HelpPtr h = nullptr;
    EXPECT_EQ(kit::OPENHELPFILE(dir + "/T.HLP", 10, 5, 15, 30, COLORS, h), c.status);
    EXPECT_EQ(h != nullptr, c.status == 0);
    if (h) {
      EXPECT_EQ(kit::help_topic_count(h), 3u);
    }
    // Called after failed loads as well, when the handle is still null.
    kit::CLOSEHELP(h);
  }
  kit::HelpPtr h = nullptr;
  EXPECT_EQ(kit::OPENHELPFILE("/nonexistent/dir/T.HLP", 10, 5, 15, 30, COLORS, h), 2);
  EXPECT_EQ(kit::OPENHELPFILE("NO_SUCH_HELP_FILE.HLP", 10, 5, 15, 30, COLORS, h), 2);
  // A window that cannot lie on the screen is the caller's error, not the file's.
  EXPECT_EQ(load(good, h), 0);
  kit::CLOSEHELP(h);
  // Rows 20 to 26 run off the bottom of a 25-row screen, so a good file still gives status 1 and
  // no handle.
  EXPECT_EQ(kit::load_help_bytes(reinterpret_cast<const uint8_t*>(good.data()), good.size(),
                                 10, 20, 26, 30, COLORS, h), 1);
  EXPECT_EQ(h, nullptr);
}

TEST(KitHelpLoad, WellSizedFilesWithBadInsidesAreInvalid) {
  // Runs: kind 0 "Hi"; kind 4 to topic 2 "x"; kind 9.
  const std::string text = std::string("\0\x02Hi", 4);
  // Kind 4, the topic number 2 in two bytes, the text length 1, then the x. The explicit length is
  // needed because the text holds a zero byte, where a plain C string would end.
  const std::string ref_to_2 = std::string("\x04\x02\0\x01x", 5);
  struct Case { const char* what; std::string bytes; int status; };
  // hand_made gives each file a correct size and checksum, so a refusal can come only from the
  // check of the contents. For example, the overlong run announces 0x40 = 64 characters and has 2.
  const Case cases[] = {
      {"a plain topic", hand_made({{1, record("One", text, 1)}}), 0},
      {"a reference to a topic that exists",
       hand_made({{1, record("One", ref_to_2, 1)}, {2, record("Two", text, 1)}}), 0},
      {"a reference to a topic that does not", hand_made({{1, record("One", ref_to_2, 1)}}), 106},
      {"an unknown kind of run", hand_made({{1, record("One", std::string("\x09\x01x", 3), 1)}}),
       106},
      {"a run longer than its record", hand_made({{1, record("One", std::string("\0\x40Hi", 4), 1)}}),
       106},
      {"bytes left over in a record", hand_made({{1, record("One", text + "zz", 1)}}), 106},
      {"an empty title", hand_made({{1, record("", text, 1)}}), 106},
      {"topics out of order",
       hand_made({{2, record("Two", text, 1)}, {1, record("One", text, 1)}}), 106},
      {"the same topic twice",
       hand_made({{1, record("One", text, 1)}, {1, record("One", text, 1)}}), 106},
      {"topic 0", hand_made({{0, record("Zero", text, 1)}}), 106},
      {"a window too narrow", hand_made({{1, record("One", text, 1)}}, 5), 106},
      {"no topics", hand_made({}), 106},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::HelpPtr h = nullptr;
    EXPECT_EQ(load(c.bytes, h), c.status);
    kit::CLOSEHELP(h);
  }
}

// The copies are created from the last place searched to the first, so each new one has to win
// over those already there.
TEST(KitHelpLoad, TheFileIsLookedForHereThenBesideTheProgramThenInItsShareThenAlongPath) {
  std::string here = testsupport::make_temp_dir("help-cwd");
  std::string on_path = testsupport::make_temp_dir("help-path");
  // The process id keeps test runs that share the program's directory from finding each other's
  // files.
  std::string name = "KITHELP" + std::to_string(getpid()) + ".HLP";
  std::string old_cwd = fs::current_path();
  const char* old_path_c = std::getenv("PATH");
  std::string old_path = old_path_c ? old_path_c : "";
  fs::current_path(here);
  // The first entry does not exist, so the search has to go on past it to the second.
  setenv("PATH", ("/nonexistent:" + on_path).c_str(), 1);

  EXPECT_EQ(kit::find_help_file(name), "");
  testsupport::write_file(on_path + "/" + name, "x");
  EXPECT_EQ(kit::find_help_file(name), on_path + "/" + name);
  // "Beside the program" here means beside the running test binary, so files are written into its
  // directory and removed at the end.
  const fs::path exe_dir = fs::read_symlink("/proc/self/exe").parent_path();
  // The ".." is left in because the result is compared as text, not as a resolved path.
  const std::string share = exe_dir.string() + "/../share/patchkit/";
  fs::create_directories(share);
  testsupport::write_file(share + name, "x");
  EXPECT_EQ(kit::find_help_file(name), share + name);
  std::string beside = exe_dir / name;
  testsupport::write_file(beside, "x");
  EXPECT_EQ(kit::find_help_file(name), beside);
  fs::create_directory(here + "/" + name);   // a directory of that name is not the file
  EXPECT_EQ(kit::find_help_file(name), beside);
  fs::remove(here + "/" + name);
  testsupport::write_file(here + "/" + name, "x");
  // A file in the current directory comes back as the bare name, without a directory in front.
  EXPECT_EQ(kit::find_help_file(name), name);

  // The current directory, PATH and the files by the binary outlive this test, so they are put
  // back for the ones after it.
  fs::remove(beside);
  fs::remove(share + name);
  fs::current_path(old_cwd);
  setenv("PATH", old_path.c_str(), 1);
}

TEST_F(KitHelp, UnknownTopicsAndMissingHandlesAreNotShown) {
  EXPECT_FALSE(kit::SHOWHELP(h_, 99));
  EXPECT_FALSE(kit::SHOWHELP(h_, 0));
  EXPECT_FALSE(kit::SHOWHELP(nullptr, 1));
  // Makes the next window fail to open. SHOWHELP has to report that and draw nothing, which the
  // blank corner cell confirms.
  kit::test_fail_make_window(1);
  EXPECT_FALSE(kit::SHOWHELP(h_, 1));
  EXPECT_EQ(pc::video().get(5, 10).ch, ' ');
}

TEST_F(KitHelp, ATopicShowsItsTextAndReferencesAndFollowsThem) {
  // A coloured mark under the future window. The saved text covers characters only, so the last
  // line of the test checks the colour separately.
  pc::video().put(8, 20, 'Q', 0x1F);
  const std::string before = pc::video().text_as_utf8();
  // Window: columns 10..49, rows 5..15; text from column 12, row 6.
  check([&] {
    // Offset 14 from column 10 puts the 11-character title at column 24, centred in the 40
    // columns.
    EXPECT_EQ(row_text(5, 10, 40).find("First topic"), 14u);
    EXPECT_EQ(attr_at(5, 24), HE);
    EXPECT_EQ(row_text(6, 12, 26), "Hello Second and Long one.");
    EXPECT_EQ(attr_at(6, 12), TE);
    // "Hello " fills columns 12 to 17, so the first reference starts at 18; "Second and " puts the
    // other at 29.
    EXPECT_EQ(attr_at(6, 18), XS);   // the first reference is selected
    EXPECT_EQ(attr_at(6, 29), XR);
    EXPECT_EQ(row_text(7, 12, 9), "         ");
    EXPECT_EQ(row_text(8, 12, 9), "Red words");
    EXPECT_EQ(attr_at(8, 12), S1);
    EXPECT_EQ(attr_at(8, 16), TE);
    EXPECT_EQ(attr_at(5, 10), FR);
  });
  key(TAB);
  check([&] {
    EXPECT_EQ(attr_at(6, 18), XR);
    EXPECT_EQ(attr_at(6, 29), XS);
  });
  key(SHIFT_TAB);
  check([&] { EXPECT_EQ(attr_at(6, 18), XS); });
  key(LEFT);   // wraps round to the last reference
  check([&] { EXPECT_EQ(attr_at(6, 29), XS); });
  key(ENTER);
  check([&] {
    EXPECT_NE(row_text(5, 10, 40).find("Long one"), std::string::npos);
    EXPECT_EQ(row_text(6, 12, 6), "line 1");
    EXPECT_EQ(row_text(14, 12, 6), "line 9");
    EXPECT_EQ(pc::video().get(6, 49).ch, 0xBA);   // nothing above
    EXPECT_EQ(pc::video().get(14, 49).ch, 0x19);  // more below
  });
  key(PGDN);
  check([&] {
    EXPECT_EQ(row_text(6, 12, 7), "line 10");
    EXPECT_EQ(pc::video().get(6, 49).ch, 0x18);
  });
  key(END);
  check([&] {
    EXPECT_EQ(row_text(14, 12, 13), "see the first");
    EXPECT_EQ(attr_at(14, 16), XS);   // scrolled into view: selected
    EXPECT_EQ(pc::video().get(14, 49).ch, 0xBA);
  });
  key(ENTER);   // to topic 1 again, then back twice
  check([&] { EXPECT_NE(row_text(5, 10, 40).find("First topic"), std::string::npos); });
  // Going back restores the scroll position and the selected reference as well as the topic, so
  // the long topic reappears at its end.
  key(BACKSPACE);
  check([&] { EXPECT_EQ(row_text(14, 12, 13), "see the first"); });
  key(0x3000);   // Alt+B
  check([&] {
    EXPECT_NE(row_text(5, 10, 40).find("First topic"), std::string::npos);
    EXPECT_EQ(attr_at(6, 29), XS);   // as it was left
  });
  key(BACKSPACE);   // nothing further back: stays
  key(HOME);
  check([&] { EXPECT_NE(row_text(5, 10, 40).find("First topic"), std::string::npos); });
  key(ESC);
  // Everything above was only queued; it runs during this call.
  EXPECT_TRUE(kit::SHOWHELP(h_, 1));
  // A viewer that closed early would skip the remaining checks without failing them, and the steps
  // left over would show it here.
  EXPECT_TRUE(be_->steps.empty());
  EXPECT_EQ(pc::video().text_as_utf8(), before);
  EXPECT_EQ(attr_at(8, 20), 0x1F);
}

TEST_F(KitHelp, TheIndexListsEveryTopicByTitle) {
  // A value to recognise at the end: the index is built on the pick list, which shares this
  // setting.
  kit::PICKMATRIX = 6;
  check([&] { EXPECT_NE(row_text(5, 10, 40).find("Second"), std::string::npos); });
  key(F1);
  // The topics are listed by title, not number, so topic 3 comes before topic 2.
  check([&] {
    EXPECT_NE(row_text(5, 10, 30).find("Help topics"), std::string::npos);
    EXPECT_NE(row_text(6, 11, 28).find("First topic"), std::string::npos);
    EXPECT_NE(row_text(7, 11, 28).find("Long one"), std::string::npos);
    EXPECT_NE(row_text(8, 11, 28).find("Second"), std::string::npos);
  });
  // The index opens on the topic being shown, "Second", so one Up reaches "Long one".
  key(UP);
  key(ENTER);
  check([&] { EXPECT_EQ(row_text(6, 12, 6), "line 1"); });
  key(F1);
  key(DOWN);
  key(ESC);   // leaves the index without a change
  check([&] { EXPECT_EQ(row_text(6, 12, 6), "line 1"); });
  // One step back reaches topic 2, so the index that was left with Esc added nothing to the way
  // back.
  key(BACKSPACE);
  check([&] { EXPECT_EQ(row_text(6, 12, 16), "Back to the firs"); });
  key(ESC);
  EXPECT_TRUE(kit::SHOWHELP(h_, 2));
  EXPECT_TRUE(be_->steps.empty());
  EXPECT_EQ(kit::PICKMATRIX, 6);   // the index leaves the pick settings as they were
}

TEST_F(KitHelp, AClickOnAReferenceFollowsItWhenHelpHasTheMouse) {
  pc::mouse_set_installed(true);
  pc::MouseRegs r;
  pc::int33(r);   // reset: the text screen's range, pointer hidden
  kit::HELP_MOUSE = true;
  auto click = [&](int col, int row) {
    // The lambda copies col and row because it runs after click has returned. A text cell is 8 by
    // 8 mouse units, so column 30, row 6 becomes 232, 40.
    be_->steps.push_back([=] {
      pc::mouse_hw_move_to((col - 1) * 8, (row - 1) * 8);
      pc::mouse_hw_button(0, true);
      pc::mouse_hw_button(0, false);
    });
    // The empty steps give the viewer further turns to act on the click before the next check
    // looks at the screen.
    for (int i = 0; i < 6; ++i) be_->steps.push_back([] {});
  };
  click(30, 6);   // "Long one"
  check([&] { EXPECT_NE(row_text(5, 10, 40).find("Long one"), std::string::npos); });
  click(49, 14);   // the down arrow: a page on
  check([&] { EXPECT_EQ(row_text(6, 12, 7), "line 10"); });
  click(40, 10);   // plain text: nothing
  check([&] { EXPECT_EQ(row_text(6, 12, 7), "line 10"); });
  key(ESC);
  EXPECT_TRUE(kit::SHOWHELP(h_, 1));
  EXPECT_EQ(pc::mouse_state().hide_counter, -1);   // hidden again, as it was found
}

}  // namespace
