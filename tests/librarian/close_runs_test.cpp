// Whole headless runs that close the window (the script step `quit`): on an edit screen
// the held note ends first and a changed sound gets its save question, whose Esc keeps
// the screen open; elsewhere the program ends as Exit does.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "edit_runs.h"
#include "store/records.h"
#include "support/support.h"

using namespace editruns;
using testsupport::read_file;
using testsupport::run_patchkit;

namespace {
using ptk::T_TIMBRE_RECORD;
using ptk::T_TONE_RECORD;

T_TONE_RECORD tone_named(const char* name) {
  T_TONE_RECORD t;
  std::memset(&t, 0, sizeof t);
  std::memcpy(t.NAME, name, 10);
  return t;
}

const std::string CHANGE = "click 120 85\nwait 10\n";   // bender of partial 3 on
const std::string QUIT = "quit\nwait 10\n";

std::vector<std::string> notes_of(const std::string& dir) {
  std::vector<std::string> notes;
  for (const std::string& m : sent_of(dir))
    if (m.rfind("90", 0) == 0) notes.push_back(m);
  return notes;
}
}  // namespace

TEST(CloseWindow, OnTheToneScreenAChangedToneIsAskedForAndAnUnchangedOneEndsAtOnce) {
  struct Case {
    const char* tag;
    std::string after_open;   // the steps on the screen and after the close
    int bender;               // partial 3's bender in the stored tone afterwards
  };
  const Case cases[] = {
      {"unchanged", QUIT, 0},
      {"yes", CHANGE + QUIT + "key y\nwait 10\n", 1},
      {"no", CHANGE + QUIT + "key n\nwait 10\n", 0},
      {"enter", CHANGE + QUIT + "key Enter\nwait 10\n", 1},   // the default: save
      // Esc keeps the screen: a second change there, then the right button and N.
      {"esc", CHANGE + QUIT + "key Esc\nwait 10\nmove 300 200\nwait 10\n" + CHANGE +
                  end_screen("n"), 0},
      // Esc, then closing again and saving: both clicks are in the tone (off again).
      {"esc-then-yes", CHANGE + QUIT + "key Esc\nwait 10\nmove 300 200\nwait 10\n" + CHANGE +
                           QUIT + "key y\nwait 10\n", 0},
      // Esc keeps the history too: Ctrl+Z there takes back the change made before.
      {"esc-then-undo", CHANGE + QUIT + "key Esc\nwait 10\nmove 300 200\nwait 10\nkey Ctrl+Z\nwait 10\n" +
                            end_screen("y"), 0},
      // The large envelope editor open: closing ends it, then the screen.
      {"envelope", CHANGE + "click 80 302\nwait 10\n" + QUIT + "key y\nwait 10\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    std::string dir = library(std::string("close-") + c.tag, "",
                              bytes_of(std::vector<T_TONE_RECORD>{tone_named("Alpha     ")}));
    auto r = run_patchkit(dir, edit("t", 0) + c.after_open);
    ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
    auto tones = records_of<T_TONE_RECORD>(dir + "/PATCHKIT.TON");
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_EQ(tones[0].PARTIAL_X[2].WG_PITCH_BENDER, c.bender);
  }
}

TEST(CloseWindow, OnTheTimbreScreenAChangedTimbreIsAskedFor) {
  T_TIMBRE_RECORD t;
  std::memset(&t, 0, sizeof t);
  std::memcpy(t.NAME, "Alpha     ", 10);
  std::string dir = library("close-timbre", bytes_of(std::vector<T_TIMBRE_RECORD>{t}), "");
  const std::string before = read_file(dir + "/PATCHKIT.TIM");
  // Reverb on.
  auto r = run_patchkit(dir, edit("i", 0) + "click 200 35\nwait 10\n" + QUIT + "key y\nwait 10\n");
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  EXPECT_NE(read_file(dir + "/PATCHKIT.TIM"), before);
}

TEST(CloseWindow, AHeldKeyOfTheKeyboardEndsItsNoteBeforeTheProgramEnds) {
  std::string dir = library("close-note", "",
                            bytes_of(std::vector<T_TONE_RECORD>{tone_named("Alpha     ")}));
  auto r = run_patchkit(dir, edit("t", 0) + "move 100 340\nwait 10\npress left\nwait 10\n" + QUIT,
                        "--midi-trace trace.txt");
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  EXPECT_EQ(notes_of(dir), (std::vector<std::string>{"90 26 40", "90 26 00"}))
      << read_file(dir + "/trace.txt");
}

TEST(CloseWindow, AtTheMenuTheProgramEndsAsExitDoes) {
  std::string dir = library("close-menu", "", "");
  auto r = run_patchkit(dir, "key t\nwait 10\n" + QUIT + "key Esc\n");
  EXPECT_EQ(r.exit_code, 0) << r.err << r.screen;
}
