// A backend for in-process tests of components that wait for keys: each time the
// component waits for a key, it takes a picture of the text page and gives the next
// answer (a component removes its windows before it returns, so a test looks at the
// pictures). The run ends (exit code 70) when it waits after the last answer.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "support/text_picture.h"

namespace testsupport {

struct AnsweringBackend : pc::Backend {
  std::vector<uint16_t> answers;
  std::vector<TextPicture> pictures;   // one at each wait for a key
  uint64_t ms = 0;
  void poll_input() override {
    if (pc::keys_waiting() || answers.empty()) return;
    pictures.push_back(TextPicture::of_screen());
    pc::push_key(answers.front());
    answers.erase(answers.begin());
  }
  bool input_exhausted() override { return answers.empty(); }
  void wait_event(unsigned m) override { ms += m ? m : 1; }
  uint64_t now_ms() override { return ms; }
  void delay(unsigned m) override { ms += m; }
};

// Installs an answering backend with these answers; the machine owns it.
inline AnsweringBackend* answer_with(std::vector<uint16_t> keys) {
  auto b = std::make_unique<AnsweringBackend>();
  b->answers = std::move(keys);
  AnsweringBackend* raw = b.get();
  pc::set_backend(std::move(b));
  return raw;
}

}  // namespace testsupport
