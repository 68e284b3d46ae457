// The timbre's re-centring drags, driven in-process: the pointer goes back to the
// screen's centre before every poll, so each motion counts from there, and a value can
// travel further in one drag than the screen is wide.
#include <cstring>
#include <vector>

#include "dialogs/graph_state.h"
#include "editor_fixture.h"
#include "help/ptkhelp.h"
#include "platform/keyboard.h"
#include "store/namelist.h"

using namespace ptk;
using screentest::shows;

namespace {
class TimbreEditors : public edittest::EditorTest {
 protected:
  // One poll's motion of dx pixels from the centre (the poll reads the releases, the
  // next step passes with the position read), then the click that ends the drag.
  void drag(const std::vector<int>& motions) {
    for (int dx : motions) {
      move(320 + dx, 175);
      b->steps.push_back([] {});
    }
    click_here();
  }
};
}  // namespace

TEST_F(TimbreEditors, DragsReCentreAndClamp) {
  struct Case {
    const char* what;
    EDIT_RTN rtn;
    int x1, y1;                    // the field's corner
    std::vector<uint8_t> start;    // the byte (and the one after it)
    std::vector<int> motions;
    std::vector<uint8_t> stored;
    int text_x;
    std::string text;
  };
  const Case cases[] = {
      {"b64 one step on", PTKEDIT_TONE_GROUP, 0, 20, {1, 63}, {1}, {2, 0}, 64, "i01"},
      {"a click keeps b06", PTKEDIT_TONE_GROUP, 0, 20, {1, 5}, {}, {1, 5}, 64, "b06"},
      {"two drags of 200 from a01", PTKEDIT_TONE_GROUP, 0, 20, {0, 0}, {200, 200}, {3, 63}, 64,
       "r64"},
      {"back below a01", PTKEDIT_TONE_GROUP, 0, 20, {0, 3}, {-2, -5}, {0, 0}, 64, "a01"},
      {"assign to the top", PTKEDIT_ASSIGN, 0, 30, {0}, {2, 5}, {3}, 16, "4 Multi - First "},
      {"assign down", PTKEDIT_ASSIGN, 0, 30, {2}, {-1}, {1}, 16, "2 Single - First"},
      {"pan to the middle", PTKEDIT_PAN, 480, 30, {0}, {3, 4}, {7}, 552, "> <"},
      {"pan past the right", PTKEDIT_PAN, 480, 30, {12}, {300, 300}, {14}, 552, " 7<"},
      // A damaged byte: the first poll clamps it; a click before any poll keeps it.
      {"damaged pan", PTKEDIT_PAN, 480, 30, {0xFF}, {0, -2}, {12}, 552, " 5<"},
  };
  for (const Case& c : cases) {
    uint8_t bytes[2] = {c.start[0], c.start.size() > 1 ? c.start[1] : uint8_t(0)};
    T_MOUSE_2 field{{int16_t(c.x1), int16_t(c.y1), int16_t(c.x1 + 159), int16_t(c.y1 + 9)},
                    nullptr, bytes, c.rtn};
    SETPIXELTOMICKEY(3, 3);
    drag(c.motions);
    c.rtn(&field);
    EXPECT_EQ(bytes[0], c.stored[0]) << c.what;
    if (c.stored.size() > 1) {
      EXPECT_EQ(bytes[1], c.stored[1]) << c.what;
    }
    EXPECT_EQ(shows(c.text_x, c.y1 + 1, c.text, SETTINGS.COLOR_MG_DATA), "") << c.what;
    EXPECT_EQ(pc::mouse_state().mickeys_x, 8) << c.what;   // the fast ratio after any drag
    EXPECT_TRUE(b->steps.empty()) << c.what;
    b->steps.clear();
  }
}

TEST_F(TimbreEditors, ADamagedToneReleasedBeforeAnyPollStaysAsStored) {
  uint8_t bytes[2] = {0xFF, 0xFF};
  T_MOUSE_2 field{{0, 20, 159, 29}, nullptr, bytes, PTKEDIT_TONE_GROUP};
  // The release is there before the first poll.
  pc::mouse_hw_button(0, true);
  pc::mouse_hw_button(0, false);
  PTKEDIT_TONE_GROUP(&field);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xFF);
  EXPECT_EQ(shows(64, 21, "?? ", SETTINGS.COLOR_MG_DATA), "");
}

TEST_F(TimbreEditors, TheLibraryToneIsPickedWithTheToneListsTopic) {
  T_TONE_M_RECORD bell, pad;
  bell.NAME = "Bell      ";
  pad.NAME = "Warm Pad  ";
  bell.NEXT = &pad;
  pad.PREV = &bell;
  TONE_M = &bell;
  TONE_COUNT = 2;
  GRAPH_MODE = T_GRAPH_MODE::GRAPHIC;
  PICK_HELP = 94;   // the timbre list's, which opened the screen
  uint16_t topic = 0;
  b->steps.push_back([&] {
    topic = PICK_HELP;
    pc::push_key(pc::keys::RIGHT);
    pc::push_key(pc::keys::ENTER);
  });
  for (int i = 0; i < 8; ++i) b->steps.push_back([] {});
  uint8_t name[10];
  std::memcpy(name, "NONE      ", 10);
  T_MOUSE_2 field{{320, 40, 639, 49}, nullptr, name, PTKEDIT_NAME_2};
  PTKEDIT_NAME_2(&field);
  TONE_M = nullptr;
  TONE_COUNT = 0;
  EXPECT_EQ(topic, 97);
  EXPECT_EQ(PICK_HELP, 94);
  EXPECT_EQ(std::string(name, name + 10), "Warm Pad  ");
  EXPECT_EQ(GRAPH_MODE, T_GRAPH_MODE::GRAPHIC);
  EXPECT_EQ(shows(440, 41, "Warm Pad  ", SETTINGS.COLOR_MG_DATA), "");
  PTKCOM_SAVE_GRAPH();
}
