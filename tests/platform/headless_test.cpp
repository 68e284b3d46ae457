// The headless backend: script steps applied at input polls, the screen saved as PNG and
// text, the run's end when the script is used up or an expectation fails, the exit
// screen, and the platform options.
#include <gtest/gtest.h>

#include <csetjmp>
#include <csignal>
#include <cstdlib>
#include <cstdio>

#include "platform/backend.h"
#include "platform/backends/headless.h"
#include "platform/backends/render.h"
#include "platform/backends/screen_files.h"
#include "platform/backends/sdl_backend.h"
#include "platform/clock.h"
#include "platform/halt.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "support/glyph_cells.h"
#include "support/png_reader.h"
#include "support/support.h"

using testing::ExitedWithCode;

namespace {

using testsupport::Png;
using testsupport::read_png;

void fresh_text_screen() {
  pc::video().set_text_mode();
  pc::video().cursor_hidden = true;
  pc::video().blink = true;
  pc::mouse_set_installed(true);
  pc::MouseRegs r;  // reset: the pointer hidden
  pc::int33(r);
  pc::clear_keys();
}

// Runs `steps` through a headless backend in this process; restores the null backend.
struct ScriptFixture : testing::Test {
  void use(const std::string& script) {
    std::vector<pc::ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(pc::parse_script(script, steps, error)) << error;
    pc::set_backend(pc::make_headless_backend(steps, "test.script"));
  }
  void SetUp() override { fresh_text_screen(); }
  void TearDown() override {
    pc::set_backend(pc::make_null_backend());
    pc::clear_keys();
  }
};

// A small program for whole runs: writes every key it reads on row 1 and every left
// click as "L x,y" on row 2, polling the mouse and the keyboard as the edit loop does.
[[noreturn]] void echo_program(const std::vector<std::string>& args) {
  std::vector<char*> argv{const_cast<char*>("patchkit")};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  pc::MachineOptions o;
  std::string error;
  if (!pc::parse_platform_options(int(argv.size()), argv.data(), o, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    pc::halt(64);
  }
  pc::start_machine(o, pc::make_script_backend(o.script));
  fresh_text_screen();
  int col = 1;
  for (;;) {
    pc::MouseRegs r;
    r.ax = 6;
    r.bx = 0;
    pc::int33(r);
    if (r.bx) {
      std::string s = "L " + std::to_string(r.cx) + "," + std::to_string(r.dx);
      for (size_t i = 0; i < s.size(); ++i) pc::video().put(2, int(i) + 1, uint8_t(s[i]), 7);
    }
    if (pc::key_pressed()) pc::video().put(1, col++, uint8_t(pc::read_key_word() & 0xFF), 7);
  }
}

std::string tmp_path(const std::string& dir, const char* name) { return dir + "/" + name; }

TEST(ScreenPng, TextScreenIsAPalettePictureOfTheCells) {
  fresh_text_screen();
  pc::video().put(1, 1, 'A', 0x1E);      // yellow on blue
  pc::video().put(25, 80, 0xDB, 0x0C);   // full block, light red
  pc::video().cursor_hidden = false;
  pc::video().cursor_row = 0;
  pc::video().cursor_col = 1;
  std::string dir = testsupport::make_temp_dir("png");
  std::string error;
  ASSERT_TRUE(pc::save_screen_png(tmp_path(dir, "t.png"), error)) << error;
  Png p = read_png(tmp_path(dir, "t.png"));
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.w, 640u);
  EXPECT_EQ(p.h, 350u);
  EXPECT_EQ(p.color_type, PNG_COLOR_TYPE_PALETTE);
  ASSERT_EQ(p.palette.size(), 16u);
  const uint8_t ega[16][3] = {{0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
                              {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
                              {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
                              {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255}};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(p.palette[i].red, ega[i][0]) << i;
    EXPECT_EQ(p.palette[i].green, ega[i][1]) << i;
    EXPECT_EQ(p.palette[i].blue, ega[i][2]) << i;
  }
  EXPECT_EQ(testsupport::glyph_cell_mismatch(testsupport::png_pixels(p), 0, 0, 14, 'A', 14, 1), "");
  EXPECT_EQ(testsupport::glyph_cell_mismatch(testsupport::png_pixels(p), 632, 336, 14, 0xDB, 12, 0),
            "");
  // the cursor: the last two rows of its cell in the foreground colour (07)
  for (int x = 8; x < 16; ++x) {
    EXPECT_EQ(p.rows[12][x], 7);
    EXPECT_EQ(p.rows[13][x], 7);
  }
}

TEST(ScreenPng, BlinkAndIntensityAndThePointer) {
  fresh_text_screen();
  pc::video().put(1, 1, ' ', 0xC0);   // blink mode: red background, blinking
  pc::Picture pic;
  pc::render_screen(pic, pc::BlinkPhase{});
  EXPECT_EQ(pic.px[0][0], 4);
  pc::video().blink = false;          // intensity: light red background
  pc::render_screen(pic, pc::BlinkPhase{});
  EXPECT_EQ(pic.px[0][0], 12);
  pc::video().blink = true;
  pc::video().put(2, 1, 0xDB, 0x8F);  // a blinking full block, hidden in the off phase
  pc::render_screen(pic, pc::BlinkPhase{false, true});
  EXPECT_EQ(pic.px[14 + 5][3], 0);
  EXPECT_TRUE(pc::screen_blinks());

  // The video BIOS call 1003h switches between the two (BL 0: bright backgrounds); a
  // text mode set turns blinking back on.
  const uint64_t generation = pc::video().generation;
  pc::video_bios_set_blink(0);
  EXPECT_GT(pc::video().generation, generation);   // a window draws the screen again
  pc::render_screen(pic, pc::BlinkPhase{false, true});
  EXPECT_EQ(pic.px[0][0], 12);
  EXPECT_EQ(pic.px[14 + 5][3], 15);                // no longer blinking
  pc::video_bios_set_blink(2);                     // not a value of the call: ignored
  EXPECT_FALSE(pc::video().blink);
  pc::video_bios_set_blink(1);
  pc::render_screen(pic, pc::BlinkPhase{});
  EXPECT_EQ(pic.px[0][0], 4);
  pc::video_bios_set_blink(0);
  pc::video().set_text_mode();
  EXPECT_TRUE(pc::video().blink);
  pc::video().put(1, 1, ' ', 0xC0);
  pc::video().put(2, 1, 0xDB, 0x8F);

  // the text pointer inverts its 8x8 driver cell: x 20, y 20 is column 3, row 3
  pc::mouse_hw_move_to(20, 20);
  pc::video().put(3, 3, ' ', 0x17);
  pc::MouseRegs show;
  show.ax = 1;
  pc::int33(show);
  pc::render_screen(pic, pc::BlinkPhase{});
  EXPECT_EQ(pic.px[2 * 14][2 * 8], 6);   // background 1 becomes 6

  pc::video().set_graphics_mode();
  pc::MouseRegs reset;
  pc::int33(reset);
  pc::int33(show);
  pc::mouse_hw_move_to(100, 50);
  pc::video().pages[0][60][120] = 9;
  pc::render_screen(pic, pc::BlinkPhase{});
  EXPECT_EQ(pic.px[50][100], 0);    // the arrow's tip: outline
  EXPECT_EQ(pic.px[52][101], 15);   // its body
  EXPECT_EQ(pic.px[60][120], 9);    // the page beside it
  EXPECT_EQ(pic.px[10][10], 0);
  fresh_text_screen();
}

TEST_F(ScriptFixture, StepsWaitUntilTheProgramHasTakenInTheStepBefore) {
  use("key a\nkey b\nwait 1000\nmove 11 21\n");
  EXPECT_TRUE(pc::key_pressed());
  EXPECT_EQ(pc::keys_waiting(), 1u);
  pc::backend().poll_input();           // the first key is not read yet: nothing comes
  EXPECT_EQ(pc::keys_waiting(), 1u);
  EXPECT_EQ(pc::read_key_word(), 0x1E61);
  EXPECT_EQ(pc::read_key_word(), 0x3062);  // polls, finds nothing, waits: the next key
  uint64_t t = pc::now_ms();
  EXPECT_FALSE(pc::key_pressed());      // taken in
  EXPECT_FALSE(pc::key_pressed());      // the wait step
  EXPECT_GE(pc::now_ms() - t, 1000u);
  EXPECT_FALSE(pc::key_pressed());
  EXPECT_EQ(pc::mouse_state().x, 320);
  EXPECT_FALSE(pc::key_pressed());      // the move
  EXPECT_EQ(pc::mouse_state().x, 10);
  EXPECT_EQ(pc::mouse_state().y, 20);
  EXPECT_FALSE(pc::backend().input_exhausted());
  EXPECT_FALSE(pc::key_pressed());      // the move is taken in: nothing more will come
  EXPECT_TRUE(pc::backend().input_exhausted());
}

TEST_F(ScriptFixture, DelayAndIdleOnlyMoveTheVirtualClock) {
  use("");
  uint64_t t = pc::now_ms();
  pc::DELAY(5000);
  EXPECT_EQ(pc::now_ms() - t, 5000u);
  pc::idle(7);
  EXPECT_EQ(pc::now_ms() - t, 5007u);
}

TEST_F(ScriptFixture, ClicksCountAtTheirPositionAndMickeysFollowTheSpeed) {
  use("click 11 21\nrclick 640 350\nmickeys -16 -32\n");
  pc::MouseRegs r;
  pc::key_pressed();                     // the click comes at this poll
  r.ax = 6;
  r.bx = 0;
  pc::int33(r);                          // and its release at this one
  EXPECT_EQ(r.bx, 1);
  EXPECT_EQ(r.cx, 10);
  EXPECT_EQ(r.dx, 20);
  pc::key_pressed();                     // polled and found nothing
  pc::key_pressed();                     // the right click
  r.ax = 6;
  r.bx = 1;
  pc::int33(r);
  EXPECT_EQ(r.bx, 1);
  EXPECT_EQ(r.cx, 639);                  // the text-mode range clamps y to 199
  EXPECT_EQ(r.dx, 199);
  pc::key_pressed();
  pc::key_pressed();                     // default speed 8 and 16 mickeys per 8 pixels
  EXPECT_EQ(pc::mouse_state().x, 623);
  EXPECT_EQ(pc::mouse_state().y, 183);
}

TEST_F(ScriptFixture, AClickHoldsItsButtonForOnePoll) {
  use("click 11 21\nrclick 5 5\npress left\nrelease left\n");
  auto buttons = [] {
    pc::MouseRegs r;
    r.ax = 3;
    pc::int33(r);
    return r.bx;
  };
  EXPECT_EQ(buttons(), 1);               // the click is applied at this poll, held
  EXPECT_EQ(pc::mouse_state().x, 10);
  EXPECT_EQ(buttons(), 0);               // and comes up at the next
  EXPECT_FALSE(pc::backend().input_exhausted());
  pc::key_pressed();                     // polled and found nothing: the release is taken in
  EXPECT_EQ(buttons(), 2);               // the right click, held
  EXPECT_EQ(buttons(), 0);
  pc::key_pressed();
  EXPECT_EQ(buttons(), 1);               // press: down until the release step
  EXPECT_EQ(buttons(), 1);
  pc::key_pressed();
  EXPECT_EQ(buttons(), 0);
  pc::key_pressed();
  EXPECT_TRUE(pc::backend().input_exhausted());
}

TEST(HeadlessRun, UsedUpScriptEndsWithCode70AndWritesTheExitScreen) {
  std::string dir = testsupport::make_temp_dir("used-up");
  std::string script = tmp_path(dir, "s.txt"), screen = tmp_path(dir, "exit.txt");
  testsupport::write_file(script, "type \"Hi!\"\nclick 24 9\nexpect 1 1 \"Hi!\"\n"
                                  "expect 2 1 \"L 23,8\"\nscreen " + tmp_path(dir, "mid.txt") +
                                      "\nshot " + tmp_path(dir, "mid.png") + "\n");
  EXPECT_EXIT(echo_program({"--headless", "--script", script, "--exit-screen", screen}),
              ExitedWithCode(70), "script is used up");
  std::string text = testsupport::read_file(screen);
  EXPECT_EQ(testsupport::screen_line(text, 1), "Hi!" + std::string(77, ' '));
  EXPECT_EQ(testsupport::screen_line(text, 2), "L 23,8" + std::string(74, ' '));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
  EXPECT_EQ(testsupport::read_file(tmp_path(dir, "mid.txt")), text);
  Png p = read_png(tmp_path(dir, "mid.png"));
  EXPECT_TRUE(p.ok);
  EXPECT_EQ(p.w, 640u);
}

TEST(HeadlessRun, NoScriptEndsAtTheFirstKeyWait) {
  std::string dir = testsupport::make_temp_dir("no-script");
  std::string screen = tmp_path(dir, "exit.txt");
  EXPECT_EXIT(echo_program({"--headless", "--exit-screen=" + screen}), ExitedWithCode(70), "");
  EXPECT_EQ(testsupport::read_file(screen).size(), 25u * 81u);
}

TEST(HeadlessRun, AMouseLoopEndsAMinuteAfterTheScriptIsUsedUp) {
  // With and without keys left unread in the buffer: a drag loop never reads them.
  for (const char* steps : {"press left\n", "press left\nkey a\nkey b\n"}) {
  SCOPED_TRACE(steps);
  std::string dir = testsupport::make_temp_dir("mouse-loop");
  std::string script = tmp_path(dir, "s.txt");
  testsupport::write_file(script, steps);
  EXPECT_EXIT(
      {
        pc::MachineOptions o;
        o.headless = true;
        o.script = script;
        pc::start_machine(o, pc::make_script_backend(o.script));
        fresh_text_screen();
        pc::MouseRegs r;
        do {                     // a drag loop: waits for the button to come up
          r.ax = 3;
          pc::int33(r);
        } while (r.bx & 1);
        pc::halt(1);
      },
      ExitedWithCode(70), "script is used up");
  }
}

TEST(HeadlessRun, FailedExpectEndsWithCode71NamingTheLine) {
  std::string dir = testsupport::make_temp_dir("expect");
  std::string script = tmp_path(dir, "s.txt"), screen = tmp_path(dir, "exit.txt");
  testsupport::write_file(script, "# greet\ntype \"Hi\"\nexpect 1 1 \"Ho\"\nkey x\n");
  EXPECT_EXIT(echo_program({"--headless", "--script", script, "--exit-screen", screen}),
              ExitedWithCode(71), "s.txt line 3: expected \"Ho\" at row 1, column 1; the screen shows \"Hi\"");
  EXPECT_EQ(testsupport::screen_line(testsupport::read_file(screen), 1).substr(0, 3), "Hi ");
}

TEST(HeadlessRun, BadScriptEndsWithCode64BeforeTheProgramRuns) {
  std::string dir = testsupport::make_temp_dir("bad");
  std::string script = tmp_path(dir, "s.txt");
  testsupport::write_file(script, "key F1\nkey Hyper\n");
  EXPECT_EXIT(echo_program({"--headless", "--script", script}), ExitedWithCode(64),
              "s.txt line 2: unknown key \"Hyper\"");
  EXPECT_EXIT(echo_program({"--headless", "--script", tmp_path(dir, "missing")}),
              ExitedWithCode(64), "cannot read the script");
}

TEST(HeadlessRun, UnwritableShotEndsWithCode74) {
  std::string dir = testsupport::make_temp_dir("shot");
  std::string script = tmp_path(dir, "s.txt");
  testsupport::write_file(script, "key a\nshot " + dir + "/no/such/dir/x.png\n");
  EXPECT_EXIT(echo_program({"--headless", "--script", script}), ExitedWithCode(74),
              "s.txt line 2: .*x.png");
}

TEST(HeadlessRun, QuitRunsTheQuitHandler) {
  std::string dir = testsupport::make_temp_dir("quit");
  std::string script = tmp_path(dir, "s.txt"), screen = tmp_path(dir, "exit.txt");
  testsupport::write_file(script, "key a\nquit\nkey b\n");
  EXPECT_EXIT(echo_program({"--headless", "--script", script}), ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        pc::set_quit_handler([] {
          pc::video().put(5, 1, 'Q', 7);
          pc::halt(0);
        });
        echo_program({"--headless", "--script", script, "--exit-screen", screen});
      },
      ExitedWithCode(0), "");
  std::string text = testsupport::read_file(screen);
  EXPECT_EQ(testsupport::screen_line(text, 1)[0], 'a');
  EXPECT_EQ(testsupport::screen_line(text, 5)[0], 'Q');
}

TEST(HeadlessRun, HaltWritesTheExitScreenWhateverTheCode) {
  std::string dir = testsupport::make_temp_dir("halt");
  std::string screen = tmp_path(dir, "exit.txt");
  EXPECT_EXIT(
      {
        pc::MachineOptions o;
        o.headless = true;
        o.exit_screen = screen;
        pc::start_machine(o, pc::make_script_backend(o.script));
        pc::video().set_text_mode();
        pc::video().put(3, 2, 0xC9, 0x07);   // ╔
        pc::halt(3);
      },
      ExitedWithCode(3), "");
  EXPECT_EQ(testsupport::screen_line(testsupport::read_file(screen), 3), " ╔" + std::string(78, ' '));
}

// The machine in a window on SDL's dummy video driver, with a fresh text screen; a
// window that does not open ends the run with 1.
void start_dummy_window(const std::string& exit_screen) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  pc::MachineOptions o;
  o.exit_screen = exit_screen;
  o.scale = 1;
  std::string error;
  auto window = pc::make_sdl_backend(o, error);
  if (!window) pc::halt(1);
  pc::start_machine(o, std::move(window));
  fresh_text_screen();
}

// The window backend on SDL's dummy video driver: it opens without a display, a DELAY
// lasts its time in real time, and closing (SDL turns SIGTERM into a quit) runs the quit
// handler, after which the exit screen is written.
TEST(WindowRun, ClosingTheWindowRunsTheQuitHandler) {
  std::string dir = testsupport::make_temp_dir("window");
  std::string screen = tmp_path(dir, "exit.txt");
  EXPECT_EXIT(
      {
        start_dummy_window(screen);
        pc::video().put(1, 1, 'W', 0x1F);
        uint64_t t = pc::now_ms();
        pc::DELAY(30);
        if (pc::now_ms() - t < 30) pc::halt(1);
        pc::set_quit_handler([] {
          pc::video().put(1, 2, 'Q', 0x1F);
          pc::halt(9);
        });
        std::raise(SIGTERM);
        for (int i = 0; i < 100; ++i) pc::key_pressed();
        pc::halt(2);
      },
      ExitedWithCode(9), "");
  EXPECT_EQ(testsupport::screen_line(testsupport::read_file(screen), 1).substr(0, 3), "WQ ");
}

// A window at rest lets its keyboard and mouse polls wait longer, but not the other
// polls: a MIDI card's status poll (the clock's idle) still waits about a millisecond,
// or a transfer begun from a resting screen would crawl.
TEST(WindowRun, AtRestOnlyInputPollsWaitLonger) {
  EXPECT_EXIT(
      {
        start_dummy_window("");
        for (uint64_t t = pc::now_ms(); pc::now_ms() - t < 400;) pc::mouse_poll();
        uint64_t t = pc::now_ms();
        for (int i = 0; i < 20; ++i) pc::idle(1);
        pc::halt(pc::now_ms() - t < 300 ? 0 : 1);   // 20 waits of a resting poll: 660 ms
      },
      ExitedWithCode(0), "");
}

TEST(Options, ParseEveryOption) {
  const char* argv[] = {"patchkit", "--headless", "--script", "a.txt", "--adapter=cga",
                        "--no-mouse", "--scale", "3", "--fullscreen", "--exit-screen", "e.txt",
                        "--midi", "2", "--list-midi", "--midi-trace", "t.log", "--sim-load",
                        "in.syx", "--sim-dump=out.syx", "--sim-fault", "checksum", "--help",
                        "--version", "--mouse", "capture", "--aspect=square"};
  pc::MachineOptions o;
  std::string error;
  ASSERT_TRUE(pc::parse_platform_options(int(std::size(argv)), const_cast<char**>(argv), o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.script, "a.txt");
  EXPECT_EQ(o.adapter, pc::Adapter::cga);
  EXPECT_TRUE(o.no_mouse);
  EXPECT_EQ(o.scale, 3);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.exit_screen, "e.txt");
  EXPECT_EQ(o.midi_port, "2");
  EXPECT_TRUE(o.list_midi);
  EXPECT_EQ(o.midi_trace, "t.log");
  EXPECT_EQ(o.sim_load, "in.syx");
  EXPECT_EQ(o.sim_dump, "out.syx");
  EXPECT_EQ(o.sim_fault, "checksum");
  EXPECT_TRUE(o.help);
  EXPECT_TRUE(o.version);
  EXPECT_EQ(o.mouse, pc::MouseMode::capture);
  EXPECT_EQ(o.aspect, pc::Aspect::square);

  pc::MachineOptions d;
  const char* none[] = {"patchkit"};
  ASSERT_TRUE(pc::parse_platform_options(1, const_cast<char**>(none), d, error));
  EXPECT_FALSE(d.headless);
  EXPECT_EQ(d.adapter, pc::Adapter::vga);
  EXPECT_EQ(d.midi_port, "sim");
  EXPECT_EQ(d.scale, 2);
  EXPECT_EQ(d.mouse, pc::MouseMode::seamless);
  EXPECT_EQ(d.aspect, pc::Aspect::monitor);
  EXPECT_NE(pc::platform_usage().find("--sim-fault NAME"), std::string::npos);
}

TEST(Options, BadOptionsSayWhatIsWrong) {
  struct Case {
    std::vector<const char*> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--frob"}, "unknown option --frob"},
      {{"file.txt"}, "unexpected argument \"file.txt\""},
      {{"-h"}, "unexpected argument"},
      {{"--headless", "--script"}, "--script needs a value"},
      {{"--headless", "--script="}, "--script needs a value"},
      {{"--adapter", "svga"}, "unknown adapter \"svga\""},
      {{"--scale", "0"}, "--scale needs a number from 1 to 8"},
      {{"--scale", "9"}, "from 1 to 8"},
      {{"--scale", "2x"}, "from 1 to 8"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--script", "a.txt"}, "--script works only with --headless"},
      {{"--mouse", "grab"}, "--mouse needs seamless or capture, not \"grab\""},
      {{"--aspect", "16:9"}, "--aspect needs 4:3 or square, not \"16:9\""},
  };
  for (const auto& c : cases) {
    std::vector<char*> argv{const_cast<char*>("patchkit")};
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    pc::MachineOptions o;
    std::string error;
    EXPECT_FALSE(pc::parse_platform_options(int(argv.size()), argv.data(), o, error)) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
