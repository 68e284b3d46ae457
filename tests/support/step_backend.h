// A backend for in-process tests whose input is a list of steps, one run at each input
// poll; its clock is virtual. The run of a component ends (exit code 70) when it waits for
// input after the last step.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace testsupport {

struct StepBackend : pc::Backend {
  std::deque<std::function<void()>> steps;
  uint64_t ms = 0;
  void poll_input() override {
    if (steps.empty()) return;
    auto f = steps.front();
    steps.pop_front();
    f();
  }
  bool input_exhausted() override { return steps.empty(); }
  void wait_event(unsigned m) override { ms += m ? m : 1; }
  uint64_t now_ms() override { return ms; }
  void delay(unsigned m) override { ms += m; }
  // A left (0) or right (1) click on a text cell.
  void click(int col, int row, int button) {
    steps.push_back([=] {
      pc::mouse_hw_move_to((col - 1) * 8, (row - 1) * 8);
      pc::mouse_hw_button(button, true);
      pc::mouse_hw_button(button, false);
    });
    // Every driver call is an input poll: let the component's queries of this click pass.
    for (int i = 0; i < 8; ++i) steps.push_back([] {});
  }
  void key(uint16_t w) {
    steps.push_back([=] { pc::push_key(w); });
  }
};

}  // namespace testsupport
