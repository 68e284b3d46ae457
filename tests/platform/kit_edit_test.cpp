/*
 * Drives the line editors and the entry screens through the emulated keyboard and checks the
 * strings, flags and screen cells they leave. The editors block until a key ends them, so a test
 * queues its whole script first, closing keys included, and then makes the call. An F1 in the
 * script calls snap through the kit's help hook, which stores the screen as it looks in the middle
 * of an edit. The fixture resets the screen, key queue, pictures and mouse switches that the tests
 * share. The mouse test queues its input as backend steps instead, because clicks and keys have to
 * arrive in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <deque>
#include <functional>
#include <memory>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/kit/edit.h"
#include "platform/kit/window.h"
#include "platform/video.h"
#include "support/step_backend.h"
#include "support/text_picture.h"

namespace {

using namespace pc::keys;
// A key word has the scan code in its high byte and the character in its low byte: Ctrl+Y is
// character 0x19, while Ctrl+End has no character and ends in 00.
constexpr uint16_t CTRL_Y = 0x1519, CTRL_END = 0x7500, CTRL_LEFT = 0x7300,
                   CTRL_ENTER = 0x1C0A;

// F1 takes a picture of the screen, the cursor and the help arguments.
struct Shot : testsupport::TextPicture {
  // The video state counts from 0; snap adds 1 so that these compare directly with the rows and
  // columns given to the editors.
  int cursor_row, cursor_col;  // 1-based
  bool cursor_hidden;
  uint8_t unit;
  uint16_t index;
};
// Gains one entry for each F1 and is emptied by SetUp, so index 0 is the first F1 of the running
// test.
std::vector<Shot> g_shots;
// Runs while the editor is still waiting for keys, the only time the editing colours and the
// visible cursor can be seen; the editor hides the cursor before it returns.
void snap(uint8_t unit, void*, uint16_t index) {
  const pc::Video& v = pc::video();
  g_shots.push_back(Shot{testsupport::TextPicture::of_screen(), v.cursor_row + 1,
                         v.cursor_col + 1, v.cursor_hidden, unit, index});
}

class KitEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::video().set_text_mode();
    // Keys left by a test that stopped early would otherwise be read by the next one.
    pc::clear_keys();
    g_shots.clear();
    kit::EDITHELPPTR = snap;
    kit::EDIT_MOUSE = kit::ENTRY_MOUSE = false;
  }
  static void keys(std::initializer_list<uint16_t> ks) {
    for (uint16_t k : ks) pc::push_key(k);
  }
  static void type(const std::string& s) {
    // The cast keeps characters above 0x7F from turning negative where char is signed.
    for (char c : s) pc::push_key(pc::key_word_for_char(uint8_t(c)));
  }
  // Pushes a script: text between braces names a key ("{Left}"), the rest is typed.
  static void script(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '{') {
        // For "{Left}x" the brace closes at 5, the name is the 4 characters from 1, and i moves to
        // 5 so that the loop goes on with the x at 6.
        size_t j = s.find('}', i);
        uint16_t w = 0;
        // A name the keyboard does not know fails the test but returns only from this function;
        // the calling test carries on.
        ASSERT_TRUE(pc::key_word_from_name(s.substr(i + 1, j - i - 1), w)) << s;
        pc::push_key(w);
        i = j;
      } else {
        pc::push_key(pc::key_word_for_char(uint8_t(s[i])));
      }
    }
  }
};

TEST_F(KitEdit, ReadStringLooksAndCursor) {
  keys({F1, ENTER});
  // Starts as true so that the check for false proves READSTRING sets it on Enter too.
  bool esc = true;
  std::string s = "BASS      ";   // a padded name: the blanks are not kept
  kit::READSTRING("Enter new name: ", 11, 20, 10, 0x1F, 0x1E, 0x1C, esc, s);
  EXPECT_EQ(s, "BASS");
  EXPECT_FALSE(esc);
  EXPECT_FALSE(kit::ESCAPED);
  ASSERT_EQ(g_shots.size(), 1u);
  const Shot& sh = g_shots[0];
  EXPECT_EQ(sh.unit, 2);
  EXPECT_EQ(sh.index, 0);
  EXPECT_EQ(sh.text(11, 20, 26), "Enter new name: BASS      ");
  EXPECT_EQ(sh.at(11, 20).attr, 0x1E);
  EXPECT_EQ(sh.at(11, 35).attr, 0x1E);
  // The prompt is 16 characters from column 20, so the field begins at 36 and its 10 cells end at
  // 45. The cursor after the four letters of BASS is therefore at 40.
  for (int c = 36; c < 46; ++c) EXPECT_EQ(sh.at(11, c).attr, 0x1F) << c;
  EXPECT_EQ(sh.at(11, 46).attr, 0x07);   // the field is 10 cells
  EXPECT_FALSE(sh.cursor_hidden);
  EXPECT_EQ(sh.cursor_row, 11);
  EXPECT_EQ(sh.cursor_col, 40);          // after the text
  EXPECT_TRUE(pc::video().cursor_hidden);
}

TEST_F(KitEdit, ReadStringShowsControlCharactersInTheirAttribute) {
  keys({F1, ENTER});
  bool esc = false;
  // The literal is split because "\x01B" would be read as the single character 0x1B.
  std::string s = "A\x01" "B";
  kit::READSTRING("", 5, 1, 10, 0x1F, 0x1E, 0x4E, esc, s);
  const Shot& sh = g_shots.at(0);
  // Character 1 is drawn as the letter A, so only the attribute tells it from the real A before
  // it; the string itself keeps the control character.
  EXPECT_EQ(sh.text(5, 1, 3), "AAB");
  EXPECT_EQ(sh.at(5, 1).attr, 0x1F);
  EXPECT_EQ(sh.at(5, 2).attr, 0x4E);
  EXPECT_EQ(s, "A\x01" "B");
}

TEST_F(KitEdit, ReadStringEditingKeys) {
  struct Case { const char* start; const char* keys; int maxlen; const char* result; };
  // Editing starts with the cursor after the text, in insert mode. In the second case two Lefts
  // put it between a and s, Backspace takes the a, and x goes in there: "bxss".
  const Case cases[] = {
      {"bass", "{Home}{Del}B", 10, "Bass"},
      {"bass", "{Left}{Left}{Backspace}x", 10, "bxss"},
      {"bass", "{Home}{Ins}BR", 10, "BRss"},          // overwrite
      {"bass", "{Ins}{Left}XYZ", 10, "basXYZ"},       // overwrite past the end appends
      {"bass", "{Home}{Right}{Ctrl+End}", 10, "b"},
      {"bass", "{Ctrl+Y}cello", 10, "cello"},
      {"two words", "{Ctrl+Left}{Backspace}_", 20, "two_words"},
      {"", "abcdefghijkl", 5, "abcde"},                // the field holds at most maxlen
      {"abcde", "{Home}x", 5, "abcde"},               // full: insert refused
      {"", "  padded  ", 20, "padded"},               // leading and trailing blanks go
      {"toolongtext", "", 4, "tool"},
      {"", "{Backspace}{Del}{Left}{Right}ok{End}{Home}", 5, "ok"},
  };
  for (const auto& c : cases) {
    script(c.keys);
    // Every script ends with Enter here, so the table holds only the editing keys.
    pc::push_key(ENTER);
    bool esc = true;
    std::string s = c.start;
    kit::READSTRING("> ", 3, 1, c.maxlen, 0x1F, 0x1E, 0x1C, esc, s);
    EXPECT_EQ(s, c.result) << c.start << " " << c.keys;
    EXPECT_FALSE(esc);
    // A key left over would mean the editor returned early, and it would spill into the next case.
    EXPECT_EQ(pc::keys_waiting(), 0u);
  }
}

TEST_F(KitEdit, ReadStringEscRestoresTheOriginalTrimmed) {
  // The field is emptied and retyped first, so the original can come back only from a copy the
  // editor kept.
  keys({CTRL_Y});
  type("zz");
  keys({ESC});
  bool esc = false;
  std::string s = "  keep me  ";
  kit::READSTRING("Path ", 12, 11, 58, 0x1F, 0x1F, 0x1F, esc, s);
  EXPECT_TRUE(esc);
  EXPECT_TRUE(kit::ESCAPED);
  EXPECT_EQ(s, "keep me");
  // The prompt takes columns 11 to 15, which puts the first character of the field at 16.
  EXPECT_EQ(pc::video().get(12, 16).ch, 'k');   // the field shows what came back
}

TEST_F(KitEdit, ReadStringScrollsAFieldCutAtTheScreenEdge) {
  type("0123456789abcdef");
  keys({F1, HOME, F1, ENTER});
  bool esc = false;
  std::string s;
  kit::READSTRING("", 1, 71, 20, 0x1F, 0x1E, 0x1C, esc, s);   // 10 cells on the screen
  EXPECT_EQ(s, "0123456789abcdef");
  ASSERT_EQ(g_shots.size(), 2u);
  // The cursor needs a cell after the 16 characters, so the 10 visible cells start at character 7:
  // nine characters and a blank under the cursor at column 80.
  EXPECT_EQ(g_shots[0].text(1, 71, 10), "789abcdef ");
  EXPECT_EQ(g_shots[0].cursor_col, 80);
  EXPECT_EQ(g_shots[1].text(1, 71, 10), "0123456789");
  EXPECT_EQ(g_shots[1].cursor_col, 71);
}

struct IntCase {
  const char* keys;
  // Both limits are themselves accepted values: with 1 and 64, 64 is taken and 65 is not.
  long lo, hi, start;
  int maxlen;
  long result;
  bool escaped;
};

TEST_F(KitEdit, ReadIntegerLimits) {
  // Enter on a bad value keeps the editor open with the text in place. In the second case 65 is
  // refused and erased, 0 is refused and stays, and the 9 makes "09", which reads as 9. The last
  // case types twenty nines, too many for a 64-bit long, and they have to be refused rather than
  // wrap into the range.
  const IntCase cases[] = {
      {"{Backspace}64{Enter}", 1, 64, 1, 3, 64, false},
      {"{Backspace}65{Enter}{Backspace}{Backspace}0{Enter}9{Enter}", 1, 64, 1, 3, 9, false},
      {"{Backspace}{Enter}-{Enter}{Backspace}7{Enter}", 1, 64, 1, 3, 7, false},  // empty, "-"
      {"{Backspace}a5b{Enter}", 1, 64, 1, 3, 5, false},   // letters refused
      {"{Ctrl+Y}-5{Enter}", -10, 10, 0, 3, -5, false},
      {"{Ctrl+Y}5{Home}-{Home}-{Enter}", -10, 10, 0, 3, -5, false},  // one minus, in front
      {"{Ctrl+Y}4-2{Enter}", 0, 100, 0, 3, 42, false},
      {"{Ctrl+Y}1234{Enter}", 0, 9999, 0, 3, 123, false},  // at most maxlen characters
      {"9{Esc}", 1, 64, 12, 3, 12, true},
      {"{Ctrl+Y}99{Esc}", 1, 64, 12, 3, 12, true},
      {"{Enter}", 1, 64, 5, 3, 5, false},
      {"12{Enter}", 1, 64, 1000, 3, 12, false},           // 1000 does not fit: starts empty
      {"{Ctrl+Y}99999999999999999999{Enter}{Ctrl+Y}1{Enter}", 0, 10, 0, 20, 1, false},
  };
  for (const auto& c : cases) {
    script(c.keys);
    // Seeded with the opposite of the expected value, so an editor that never wrote it would fail.
    bool esc = !c.escaped;
    long n = c.start;
    kit::READINTEGER("Enter Tone number: ", 11, 29, c.maxlen, 0x1F, 0x1E, c.lo, c.hi, esc, n);
    EXPECT_EQ(n, c.result) << c.keys;
    EXPECT_EQ(esc, c.escaped) << c.keys;
    EXPECT_EQ(kit::ESCAPED, c.escaped) << c.keys;
    EXPECT_EQ(pc::keys_waiting(), 0u) << c.keys;
  }
  // The prompt is 19 characters long, so the field starts at column 48, where the 1 accepted in
  // the last case still stands.
  EXPECT_EQ(pc::video().get(11, 29 + 19).ch, '1');
}

// ---------------------------------------------------------------- entry screens
struct Screen {
  // The record keeps the addresses of first and second and writes to them during the edit, so a
  // Screen has to stay where it was built for as long as the record is used.
  kit::ESRecordPtr es = nullptr;
  std::string first, second;
  explicit Screen(kit::WrapMode mode) {
    kit::INITESRECORD(es);
    kit::SETPROMPTATTR(es, 0x1E);
    kit::SETFIELDATTR(es, 0x70);
    kit::SETSTRINGATTR(es, 0x4F);
    kit::SETWRAPMODE(es, mode);
    // The 13 characters of the prompt fill columns 26 to 38; the field follows at once and takes
    // 39 to 54.
    kit::ADDSTRINGFIELD(es, "First Line  :", 10, 26, "", 10, 39, 16, 0, &first);
    kit::ADDSTRINGFIELD(es, "Second Line :", 11, 26, "", 11, 39, 16, 0, &second);
  }
  ~Screen() { kit::DISPOSEESRECORD(es); }
  // Fields are numbered from 1. The result is true when Esc ended the screen.
  bool run(int start = 1) {
    bool esc = false;
    kit::EDITSCREEN(es, start, esc);
    return esc;
  }
};

TEST_F(KitEdit, EntryScreenLooksAndMovesPastTheLastField) {
  Screen sc(kit::ExitAtEdge);
  // F1 comes while the second field is open, so the picture shows one field idle and one in use.
  // The last Enter moves past the final field, which ends the screen in this mode.
  script("Hello{Enter}World{F1}{Enter}");
  EXPECT_FALSE(sc.run());
  EXPECT_FALSE(kit::ESCAPED);
  EXPECT_EQ(sc.first, "Hello");
  EXPECT_EQ(sc.second, "World");
  ASSERT_EQ(g_shots.size(), 1u);
  const Shot& s = g_shots[0];
  EXPECT_EQ(s.text(10, 26, 29), "First Line  :Hello           ");
  EXPECT_EQ(s.text(11, 26, 29), "Second Line :World           ");
  EXPECT_EQ(s.at(10, 26).attr, 0x1E);
  for (int c = 39; c < 55; ++c) {
    EXPECT_EQ(s.at(10, c).attr, 0x70) << c;   // not being edited
    EXPECT_EQ(s.at(11, c).attr, 0x4F) << c;   // being edited
  }
  EXPECT_EQ(s.at(10, 55).attr, 0x07);
  EXPECT_EQ(s.cursor_row, 11);
  EXPECT_EQ(s.cursor_col, 44);
  EXPECT_EQ(s.index, 0);
  // Afterwards both fields are in the field attribute.
  EXPECT_EQ(pc::video().get(11, 39).attr, 0x70);
  EXPECT_TRUE(pc::video().cursor_hidden);
}

TEST_F(KitEdit, EntryScreenNavigationByWrapMode) {
  struct Case { kit::WrapMode mode; const char* keys; const char* first; const char* second; };
  // The same keys tell stopping from wrapping. With StopAtEdge the first Up stays put, so a and b
  // share the first field and c and d the second. With WrapAtEdge that Up goes to the second field
  // and each Down changes field again, giving "ac" and "bd". Both need Ctrl+Enter, as moving off
  // an edge does not end them.
  const Case cases[] = {
      {kit::ExitAtEdge, "a{Up}", "a", ""},                     // before the first field
      {kit::ExitAtEdge, "a{Tab}b{Shift+Tab}c{Down}{Down}", "ac", "b"},
      {kit::StopAtEdge, "a{Up}b{Down}c{Down}d{Ctrl+Enter}", "ab", "cd"},
      {kit::WrapAtEdge, "a{Up}b{Down}c{Down}d{Ctrl+Enter}", "ac", "bd"},
      {kit::ExitAtEdge, "12345678901234567890{Enter}  x  {Enter}", "1234567890123456", "x"},
  };
  for (const auto& c : cases) {
    Screen sc(c.mode);
    script(c.keys);
    EXPECT_FALSE(sc.run());
    EXPECT_EQ(sc.first, c.first) << c.keys;
    EXPECT_EQ(sc.second, c.second) << c.keys;
    EXPECT_EQ(pc::keys_waiting(), 0u) << c.keys;
  }
}

TEST_F(KitEdit, EntryScreenEscKeepsFinishedFieldsAndDropsTheOpenOne) {
  Screen sc(kit::ExitAtEdge);
  // Set after the field was added; the screen reads the string through its pointer when the edit
  // starts.
  sc.second = "old";
  script("abc{Enter}xyz{Esc}");
  EXPECT_TRUE(sc.run());
  EXPECT_TRUE(kit::ESCAPED);
  // Enter stored the first field on leaving it, so the later Esc takes back only what was typed
  // into the second.
  EXPECT_EQ(sc.first, "abc");
  EXPECT_EQ(sc.second, "old");
}

TEST_F(KitEdit, EntryScreenStartsAtTheGivenField) {
  Screen sc(kit::ExitAtEdge);
  script("x{Enter}");
  // One Enter is enough here because field 2 is the last; the run below starts at the first field
  // and needs two.
  EXPECT_FALSE(sc.run(2));
  EXPECT_EQ(sc.first, "");
  EXPECT_EQ(sc.second, "x");
  Screen zero(kit::ExitAtEdge);
  script("y{Enter}{Enter}");
  EXPECT_FALSE(zero.run(0));   // 0 (or any number off the screen) is the first field
  EXPECT_EQ(zero.first, "y");
}

TEST_F(KitEdit, EntryScreenPicture) {
  kit::ESRecordPtr es = nullptr;
  kit::INITESRECORD(es);
  kit::SETWRAPMODE(es, kit::ExitAtEdge);
  std::string v;
  // The picture has four places, so typing stops there although the length allows 10: the letters
  // are stored in capitals and 345 is refused.
  kit::ADDSTRINGFIELD(es, "", 5, 1, "!!99", 5, 1, 10, 0, &v);
  script("ab12345{Enter}");
  bool esc = true;
  kit::EDITSCREEN(es, 1, esc);
  kit::DISPOSEESRECORD(es);
  EXPECT_EQ(v, "AB12");
  EXPECT_EQ(es, nullptr);
}

using testsupport::StepBackend;

TEST_F(KitEdit, MouseMovesBetweenFieldsAndRightClickIsEsc) {
  pc::mouse_set_installed(true);
  pc::MouseRegs r;
  pc::int33(r);
  kit::ENTRY_MOUSE = kit::EDIT_MOUSE = true;
  auto owned = std::make_unique<StepBackend>();
  // Stays valid after the move below, since only the ownership changes hands, until another
  // backend replaces this one.
  StepBackend& b = *owned;
  pc::set_backend(std::move(owned));

  Screen sc(kit::ExitAtEdge);
  sc.first = "abcdef";
  b.click(41, 11, 0);   // the second field
  b.key(pc::key_word_for_char('x'));
  // The field starts at column 39, so column 41 is its third character and the X lands after "ab".
  b.click(41, 10, 0);   // the first field, before its third character
  b.key(pc::key_word_for_char('X'));
  b.click(60, 20, 0);   // nowhere: nothing changes
  b.key(CTRL_ENTER);
  EXPECT_FALSE(sc.run());
  EXPECT_EQ(sc.first, "abXcdef");
  EXPECT_EQ(sc.second, "x");

  // The typed z must vanish: the right click, button 1, acts as Esc and brings back the original.
  b.key(pc::key_word_for_char('z'));
  b.click(5, 5, 1);
  bool esc = false;
  std::string s = "keep";
  kit::READSTRING("", 3, 1, 10, 0x1F, 0x1E, 0x1C, esc, s);
  EXPECT_TRUE(esc);
  EXPECT_EQ(s, "keep");

  // Replaces the stepping backend and clears the switches so that later tests do not inherit them.
  pc::set_backend(pc::make_null_backend());
  kit::ENTRY_MOUSE = kit::EDIT_MOUSE = false;
}

}  // namespace
