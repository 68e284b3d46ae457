// In-process fixture for the editors: the graphic screen, a mouse driver and a step
// backend whose steps move the pointer and press the buttons at each input poll.
#pragma once
#include <memory>

#include "editors/ptkedit.h"
#include "platform/mouse.h"
#include "screens/egamouse.h"
#include "store/settings.h"
#include "support/step_backend.h"
#include "../screens/screen_fixture.h"

namespace edittest {
class EditorTest : public screentest::ScreenTest {
 protected:
  testsupport::StepBackend* b = nullptr;
  void SetUp() override {
    ScreenTest::SetUp();
    auto backend = std::make_unique<testsupport::StepBackend>();
    b = backend.get();
    pc::set_backend(std::move(backend));
    pc::mouse_set_installed(true);
    ptk::EGAMOUSE_INIT();
    ptk::SETMOUSEXY(1, 1, 640, 350);
  }
  void TearDown() override {
    pc::set_backend(pc::make_null_backend());
    ScreenTest::TearDown();
  }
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
