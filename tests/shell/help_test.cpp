// Help: the help compiler's checks, the program's help file, PTKHELP's start-up statuses
// and messages, the topic it shows for each caller, its fallback to topic 1, the shadow
// and the switch away from a graphic screen; and whole runs with and without the file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>

#include "dialogs/ptkcom.h"
#include "help/ptkhelp.h"
#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/kit/edit.h"
#include "platform/kit/help.h"
#include "platform/kit/menu.h"
#include "platform/kit/pick.h"
#include "platform/kit/window.h"
#include "platform/video.h"
#include "shell/ptkinit.h"
#include "store/settings.h"
#include "support/step_backend.h"
#include "support/support.h"

namespace fs = std::filesystem;
using testsupport::make_temp_dir;
using testsupport::read_file;
using testsupport::write_file;

namespace {

const fs::path BIN_DIR = fs::path(PATCHKIT_EXE).parent_path();

struct Compiled {
  int rc;
  bool written;
  std::string err;
};

Compiled run_hlpc(const std::string& source) {
  std::string dir = make_temp_dir("hlpc");
  write_file(dir + "/a.txt", source);
  std::string cmd = "'" + (BIN_DIR / "hlpc").string() + "' -o '" + dir + "/OUT.HLP' '" + dir +
                    "/a.txt' 2>'" + dir + "/err.txt'";
  int status = std::system(cmd.c_str());
  return {WEXITSTATUS(status), fs::exists(dir + "/OUT.HLP"), read_file(dir + "/err.txt")};
}

// The topics the program asks for: the Help item, every menu item by its key code, the
// pick lists, the edit screens and their areas, the keyboards and the colour picker.
std::vector<uint16_t> asked_for() {
  std::vector<uint16_t> v = {1};
  for (int t = 4; t <= 40; ++t) v.push_back(uint16_t(t));
  for (int t = 42; t <= 152; ++t)
    if (t != 106) v.push_back(uint16_t(t));
  return v;
}

TEST(HelpCompiler, RejectsDanglingReferencesMissingTopicsAndDuplicates) {
  const std::string head = "@width 40\n@topic 1 One\n";
  struct Case { const char* what; std::string source; const char* message; };
  const Case cases[] = {
      {"a reference to a topic that does not exist", head + "See {Two|2}.\n",
       "a.txt:3: cross reference to topic 2, which does not exist"},
      {"a bare reference to a topic that does not exist", head + "Text\n\nSee {7}.\n",
       "a.txt:5: cross reference to topic 7"},
      {"a required topic that is missing", "@require 1-2\n" + head + "Text\n",
       "required topic 2 is missing"},
      {"a topic defined twice", head + "Text\n@topic 1 Again\nText\n", "defined twice"},
      {"an unclosed brace", head + "See {Two|2\n", "unclosed {"},
      {"a character outside ASCII", head + "Caf\xc3\xa9\n", "printable ASCII"},
      {"no width", "@topic 1 One\nText\n", "no @width"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Compiled r = run_hlpc(c.source);
    EXPECT_EQ(r.rc, 1);
    EXPECT_FALSE(r.written);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  Compiled ok = run_hlpc("@require 1-2\n" + head + "See {Two|2} and {2}.\n@topic 2 Two\nx\n");
  EXPECT_EQ(ok.rc, 0) << ok.err;
  EXPECT_TRUE(ok.written);
}

TEST(HelpFile, TheBuiltFileHoldsEveryTopicTheProgramAsksFor) {
  static const uint8_t colors[8] = {};
  kit::HelpPtr h = nullptr;
  ASSERT_EQ(kit::OPENHELPFILE((BIN_DIR / "PATCHKIT.HLP").string(), 10, 10, 24, 55, colors, h),
            0);
  for (uint16_t t : asked_for()) EXPECT_TRUE(kit::help_has_topic(h, t)) << "topic " << t;
  kit::CLOSEHELP(h);
}

using testsupport::StepBackend;

std::string screen() { return pc::video().text_as_utf8(); }
bool on_screen(const std::string& text) { return screen().find(text) != std::string::npos; }

// Runs in an empty directory with nothing on PATH, so only the file put there is found.
class Ptkhelp : public ::testing::Test {
 protected:
  void SetUp() override {
    old_cwd_ = fs::current_path();
    const char* p = std::getenv("PATH");
    old_path_ = p ? p : "";
    dir_ = make_temp_dir("ptkhelp");
    fs::current_path(dir_);
    setenv("PATH", "/nonexistent", 1);
    pc::video().set_text_mode();
    pc::clear_keys();
    ptk::GRAPH_MODE = ptk::T_GRAPH_MODE::TEXT;
    ptk::PTKINIT_HOOKS();   // errors in the error window, as in a run
    kit::SHADOW = false;
    kit::SHADOWATTR = 0x08;
    auto owned = std::make_unique<StepBackend>();
    be_ = owned.get();
    pc::set_backend(std::move(owned));
  }
  void TearDown() override {
    if (ptk::HELP) kit::CLOSEHELP(ptk::HELP);
    ptk::HAVE_HELP = false;
    pc::set_backend(pc::make_null_backend());
    fs::current_path(old_cwd_);
    setenv("PATH", old_path_.c_str(), 1);
  }
  void install_real_file() { fs::copy_file(BIN_DIR / "PATCHKIT.HLP", dir_ + "/PATCHKIT.HLP"); }
  void key(uint16_t k) { be_->steps.push_back([k] { pc::push_key(k); }); }
  void check(std::function<void()> f) { be_->steps.push_back(std::move(f)); }
  // The help window's header (row 10) shows this title.
  void expect_topic(const std::string& title) {
    check([this, title] {
      EXPECT_NE(testsupport::screen_line(screen(), 10).find(title), std::string::npos)
          << screen();
    });
  }

  std::string dir_, old_cwd_, old_path_;
  StepBackend* be_ = nullptr;
};

const uint16_t KEY_N = pc::key_word_for_char('n');

TEST_F(Ptkhelp, StartUpStatusesGiveTheirMessagesAndLeaveTheRunWithoutHelp) {
  std::string good = read_file((BIN_DIR / "PATCHKIT.HLP").string());
  struct Case { const char* what; const char* file; std::string bytes; const char* message; };
  const Case cases[] = {
      {"no file", nullptr, "", "PTKHELP 3 - Help file not found."},
      {"a cut file", "PATCHKIT.HLP", good.substr(0, good.size() - 10),
       "PTKHELP 4 - Help file invalid."},
      {"not a help file", "PATCHKIT.HLP", "garbage garbage garbage garbage",
       "PTKHELP 4 - Help file invalid."},
      {"too large a file", "PATCHKIT.HLP", std::string(2 << 20, 'x'),
       "PTKHELP 5 - Insufficient memory for help."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir_ + "/PATCHKIT.HLP");
    if (c.file) write_file(dir_ + "/" + c.file, c.bytes);
    check([&] {
      EXPECT_TRUE(on_screen(c.message)) << screen();
      EXPECT_TRUE(on_screen("Abort run? (Y or N)"));
    });
    key(KEY_N);
    ptk::PTKHELP_INIT();
    EXPECT_FALSE(ptk::HAVE_HELP);
    EXPECT_TRUE(be_->steps.empty());
    EXPECT_EQ(kit::MENUHELPPTR, &ptk::PTKHELP_HELP);
    // Every later request says that help is not there.
    check([&] { EXPECT_TRUE(on_screen("PTKHELP 1 - Help is not initialized.")) << screen(); });
    key(KEY_N);
    ptk::PTKHELP_HELP(3, nullptr, 1);
    EXPECT_TRUE(be_->steps.empty());
  }
}

TEST_F(Ptkhelp, EachCallerGetsItsTopicAndUnknownTopicsFallBackToTopicOne) {
  install_real_file();
  ptk::PTKHELP_INIT();
  ASSERT_TRUE(ptk::HAVE_HELP);
  EXPECT_EQ(kit::EDITHELPPTR, &ptk::PTKHELP_HELP);
  EXPECT_EQ(kit::PICKHELPPTR, &ptk::PTKHELP_HELP);
  EXPECT_EQ(kit::MENUHELPPTR, &ptk::PTKHELP_HELP);
  struct Case { uint8_t unit; uint16_t index; uint16_t pick_help; const char* title; };
  const Case cases[] = {
      {3, 54, 0, "Misc: Release"},              // F1 on a menu item: its key code
      {3, 1, 0, "PATCHKIT Help Index"},         // the Help command
      {1, 12, 97, "List: tones of the library"},  // a pick list: PICK_HELP, not the item
      {2, 0, 0, "PATCHKIT Help Index"},         // the line editor asks for topic 0
      {0, 95, 0, "Tone: Keyboard"},             // an edit screen
      {0, 106, 0, "PATCHKIT Help Index"},       // a topic the file does not hold
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ptk::PICK_HELP = c.pick_help;
    expect_topic(c.title);
    key(pc::keys::ESC);
    ptk::PTKHELP_HELP(c.unit, nullptr, c.index);
    EXPECT_TRUE(be_->steps.empty());
  }
}

int redraws = 0;
void count_redraw() { ++redraws; }

TEST_F(Ptkhelp, HelpFromAGraphicScreenShowsOnTheTextScreenWithTheHelpShadow) {
  install_real_file();
  ptk::PTKHELP_INIT();
  ASSERT_TRUE(ptk::HAVE_HELP);
  ptk::SETTINGS.COLOR_HELP_SHADOW = 0x0C;
  ptk::GRAPH_MODE = ptk::T_GRAPH_MODE::GRAPHIC;
  ptk::GRAPH_TYPE = ptk::T_GRAPH_TYPE::G_TONE;
  ptk::REDRAW_TONE_SCREEN = count_redraw;
  pc::video().set_graphics_mode();
  redraws = 0;
  check([&] {
    EXPECT_FALSE(pc::video().graphics);
    EXPECT_EQ(ptk::GRAPH_MODE, ptk::T_GRAPH_MODE::TEXT);
    EXPECT_TRUE(kit::SHADOW);
    // The window spans columns 10 to 71 and rows 10 to 24; its shadow lies beside it.
    EXPECT_EQ(pc::video().get(11, 72).attr, 0x0C);
    EXPECT_EQ(pc::video().get(25, 20).attr, 0x0C);
  });
  expect_topic("Tone: Envelope graphs");
  key(pc::keys::ESC);
  ptk::PTKHELP_HELP(0, nullptr, 40);
  EXPECT_TRUE(be_->steps.empty());
  EXPECT_EQ(ptk::GRAPH_MODE, ptk::T_GRAPH_MODE::GRAPHIC);
  EXPECT_TRUE(pc::video().graphics);
  EXPECT_EQ(redraws, 1);
  EXPECT_FALSE(kit::SHADOW);
  EXPECT_EQ(kit::SHADOWATTR, 0x08);
  ptk::SETTINGS.COLOR_HELP_SHADOW = 0x0B;
  ptk::REDRAW_TONE_SCREEN = nullptr;
  ptk::GRAPH_MODE = ptk::T_GRAPH_MODE::TEXT;
  pc::video().set_text_mode();
}

TEST_F(Ptkhelp, AFileWithoutTopicOneReportsADisplayError) {
  std::string dir = make_temp_dir("notopic1");
  write_file(dir + "/a.txt", "@width 40\n@topic 2 Two\nText\n");
  std::string cmd = "'" + (BIN_DIR / "hlpc").string() + "' -o '" + dir_ + "/PATCHKIT.HLP' '" +
                    dir + "/a.txt'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  ptk::PTKHELP_INIT();
  ASSERT_TRUE(ptk::HAVE_HELP);
  check([&] { EXPECT_TRUE(on_screen("PTKHELP 2 - Help display error")) << screen(); });
  key(KEY_N);
  ptk::PTKHELP_HELP(3, nullptr, 5);
  EXPECT_TRUE(be_->steps.empty());
}

// Whole runs: the file beside the program is found from any directory, and a program
// without its file starts without help once the user says not to abort.
TEST(HelpRun, TheHelpItemAndF1OnMenuItemsShowTheirTopics) {
  auto r = testsupport::run_patchkit(testsupport::make_library_dir("helpitem"), "key h\n");
  EXPECT_EQ(r.exit_code, 70) << r.err;
  EXPECT_NE(testsupport::screen_line(r.screen, 10).find("PATCHKIT Help Index"),
            std::string::npos) << r.screen;
  r = testsupport::run_patchkit(testsupport::make_library_dir("helpf1"), "key Down\nkey F1\n");
  EXPECT_NE(testsupport::screen_line(r.screen, 10).find("Timbres: Delete"), std::string::npos)
      << r.screen;
}

TEST(HelpRun, WithoutTheFileTheRunGoesOnWithoutHelp) {
  std::string dir = testsupport::make_library_dir("nohelp");
  fs::create_directory(dir + "/bin");
  fs::copy_file(PATCHKIT_EXE, dir + "/bin/patchkit");
  // The error window centres its message on row 11; each is answered with N.
  write_file(dir + "/run.script",
             "expect 11 25 \"PTKHELP 3 - Help file not found.\"\n"
             "key n\n"
             "key h\n"
             "expect 11 23 \"PTKHELP 1 - Help is not initialized.\"\n"
             "key n\n"
             "key e\n");
  std::string cmd = "cd '" + dir + "' && PATH=/nonexistent ./bin/patchkit --headless --script"
                    " run.script --exit-screen exit.txt >out.txt 2>err.txt </dev/null";
  int status = std::system(cmd.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 0) << read_file(dir + "/err.txt") << read_file(dir + "/exit.txt");
}

}  // namespace
