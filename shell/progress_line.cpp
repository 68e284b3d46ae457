/*
 * Keeps the newest text and fraction on every update but limits how often they are written, so
 * that end() can still show a last state that came too soon to be drawn.
 */
#include "shell/progress_line.h"

#include <algorithm>

#include "platform/clock.h"

namespace ptk {

namespace {
// "[#####---------------]" for `fraction` of `width` places.
std::string progress_bar(double fraction, int width) {
  // Rounds to the nearest place: 0.33 of 20 is 6.6, plus 0.5 is 7.1, so 7 marks.
  const int full = int(std::clamp(fraction, 0.0, 1.0) * width + 0.5);
  return "[" + std::string(size_t(full), '#') + std::string(size_t(width - full), '-') + "]";
}
}  // namespace

std::string minutes_seconds(uint64_t ms) {
  // 61001 ms counts as 62 s and gives "1:02".
  const uint64_t s = (ms + 999) / 1000;
  const std::string ss = std::to_string(s % 60);
  return std::to_string(s / 60) + ":" + (ss.size() < 2 ? "0" : "") + ss;
}

void ProgressLine::show(const std::string& text, double fraction) {
  text_ = text;
  fraction_ = fraction;
  const uint64_t now = pc::now_ms();
  if (shown_ && now - last_ms_ < (terminal_ ? REDRAW_MS : LOG_MS)) return;
  last_ms_ = now;
  draw();
}

void ProgressLine::draw() {
  std::string line = (terminal_ && fraction_ >= 0 ? progress_bar(fraction_, BAR_WIDTH) + " " : "") + text_;
  // Keeps end() from repeating a line already written.
  if (shown_ && line == drawn_) return;
  if (terminal_) {
    // Blanks cover what is left of a longer line drawn before.
    const size_t cover = drawn_.size() > line.size() ? drawn_.size() - line.size() : 0;
    std::fprintf(out_, "\r%s%s", line.c_str(), std::string(cover, ' ').c_str());
  } else {
    std::fprintf(out_, "%s\n", line.c_str());
  }
  std::fflush(out_);
  drawn_ = line;
  shown_ = true;
}

void ProgressLine::end() {
  if (!text_.empty()) draw();
  if (terminal_ && shown_) std::fputc('\n', out_);
  std::fflush(out_);
  // A later show() then draws at once, with no old line to cover.
  shown_ = false;
  drawn_.clear();
}

}  // namespace ptk
