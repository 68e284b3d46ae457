// A backend for in-process tests whose input is a list of steps, run at input polls
// (each poll, or only once the step before has settled); its clock is virtual. The run of a component ends (exit code 70) when it waits for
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
  // Set: a step is taken in only after the component has polled and found nothing since
  // the step before, as in a headless run. Clear: one step at every poll.
  bool settle = false;
  bool settled = true, polled = false;
  explicit StepBackend(bool settle_steps = false) : settle(settle_steps) {}
  void poll_input() override {
    if (settle && !settled) {
      polled = true;
      return;
    }
    if (steps.empty()) return;
    auto f = steps.front();
    steps.pop_front();
    f();
    settled = polled = false;
  }
  bool input_exhausted() override { return (!settle || settled) && steps.empty(); }
  void wait_event(unsigned m) override {
    if (polled) settled = true;
    ms += settle ? m : (m ? m : 1);
  }
  uint64_t now_ms() override { return ms; }
  void delay(unsigned m) override { ms += m; }
  // A left (0) or right (1) click on a text cell: the button is down for one poll and
  // comes up at the next, as with a scripted click.
  void click(int col, int row, int button) {
    steps.push_back([=] {
      pc::mouse_hw_move_to((col - 1) * 8, (row - 1) * 8);
      pc::mouse_hw_button(button, true);
    });
    steps.push_back([=] { pc::mouse_hw_button(button, false); });
    // Every driver call is an input poll: let the component's queries of this click pass.
    for (int i = 0; i < 8; ++i) steps.push_back([] {});
  }
  void key(uint16_t w) {
    steps.push_back([=] { pc::push_key(w); });
  }
};

}  // namespace testsupport
