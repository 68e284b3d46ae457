// The edit loop over a list of areas of its own: the description line follows the
// pointer, a click runs the routine of the field under the last release once, and the
// right button ends the loop.
#include <vector>

#include "platform/kit/text.h"
#include "screens/ptkmouse.h"
#include "store/settings.h"
#include "screen_fixture.h"

using namespace ptk;
using screentest::px;
using screentest::shows;

namespace {
struct Call { P_MOUSE_2 field; };
std::vector<Call> calls;
void record(P_MOUSE_2 f) { calls.push_back({f}); }
void press_right(P_MOUSE_2 f) {
  calls.push_back({f});
  pc::mouse_hw_button(1, true);
}

class EditLoop : public screentest::MouseScreenTest {
 protected:
  P_MOUSE_1 alpha = nullptr, beta = nullptr;
  P_MOUSE_2 a1 = nullptr, a2 = nullptr, b1 = nullptr;
  uint8_t byte = 0;
  void SetUp() override {
    MouseScreenTest::SetUp();
    calls.clear();
    start_mice(free_mice_list);
    ScreenBuilder sb(false);
    alpha = sb.area({10, 10, 200, 50}, "Alpha", 7);
    a1 = sb.field({10, 10, 100, 50}, &byte, record);
    a2 = sb.field({100, 10, 150, 50}, &byte, press_right);   // shares column 100 with a1
    beta = sb.area({150, 10, 640, 350}, "Beta", 8);          // overlaps alpha, made later
    b1 = sb.field({600, 300, 640, 350}, &byte, record);
    idle(1);   // the loop's first query drops what came before it
  }
  void TearDown() override {
    free_mice_list();
    MouseScreenTest::TearDown();
  }
  void step(std::function<void()> f) { b->steps.push_back(std::move(f)); }
  void idle(int n = 4) {
    for (int i = 0; i < n; ++i) step([] {});
  }
  void move(int x, int y) { step([=] { pc::mouse_hw_move_to(x - 1, y - 1); }); idle(); }
  void click_at(int x, int y) {
    step([=] {
      pc::mouse_hw_move_to(x - 1, y - 1);
      pc::mouse_hw_button(0, true);
      pc::mouse_hw_button(0, false);
    });
    idle();
  }
  void end_loop() {
    step([] { pc::mouse_hw_button(1, true); });
    idle();
    step([] { pc::mouse_hw_button(1, false); });
    idle();
  }
  static std::string description_shows(const char* text) {
    return shows(0, 208, kit::CENTER(text, 80), SETTINGS.COLOR_MG_DESC, 14);
  }
  static bool line_is_clear() {
    for (int y = 208; y <= 221; ++y)
      for (int x = 0; x < 640; ++x)
        if (px(x, y) != 0) return false;
    return true;
  }
};
}  // namespace

TEST_F(EditLoop, TheDescriptionFollowsThePointer) {
  std::vector<std::string> seen;
  std::vector<bool> clear;
  move(50, 30);
  step([&] { seen.push_back(description_shows("Alpha")); });
  move(160, 30);   // alpha and beta overlap there: beta, made later, wins
  step([&] { seen.push_back(description_shows("Beta")); });
  move(5, 5);      // no area
  step([&] { clear.push_back(line_is_clear()); });
  move(640, 350);  // the bottom right corner lies in beta
  step([&] { seen.push_back(description_shows("Beta")); });
  end_loop();
  PTKMOUSE_IT();
  EXPECT_EQ(seen, (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(clear, std::vector<bool>{true});
  EXPECT_TRUE(calls.empty());
}

TEST_F(EditLoop, AClickRunsTheFieldUnderTheLastReleaseOnce) {
  // Two clicks before the loop looks: one run, at the second release.
  step([] {
    pc::mouse_hw_move_to(619, 319);
    pc::mouse_hw_button(0, true);
    pc::mouse_hw_button(0, false);
    pc::mouse_hw_move_to(29, 29);
    pc::mouse_hw_button(0, true);
    pc::mouse_hw_button(0, false);
    pc::mouse_hw_move_to(299, 99);   // the pointer moves on; the release point counts
  });
  idle();
  int x_after = -1;
  step([&] { x_after = pc::mouse_state().x; });
  click_at(100, 20);   // a1 and a2 share column 100: a1, made first, wins
  click_at(160, 60);   // in beta's area, outside its field: nothing
  end_loop();
  PTKMOUSE_IT();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].field, a1);
  EXPECT_EQ(calls[1].field, a1);
  EXPECT_EQ(x_after, 29);   // the pointer was put back where the click was
}

TEST_F(EditLoop, ARightButtonHeldByARoutineEndsTheLoop) {
  click_at(120, 20);   // a2 presses the right button while it runs
  idle();
  step([] { pc::mouse_hw_button(1, false); });
  idle();
  PTKMOUSE_IT();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].field, a2);
}

TEST_F(EditLoop, AnEmptyListFindsNothing) {
  free_mice_list();
  click_at(50, 30);
  end_loop();
  PTKMOUSE_IT();
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(line_is_clear());
}
