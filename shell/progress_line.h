// The progress line of the bank transfers on standard error. On a terminal it is one
// line that rewrites itself in place (a carriage return, a bar in front of the text) at
// most every REDRAW_MS; elsewhere (a log, a pipe) each update is a line of its own, at
// most one every LOG_MS. Both show the last state when the transfer ends.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace ptk {

class ProgressLine {
 public:
  static constexpr uint64_t REDRAW_MS = 100, LOG_MS = 2000;
  static constexpr int BAR_WIDTH = 20;

  ProgressLine(std::FILE* out, bool terminal) : out_(out), terminal_(terminal) {}
  // `fraction` (0 to 1) fills the bar; below 0 no bar is drawn.
  void show(const std::string& text, double fraction = -1);
  void end();   // the last state, and the line is closed

 private:
  void draw();
  std::FILE* out_;
  bool terminal_;
  std::string text_, drawn_;
  double fraction_ = -1;
  bool shown_ = false;
  uint64_t last_ms_ = 0;
};

// Milliseconds as "M:SS", rounded up.
std::string minutes_seconds(uint64_t ms);

}  // namespace ptk
