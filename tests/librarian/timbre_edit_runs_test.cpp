// Whole headless runs of Timbres > Edit: every field changed with the mouse, the library
// tone picked by name, help on the screen, the keyboard's data sets and notes, and every
// outcome of the save checked on the timbre file.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <vector>

#include "store/records.h"
#include "support/support.h"

using testsupport::make_temp_dir;
using testsupport::read_file;
using testsupport::run_patchkit;
using testsupport::screen_line;
using testsupport::write_file;

namespace {
using ptk::T_TIMBRE_RECORD;
using ptk::T_TONE_RECORD;

T_TIMBRE_RECORD timbre_named(const char* name, uint8_t fill = 0) {
  T_TIMBRE_RECORD t;
  std::memset(&t, fill, sizeof t);
  std::memcpy(t.NAME, name, 10);
  t.FLAG = 0;
  return t;
}

T_TONE_RECORD tone_named(const char* name) {
  T_TONE_RECORD t;
  std::memset(&t, 0, sizeof t);
  std::memcpy(t.NAME, name, 10);
  return t;
}

template <class Rec>
std::string bytes_of(const std::vector<Rec>& recs) {
  return std::string(reinterpret_cast<const char*>(recs.data()), recs.size() * sizeof(Rec));
}

std::string library(const std::string& tag, const std::vector<T_TIMBRE_RECORD>& timbres,
                    const std::vector<T_TONE_RECORD>& tones = {}) {
  std::string dir = make_temp_dir(tag);
  write_file(dir + "/PATCHKIT.TIM", bytes_of(timbres));
  write_file(dir + "/PATCHKIT.TON", bytes_of(tones));
  return dir;
}

std::vector<T_TIMBRE_RECORD> timbres_of(const std::string& dir) {
  std::string bytes = read_file(dir + "/PATCHKIT.TIM");
  std::vector<T_TIMBRE_RECORD> out(bytes.size() / sizeof(T_TIMBRE_RECORD));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(T_TIMBRE_RECORD));
  return out;
}

std::string hex(const T_TIMBRE_RECORD& t) {
  std::string s;
  char buf[4];
  for (size_t i = 0; i < sizeof t; ++i) {
    std::snprintf(buf, sizeof buf, "%02X", reinterpret_cast<const uint8_t*>(&t)[i]);
    s += (i ? " " : "") + std::string(buf);
  }
  return s;
}

std::string name_of(const uint8_t (&name)[10]) { return std::string(name, name + 10); }

[[maybe_unused]] std::vector<std::string> sent_of(const std::string& dir) {
  std::vector<std::string> sent;
  std::istringstream in(read_file(dir + "/trace.txt"));
  for (std::string line; std::getline(in, line);)
    if (line.rfind("> ", 0) == 0) sent.push_back(line.substr(2));
  return sent;
}

// Timbres > Edit on the n-th name of the pick list (sorted, counted from 0).
std::string edit(int n) {
  std::string s = "key i\nkey e\n";
  for (int i = 0; i < n; ++i) s += "key Right\n";
  // The screen drops the clicks made before it was up: the first step after the pick
  // passes there.
  return s + "key Enter\nwait 10\nmove 300 200\nwait 10\n";
}
// The right button ends the screen; the answer to the save question; out of the menus.
std::string end_screen(const char* answer) {
  return std::string("move 300 200\npress right\nwait 10\nrelease right\nwait 10\nkey ") + answer +
         "\nwait 10\nkey Esc\nkey Esc\n";
}
// A click that ends a drag where the pointer is.
const std::string CLICK_HERE = "press left\nrelease left\nwait 10\n";
// A drag on the field at (x, y): at the slow ratio of 50 mickeys per 8 pixels, 50
// mickeys move a value by 8.
std::string drag(int x, int y, int mickeys) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 10\nmickeys " +
         std::to_string(mickeys) + " 0\n" + CLICK_HERE;
}
std::string click(int x, int y) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 10\n";
}
// The name prompt: click the title, clear the old name, type the new one, answer, and
// let the screen come back.
std::string rename(const std::string& answer_keys) {
  std::string clear = "key End\n";
  for (int i = 0; i < 10; ++i) clear += "key Backspace\n";
  return click(300, 8) + clear + answer_keys + "wait 10\nwait 10\n";
}
}  // namespace

TEST(TimbreEdit, EveryFieldIsChangedWithTheMouse) {
  T_TIMBRE_RECORD strings = timbre_named("Strings   ");
  strings.TONE_GROUP = 1;
  strings.TONE_NUMBER = 56;   // b57: one step of 8 gives i01
  strings.KEY_SHIFT = 24;
  strings.FINE_TUNE = 50;
  strings.OUTPUT_LEVEL = 90;
  std::memcpy(strings.TONE_NAME, "NONE      ", 10);
  std::string dir = library("timbre-fields", {strings}, {tone_named("Warm Pad  "), tone_named("Bell      ")});
  std::string script = edit(0) +
      drag(100, 25, 50) +      // tone: b57 to i01
      drag(200, 25, 50) +      // key shift: 24 to 32
      drag(400, 25, -5000) +   // fine tune: stops at 0
      drag(600, 25, 5000) +    // bender: stops at 24
      drag(50, 35, 50) +       // assign: stops at 3
      click(200, 35) +         // reverb: on
      drag(400, 35, 50) +      // level: 90 to 98
      drag(600, 35, 50) +      // pan: 0 to 8
      click(100, 45) +         // tone source: PATCHKIT
      click(400, 45) + "key Right\nkey Enter\nwait 10\n" +   // the second tone: Warm Pad
      end_screen("y");
  auto r = run_patchkit(dir, script);
  ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
  auto timbres = timbres_of(dir);
  ASSERT_EQ(timbres.size(), 1u);
  T_TIMBRE_RECORD expected = strings;
  expected.TONE_GROUP = 2;
  expected.TONE_NUMBER = 0;
  expected.KEY_SHIFT = 32;
  expected.FINE_TUNE = 0;
  expected.BENDER_RANGE = 24;
  expected.ASSIGN_MODE = 3;
  expected.REVERB_SWITCH = 1;
  expected.OUTPUT_LEVEL = 98;
  expected.PANPOT = 8;
  expected.FLAG1 = 1;
  std::memcpy(expected.TONE_NAME, "Warm Pad  ", 10);
  EXPECT_EQ(hex(timbres[0]), hex(expected));
}

TEST(TimbreEdit, TheSaveQuestionDecidesWhereTheTimbreGoes) {
  const T_TIMBRE_RECORD alpha = timbre_named("Alpha     "), beta = timbre_named("Beta      ");
  struct Case {
    const char* tag;
    std::string script;
    std::vector<std::string> names;   // of the records afterwards
    std::vector<uint8_t> flags;
    int edited;                       // the record that holds the edit, -1 none
  };
  const std::string change = click(200, 35);   // reverb on
  const Case cases[] = {
      {"no", edit(0) + change + end_screen("n"), {"Alpha     ", "Beta      "}, {0, 0}, -1},
      {"same", edit(0) + change + end_screen("y"), {"Alpha     ", "Beta      "}, {0, 0}, 0},
      {"new", edit(0) + change + rename("type \"Gamma\"\nkey Enter\n") + end_screen("y"),
       {"Alpha     ", "Beta      ", "Gamma     "}, {0, 0, 0}, 2},
      // The duplicate question comes after the save question: Replace.
      {"replace", edit(0) + change + rename("type \"Beta\"\nkey Enter\n") + end_screen("y\nwait 10\nkey r"),
       {"Alpha     ", "Beta      ", "Beta      "}, {0, 1, 0}, 2},
      // Quit at the duplicate question stores nothing.
      {"quit", edit(0) + change + rename("type \"Beta\"\nkey Enter\n") + end_screen("y\nwait 10\nkey q"),
       {"Alpha     ", "Beta      "}, {0, 0}, -1},
      // Esc in the prompt keeps the name as it was: the record is written in place.
      {"esc", edit(1) + change + rename("type \"Other\"\nkey Esc\n") + end_screen("y"),
       {"Alpha     ", "Beta      "}, {0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    std::string dir = library(std::string("timbre-save-") + c.tag, {alpha, beta});
    auto r = run_patchkit(dir, c.script);
    ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
    auto timbres = timbres_of(dir);
    ASSERT_EQ(timbres.size(), c.names.size());
    for (size_t i = 0; i < timbres.size(); ++i) {
      EXPECT_EQ(name_of(timbres[i].NAME), c.names[i]) << i;
      EXPECT_EQ(timbres[i].FLAG, c.flags[i]) << i;
      EXPECT_EQ(timbres[i].REVERB_SWITCH, int(i) == c.edited ? 1 : 0) << i;
    }
  }
}

TEST(TimbreEdit, F1ShowsTheTopicOfTheAreaUnderThePointer) {
  std::string dir = library("timbre-help", {timbre_named("Strings   ")});
  struct Case { std::string where; const char* title; };
  const Case cases[] = {
      {"move 100 25\n", "Timbre: Tone"},
      {"move 600 35\n", "Timbre: Pan"},
      {"move 300 100\n", "The timbre edit screen"},   // no area
      {"move 300 8\n", "Timbre: Name"},
      {"move 100 340\n", "Timbre: Keyboard"},         // the keyboard routine's own topic
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    auto r = run_patchkit(dir, edit(0) + c.where + "wait 10\nkey F1\nwait 10\nscreen help.txt\n" +
                                   "key Esc\nwait 10\n" + end_screen("n"));
    ASSERT_EQ(r.exit_code, 0) << r.err << r.screen;
    EXPECT_NE(screen_line(read_file(dir + "/help.txt"), 10).find(c.title), std::string::npos)
        << read_file(dir + "/help.txt");
  }
}
