#include "platform/backends/headless.h"

#include "platform/backends/screen_files.h"
#include "platform/byte_file.h"
#include "platform/exit_codes.h"
#include "platform/halt.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/video.h"

#include <cstdio>

namespace pc {

namespace {

constexpr uint64_t VAIN_WAIT_MS = 60000;

// What the text page shows at 1-based (row, col) over `n` cells, as UTF-8.
std::string shown_text(int row, int col, size_t n, std::vector<uint32_t>& cps) {
  std::string out;
  cps.clear();
  for (size_t i = 0; i < n && col + int(i) <= TEXT_COLS; ++i) {
    uint32_t cp = cp437_to_unicode(video().get(row, col + int(i)).ch);
    cps.push_back(cp);
    char buf[5] = {};
    if (cp < 0x80) buf[0] = char(cp);
    else if (cp < 0x800) { buf[0] = char(0xC0 | cp >> 6); buf[1] = char(0x80 | (cp & 0x3F)); }
    else { buf[0] = char(0xE0 | cp >> 12); buf[1] = char(0x80 | ((cp >> 6) & 0x3F)); buf[2] = char(0x80 | (cp & 0x3F)); }
    out += buf;
  }
  return out;
}

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(std::vector<ScriptStep> steps, std::string name)
      : steps_(std::move(steps)), name_(std::move(name)) {}

  void poll_input() override {
    if (held_button_ >= 0) {   // the button of a click comes up at the poll after its press
      mouse_hw_button(held_button_, false);
      held_button_ = -1;
      settled_ = false;
      polled_since_step_ = false;
      return;
    }
    if (input_exhausted()) {
      end_if_waiting_in_vain();
      return;
    }
    if (!settled_) {
      polled_since_step_ = true;
      return;
    }
    while (next_ < steps_.size()) {
      const ScriptStep& s = steps_[next_++];
      if (!apply(s)) continue;   // a look at the screen: go on with the next step
      settled_ = false;
      polled_since_step_ = false;
      return;
    }
  }

  void wait_event(unsigned ms) override {
    if (polled_since_step_) settled_ = true;
    advance_virtual_clock(ms ? ms : 1);
  }

  uint64_t now_ms() override { return virtual_clock_ms(); }
  void delay(unsigned ms) override { advance_virtual_clock(ms); }
  bool input_exhausted() override {
    return settled_ && held_button_ < 0 && next_ >= steps_.size();
  }

 private:
  std::string where(const ScriptStep& s) const {
    return "patchkit: " + name_ + " line " + std::to_string(s.line) + ": ";
  }

  // Applies one step; true when it is input or time for the program to take in.
  bool apply(const ScriptStep& s) {
    switch (s.kind) {
      case StepKind::key: push_key(s.key); return true;
      case StepKind::move: mouse_hw_move_to(s.a - 1, s.b - 1); return true;
      case StepKind::mickeys: mouse_hw_mickeys(s.a, s.b); return true;
      case StepKind::press: mouse_hw_button(s.a, true); return true;
      case StepKind::release: mouse_hw_button(s.a, false); return true;
      case StepKind::click:
      case StepKind::rclick: {
        held_button_ = s.kind == StepKind::click ? 0 : 1;
        mouse_hw_move_to(s.a - 1, s.b - 1);
        mouse_hw_button(held_button_, true);
        return true;
      }
      case StepKind::wait: advance_virtual_clock(uint64_t(s.a)); return true;
      case StepKind::quit: request_quit(); return true;
      case StepKind::shot: save(s, save_screen_png(s.text, error_)); return false;
      case StepKind::screen: save(s, save_text_page(s.text, error_)); return false;
      case StepKind::expect: expect(s); return false;
    }
    return false;
  }

  // A key wait ends a used-up run at once (the keyboard does that); a loop that polls
  // only the mouse ends once it has waited a minute of the virtual clock in vain, also
  // when keys sit unread in the buffer (a drag loop never reads them). The minute starts
  // again whenever the program takes a key.
  void end_if_waiting_in_vain() {
    const size_t waiting = keys_waiting();
    uint64_t now = virtual_clock_ms();
    if (exhausted_at_ == ~0ull || waiting != keys_at_exhaustion_) {
      exhausted_at_ = now;
      keys_at_exhaustion_ = waiting;
    }
    if (now - exhausted_at_ < VAIN_WAIT_MS) return;
    std::fprintf(stderr, "patchkit: the program waits for input and the script is used up\n");
    halt(EXIT_USED_UP);
  }

  void save(const ScriptStep& s, bool ok) {
    if (ok) return;
    std::fprintf(stderr, "%s%s\n", where(s).c_str(), error_.c_str());
    halt(EXIT_STEP_FAILED);
  }

  void expect(const ScriptStep& s) {
    std::vector<uint32_t> want, got;
    decode_utf8(s.text, want);
    std::string shown = shown_text(s.a, s.b, want.size(), got);
    if (got == want) return;
    std::fprintf(stderr, "%sexpected \"%s\" at row %d, column %d; the screen shows \"%s\"\n",
                 where(s).c_str(), s.text.c_str(), s.a, s.b, shown.c_str());
    halt(EXIT_EXPECT_FAILED);
  }

  std::vector<ScriptStep> steps_;
  std::string name_;
  size_t next_ = 0;
  bool settled_ = true;             // the program has taken in the last step
  bool polled_since_step_ = false;  // an input poll came after the last step
  int held_button_ = -1;            // the button of a click, down until the next poll
  uint64_t exhausted_at_ = ~0ull;   // virtual time of the first poll with nothing to come
  size_t keys_at_exhaustion_ = 0;   // keys waiting then: a key taken starts the minute again
  std::string error_;
};

}  // namespace

std::unique_ptr<Backend> make_headless_backend(std::vector<ScriptStep> steps,
                                               std::string script_name) {
  return std::make_unique<HeadlessBackend>(std::move(steps), std::move(script_name));
}

std::unique_ptr<Backend> make_script_backend(const std::string& path) {
  std::vector<ScriptStep> steps;
  if (!path.empty()) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!read_byte_file(path, bytes, error, INPUT_FILE_LIMIT))
      fail_start(EXIT_BAD_USAGE, "cannot read the script " + error);
    const std::string text(bytes.begin(), bytes.end());
    if (!parse_script(text, steps, error)) fail_start(EXIT_BAD_USAGE, path + " " + error);
  }
  return make_headless_backend(std::move(steps), path.empty() ? "script" : path);
}

}  // namespace pc
