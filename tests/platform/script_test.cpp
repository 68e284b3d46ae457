// The script parser and the key names scripts and the window share.
#include <gtest/gtest.h>

#include "platform/backends/script.h"
#include "platform/backends/sdl_backend.h"
#include "platform/keyboard.h"

using pc::ScriptStep;
using pc::StepKind;

namespace {

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. A
// failed parse therefore still returns to the caller, which has to check the number of steps
// before it indexes them.
std::vector<ScriptStep> parse_ok(const std::string& text) {
  std::vector<ScriptStep> steps;
  std::string error;
  EXPECT_TRUE(pc::parse_script(text, steps, error)) << text << ": " << error;
  return steps;
}

TEST(Script, GoodLinesGiveTheirSteps) {
  // What a and b hold depends on the kind: a position or movement, the button in a (0 left, 1
  // right), or the length of a wait in a. Fields that a kind does not use must be 0 or empty, and
  // the test checks that as well.
  struct Case {
    const char* line;
    StepKind kind;
    int a, b;
    uint16_t key;
    const char* text;
  };
  const Case cases[] = {
      {"key F1", StepKind::key, 0, 0, 0x3B00, ""},
      {"key enter   # a comment", StepKind::key, 0, 0, 0x1C0D, ""},
      {"  KEY Shift+Tab", StepKind::key, 0, 0, 0x0F00, ""},
      {"key \"#\"", StepKind::key, 0, 0, 0x0423, ""},
      {"key 0x2D00", StepKind::key, 0, 0, 0x2D00, ""},
      {"move 300 175", StepKind::move, 300, 175, 0, ""},
      {"move -5 +7", StepKind::move, -5, 7, 0, ""},
      {"mickeys -16 8", StepKind::mickeys, -16, 8, 0, ""},
      {"press left", StepKind::press, 0, 0, 0, ""},
      {"release Right", StepKind::release, 1, 0, 0, ""},
      {"click 1 1", StepKind::click, 1, 1, 0, ""},
      {"rclick 640 350", StepKind::rclick, 640, 350, 0, ""},
      {"wait 5000", StepKind::wait, 5000, 0, 0, ""},
      {"wait 0", StepKind::wait, 0, 0, 0, ""},
      {"shot out.png", StepKind::shot, 0, 0, 0, "out.png"},
      {"screen \"a b.txt\"", StepKind::screen, 0, 0, 0, "a b.txt"},
      {"expect 1 1 \"PATCHKIT V1.0a\"", StepKind::expect, 1, 1, 0, "PATCHKIT V1.0a"},
      {"expect 25 80 \"x\"", StepKind::expect, 25, 80, 0, "x"},
      {"expect 3 4 \"say \\\"hi\\\" \\\\ # not a comment\"", StepKind::expect, 3, 4, 0,
       "say \"hi\" \\ # not a comment"},
      {"expect 2 2 \"╔══╗\"", StepKind::expect, 2, 2, 0, "╔══╗"},
      {"quit", StepKind::quit, 0, 0, 0, ""},
  };
  for (const auto& c : cases) {
    auto steps = parse_ok(std::string("# header\n\n") + c.line + "\r\n");
    ASSERT_EQ(steps.size(), 1u) << c.line;
    const ScriptStep& s = steps[0];
    EXPECT_EQ(s.kind, c.kind) << c.line;
    EXPECT_EQ(s.line, 3) << c.line;
    EXPECT_EQ(s.a, c.a) << c.line;
    EXPECT_EQ(s.b, c.b) << c.line;
    EXPECT_EQ(s.key, c.key) << c.line;
    EXPECT_EQ(s.text, c.text) << c.line;
  }
}

TEST(Script, TypeBecomesOneKeyStepPerCharacter) {
  auto steps = parse_ok("type \"Ab 1é\"");
  std::vector<uint16_t> keys;
  for (const auto& s : steps) {
    EXPECT_EQ(s.kind, StepKind::key);
    EXPECT_EQ(s.line, 1);
    keys.push_back(s.key);
  }
  // é is code page 437 byte 0x82, typed with no scan code
  EXPECT_EQ(keys, (std::vector<uint16_t>{0x1E41, 0x3062, 0x3920, 0x0231, 0x0082}));
}

TEST(Script, BadLinesNameTheirLine) {
  struct Case {
    const char* line;
    const char* says;
  };
  // Several rows sit just past a limit: 100000001 is one above the longest wait, and "abc" at
  // column 79 would reach column 81. The byte 0xff can never occur in UTF-8.
  const Case cases[] = {
      {"frob", "unknown step \"frob\""},
      {"\"key\" F1", "must begin"},
      {"key", "expected: key NAME"},
      {"key F13", "unknown key \"F13\""},
      {"key Ctrl+1", "unknown key"},
      {"key 0x12345", "unknown key"},
      {"key 0xZZ", "unknown key"},
      {"key F1 F2", "expected: key NAME"},
      {"type \"\"", "empty"},
      {"type \"a☃\"", "no key types"},
      {"type \"abc", "not closed"},
      {"move 10", "expected: move X Y"},
      {"move ten 10", "not a number"},
      {"move 1.5 2", "not a number"},
      {"move 99999999999 1", "not a number"},
      {"mickeys 1 2 3", "expected: mickeys"},
      {"click \"1\" 2", "not a number"},
      {"press both", "unknown button \"both\""},
      {"release", "expected: release"},
      {"wait -1", "0 to 100000000"},
      {"wait 100000001", "0 to 100000000"},
      {"shot", "expected: shot"},
      {"shot \"\"", "empty"},
      {"expect 0 1 \"x\"", "row must be 1 to 25"},
      {"expect 26 1 \"x\"", "row must be 1 to 25"},
      {"expect 1 81 \"x\"", "column must be 1 to 80"},
      {"expect 1 79 \"abc\"", "past column 80"},
      {"expect 1 1 \"\"", "empty"},
      {"expect 1 1 \"a\"b", "blank must follow"},
      {"expect 1 1 \"\xff\"", "not valid UTF-8"},
      {"quit now", "expected: quit"},
  };
  for (const auto& c : cases) {
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(pc::parse_script(std::string("key F1\n") + c.line + "\nkey F2\n", steps, error))
        << c.line;
    // rfind with position 0 can match only at the start, so this checks the prefix; the words in
    // says may stand anywhere in the message.
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << c.line << " -> " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " -> " << error;
    EXPECT_TRUE(steps.empty());
  }
}

// The high byte is the scan code and the low byte the character. Shift changes the character
// ("Shift+1" is 0x0221, "!"), Ctrl with a letter gives its control code ("Ctrl+a" ends in 0x01),
// and Alt with a letter or digit leaves 0. A name starting with 0x is the word itself, up to
// 0xFFFF.
TEST(KeyNames, NamesGiveBiosKeyWords) {
  struct Case {
    const char* name;
    uint16_t word;
  };
  const Case cases[] = {
      {"F1", 0x3B00},        {"f10", 0x4400},      {"F11", 0x8500},       {"F12", 0x8600},
      {"Shift+F1", 0x5400},  {"Ctrl+F2", 0x5F00},  {"Alt+F10", 0x7100},   {"Alt+F12", 0x8C00},
      {"Enter", 0x1C0D},     {"Ctrl+Enter", 0x1C0A}, {"Esc", 0x011B},     {"Tab", 0x0F09},
      {"Shift+Tab", 0x0F00}, {"Backspace", 0x0E08}, {"Space", 0x3920},    {"Up", 0x4800},
      {"Down", 0x5000},      {"Left", 0x4B00},     {"Right", 0x4D00},     {"Home", 0x4700},
      {"End", 0x4F00},       {"PgUp", 0x4900},     {"PgDn", 0x5100},      {"Ins", 0x5200},
      {"Del", 0x5300},       {"Shift+Up", 0x4800}, {"Shift+Del", 0x5300}, {"Ctrl+Left", 0x7300},
      {"Ctrl+PgDn", 0x7600}, {"Alt+Up", 0x9800},   {"a", 0x1E61},         {"A", 0x1E41},
      {"Shift+a", 0x1E41},   {"Shift+1", 0x0221},  {"Shift+/", 0x353F},   {"Shift+'", 0x2822},
      {"Ctrl+a", 0x1E01},    {"Ctrl+Z", 0x2C1A},   {"Ctrl+[", 0x1A1B},    {"Ctrl+-", 0x0C1F},
      {"Alt+x", 0x2D00},     {"Alt+X", 0x2D00},    {"Alt+1", 0x7800},     {"Alt+0", 0x8100},
      {"Alt+=", 0x8300},     {"Alt+,", 0x3300},    {"1", 0x0231},         {"\\", 0x2B5C},
      {"~", 0x297E},         {" ", 0x3920},        {"0xFFFF", 0xFFFF},    {"0x0", 0x0000},
  };
  for (const auto& c : cases) {
    // "0x0" is a valid name for the word 0, so the return value alone tells success from failure.
    uint16_t w = 0;
    EXPECT_TRUE(pc::key_word_from_name(c.name, w)) << c.name;
    EXPECT_EQ(w, c.word) << c.name << std::hex << " got 0x" << w;
  }
  // Covers an unfinished name, two modifiers at once, a two-letter name, and hex forms with no
  // digits, a blank, a sign or more than 16 bits.
  for (const char* bad : {"", "F0", "Shift+", "Ctrl+1", "Meta+a", "ab", "0x", "0x 12", "0x-1",
                          "0x10000", "Ctrl+Alt+Del", "\x01"}) {
    // Left unset because only the return value is checked for a bad name.
    uint16_t w;
    EXPECT_FALSE(pc::key_word_from_name(bad, w)) << bad;
  }
}

}  // namespace

namespace {

// Keys and text reach the program by two routes. Plain A and A with Shift give no word as keys;
// their words, 0x1E61 and 0x1E41, come from the text half below. The keypad 8 is an arrow without
// Num Lock and gives no key word with it.
TEST(WindowKeys, SdlKeysAndTextGiveBiosKeyWords) {
  struct Case {
    const char* sdl_name;
    pc::KeyMods mods;
    bool has_word;
    uint16_t word;
  };
  pc::KeyMods none, shift, ctrl, lalt, ralt, num;
  shift.shift = true;
  ctrl.ctrl = true;
  lalt.left_alt = true;
  // Right Alt is AltGr on many keyboards and types characters there, so with A it gives no key
  // word, while left Alt gives 0x1E00. With F5 it still acts as Alt.
  ralt.right_alt = true;
  num.num_lock = true;
  pc::KeyMods ctrl_shift = ctrl;
  ctrl_shift.shift = true;
  const Case cases[] = {
      {"F1", none, true, 0x3B00},        {"F12", ctrl, true, 0x8A00},
      {"F5", ralt, true, 0x6C00},        {"Return", none, true, 0x1C0D},
      {"Keypad Enter", none, true, 0x1C0D}, {"Escape", none, true, 0x011B},
      {"Tab", shift, true, 0x0F00},      {"Backspace", none, true, 0x0E08},
      {"Up", none, true, 0x4800},        {"Up", lalt, true, 0x9800},
      {"Left", ctrl_shift, true, 0x7300}, {"PageDown", none, true, 0x5100},
      {"Delete", none, true, 0x5300},    {"Insert", shift, true, 0x5200},
      {"Keypad 8", none, true, 0x4800},  {"Keypad 8", num, false, 0},
      {"Keypad .", none, true, 0x5300},  {"A", none, false, 0},
      {"A", shift, false, 0},            {"A", ctrl, true, 0x1E01},
      {"A", lalt, true, 0x1E00},         {"A", ralt, false, 0},
      {"X", ctrl_shift, true, 0x2D18},   {"1", lalt, true, 0x7800},
      {"1", ctrl, false, 0},             {"Space", ctrl, true, 0x3920},
      {"Space", none, false, 0},
  };
  for (const auto& c : cases) {
    int sym = pc::sdl_keycode_from_name(c.sdl_name);
    // SDL uses 0 for an unknown key, so a mistyped name in the table stops the test here.
    ASSERT_NE(sym, 0) << c.sdl_name;
    uint16_t w = 0;
    EXPECT_EQ(pc::key_word_for_sdl_key(sym, c.mods, w), c.has_word) << c.sdl_name;
    if (c.has_word) {
      EXPECT_EQ(w, c.word) << c.sdl_name << std::hex << " got 0x" << w;
    }
  }
  struct Text {
    uint32_t cp;
    bool has_word;
    uint16_t word;
  };
  // Characters beyond ASCII are turned into their code page 437 byte with no scan code: 0xE9
  // becomes 0x82 and 0x2591 becomes 0xB0. A character which that code page lacks, such as 0x2603,
  // is refused, and so is the control code 0x07.
  const Text texts[] = {{'a', true, 0x1E61}, {'A', true, 0x1E41}, {'?', true, 0x353F},
                        {' ', true, 0x3920}, {0xE9, true, 0x0082}, {0x2591, true, 0x00B0},
                        {0x2603, false, 0},  {0x07, false, 0}};
  for (const auto& t : texts) {
    uint16_t w = 0;
    EXPECT_EQ(pc::key_word_for_text(t.cp, w), t.has_word) << t.cp;
    if (t.has_word) {
      EXPECT_EQ(w, t.word) << t.cp;
    }
  }
}

}  // namespace
