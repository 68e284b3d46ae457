// The edit screens' history in-process: its bound, what pushes and what does not, a
// change of structure undone and redone with the list of areas and the page exactly as
// a fresh build of that tone, and the compare, which always ends on the working record.
#include <cstring>
#include <string>
#include <vector>

#include "tone_editors_fixture.h"
#include "editors/ptkedit_sections.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "screens/history.h"
#include "screens/ptkgrapi.h"
#include "screens/ptkgraph.h"
#include "store/records.h"

using namespace ptk;

namespace {
// The list of areas as the edit loop walks it: rectangle, description and fields of each.
std::string list_of_areas() {
  std::string s;
  for (P_MOUSE_1 a = MICE_1; a; a = a->NEXT) {
    s += std::to_string(a->POINT.X1) + "," + std::to_string(a->POINT.Y1) + "," +
         std::to_string(a->POINT.X2) + "," + std::to_string(a->POINT.Y2) + " " + a->DESC + " [";
    for (P_MOUSE_2 f = a->ENTRIES; f; f = f->NEXT)
      s += std::to_string(f->DATA - reinterpret_cast<uint8_t*>(&TONE)) + " ";
    s += "]\n";
  }
  return s;
}
std::vector<uint8_t> page() { return edittest::pixels({0, 0, 639, 349}); }

struct Fresh {
  std::string list;
  std::vector<uint8_t> pixels;
};
// The tone screen of the working tone, built as Tones > Edit builds it.
Fresh fresh_screen() {
  PTKGRAPH_FREE_MICE();
  PTKGRAPH_DRAW_MAIN(DRAW_ALL);
  return {list_of_areas(), page()};
}

// An edit routine's call as the edit loop makes it.
template <class F>
void edit(F change) {
  HISTORY_BEFORE_EDIT();
  change();
  HISTORY_AFTER_EDIT();
}

class History : public edittest::ToneEditorTest {
 protected:
  void TearDown() override {
    HISTORY_CLOSE();
    ToneEditorTest::TearDown();
  }
};
}  // namespace

TEST_F(History, KeepsTheLast256EditsAndNothingForARoutineThatChangedNothing) {
  std::memset(&TIMBRE, 0, sizeof TIMBRE);
  PTKGRAPI_DRAW_MAIN(DRAW_ALL);
  HISTORY_OPEN();
  for (int i = 1; i <= 300; ++i) edit([i] { TIMBRE.OUTPUT_LEVEL = uint8_t(i % 100); TIMBRE.PANPOT = uint8_t(i / 100); });
  EXPECT_EQ(HISTORY_UNDO_COUNT(), HISTORY_DEPTH);
  EXPECT_TRUE(HISTORY_KEY(pc::keys::CTRL_Z));
  edit([] {});   // a routine that changed nothing keeps what can be redone
  EXPECT_EQ(HISTORY_UNDO_COUNT(), HISTORY_DEPTH - 1);
  EXPECT_EQ(HISTORY_REDO_COUNT(), 1u);
  while (HISTORY_KEY(pc::keys::ALT_BACKSPACE)) {
  }
  // The oldest edits are gone: the record is as after the 44th.
  EXPECT_EQ(TIMBRE.OUTPUT_LEVEL, 44);
  EXPECT_EQ(TIMBRE.PANPOT, 0);
  EXPECT_EQ(HISTORY_REDO_COUNT(), HISTORY_DEPTH);
  EXPECT_FALSE(HISTORY_TAKES(pc::keys::CTRL_Z));
  EXPECT_FALSE(HISTORY_KEY(pc::keys::CTRL_Z));   // empty: nothing is drawn
  EXPECT_EQ(TIMBRE.OUTPUT_LEVEL, 44);
  EXPECT_TRUE(HISTORY_KEY(pc::keys::CTRL_Y));
  EXPECT_EQ(TIMBRE.OUTPUT_LEVEL, 45);
  // An edit after an undo drops what could be redone.
  edit([] { TIMBRE.REVERB_SWITCH = 1; });
  EXPECT_EQ(HISTORY_REDO_COUNT(), 0u);
  EXPECT_FALSE(HISTORY_KEY(pc::keys::CTRL_Y));
  // Every other key is not the history's.
  EXPECT_FALSE(HISTORY_KEY(pc::keys::ESC));
  EXPECT_FALSE(HISTORY_KEY(pc::keys::F1));
  PTKGRAPI_FREE_MICE();
}

TEST_F(History, AStructureUndoneAndRedoneGivesTheListAndPageOfAFreshBuild) {
  TONE.PARTIAL_X[1].WG_WAVEFORM = 2;
  const Fresh before = fresh_screen();
  TONE.S_PARTIAL_1 = 4;
  TONE.S_PARTIAL_2 = 8;
  const Fresh after = fresh_screen();
  TONE.S_PARTIAL_1 = 0;
  TONE.S_PARTIAL_2 = 0;
  PTKGRAPH_FREE_MICE();
  PTKGRAPH_DRAW_MAIN(DRAW_ALL);
  ASSERT_EQ(list_of_areas(), before.list);
  HISTORY_OPEN();
  // As the structure editor does: the byte, then the wave section rewired.
  edit([] {
    TONE.S_PARTIAL_1 = 4;
    TONE.S_PARTIAL_2 = 8;
    PTKEDIT_PICK_WAVES();
    PTKEDIT_WAVE_CHAIN();
  });
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(HISTORY_KEY(pc::keys::CTRL_Z));
    EXPECT_TRUE(HISTORY_TAKE_REDRAWN());
    EXPECT_EQ(list_of_areas(), before.list);
    EXPECT_TRUE(page() == before.pixels);
    ASSERT_TRUE(HISTORY_KEY(pc::keys::CTRL_Y));
    EXPECT_EQ(list_of_areas(), after.list);
    EXPECT_TRUE(page() == after.pixels);
  }
  // The sanitizers' run frees every area once here, however often the list was built.
}

TEST_F(History, CompareShowsTheToneAsOpenedAndTheScreenEndsOnTheWorkingOne) {
  std::memcpy(TONE.NAME, "Stored    ", 10);
  const Fresh stored = fresh_screen();
  HISTORY_OPEN();
  edit([] { std::memcpy(TONE.NAME, "Working   ", 10); TONE.S_PARTIAL_2 = 5; });
  const T_TONE_RECORD working = TONE;
  const Fresh shown_working = fresh_screen();
  EXPECT_FALSE(HISTORY_CLICK());   // not comparing: the click is the edit loop's
  ASSERT_TRUE(HISTORY_KEY(pc::keys::TAB));
  EXPECT_TRUE(HISTORY_COMPARING());
  EXPECT_EQ(std::string(TONE.NAME, TONE.NAME + 10), "Stored    ");
  EXPECT_EQ(list_of_areas(), stored.list);   // its structure: the list built again
  EXPECT_TRUE(page() == stored.pixels);
  EXPECT_STREQ(HISTORY_COMPARE_TEXT(), "Comparing with the stored tone - Tab to go back");
  // A click goes back; undo while comparing goes back first, then undoes.
  EXPECT_TRUE(HISTORY_CLICK());
  EXPECT_FALSE(HISTORY_COMPARING());
  EXPECT_EQ(std::memcmp(&TONE, &working, sizeof TONE), 0);
  EXPECT_TRUE(page() == shown_working.pixels);
  ASSERT_TRUE(HISTORY_KEY(pc::keys::TAB));
  ASSERT_TRUE(HISTORY_KEY(pc::keys::CTRL_Z));
  EXPECT_FALSE(HISTORY_COMPARING());
  EXPECT_EQ(std::string(TONE.NAME, TONE.NAME + 10), "Stored    ");
  ASSERT_TRUE(HISTORY_KEY(pc::keys::CTRL_Y));
  // Ending the screen while comparing leaves the working record.
  ASSERT_TRUE(HISTORY_KEY(pc::keys::TAB));
  HISTORY_CLOSE();
  EXPECT_EQ(std::memcmp(&TONE, &working, sizeof TONE), 0);
  EXPECT_EQ(HISTORY_UNDO_COUNT(), 0u);   // freed with the screen
  EXPECT_FALSE(HISTORY_KEY(pc::keys::TAB));
}
