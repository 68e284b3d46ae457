// In-process fixture for the editors: the graphic screen with a mouse driver and a step
// backend, and steps that move the pointer and click.
#pragma once
#include "editors/ptkedit.h"
#include "store/settings.h"
#include "../screens/screen_fixture.h"

namespace edittest {
class EditorTest : public screentest::MouseScreenTest {
 protected:
  // The pointer moved to (x, y) of the mouse layer (counted from 1).
  void move(int x, int y) {
    b->steps.push_back([=] { pc::mouse_hw_move_to(x - 1, y - 1); });
  }
  void click_here() {
    b->steps.push_back([] {
      pc::mouse_hw_button(0, true);
      pc::mouse_hw_button(0, false);
    });
  }
  void click(int x, int y) {
    move(x, y);
    click_here();
  }
  void drag_to(int x) { click(x, 175); }
};
}  // namespace edittest
