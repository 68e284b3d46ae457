// Fuzzes the parser of headless scripts. Any text either parses, or fails with no steps
// and a message "line N: ..." naming one of its lines. A script that parses has every
// value within the documented limits, its steps in line order, and it reads back the
// same: the steps written out again as a script parse into the very same steps.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/backends/script.h"
#include "platform/video.h"

using pc::ScriptStep;
using pc::StepKind;

namespace {

// Only a quote and a backslash gain a backslash in front, so a"b becomes "a\"b". Every other byte
// goes out as it stands.
std::string quoted(const std::string& s) {
  std::string q = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

// Takes the four digits from the top one down, leading zeros kept: 0x1B gives 0x001B.
std::string hex4(uint16_t w) {
  static const char* HEX = "0123456789ABCDEF";
  std::string s = "0x";
  for (int shift = 12; shift >= 0; shift -= 4) s += HEX[(w >> shift) & 15];
  return s;
}

// The upper-case MOVE, the comment after a screen step and the spaces before quit make the round
// trip also depend on the parser accepting these forms. BUTTONS is indexed without a check, so
// check_values must have passed the step first.
std::string write_step(const ScriptStep& s) {
  static const char* BUTTONS[] = {"left", "right", "middle"};
  const std::string ab = std::to_string(s.a) + " " + std::to_string(s.b);
  switch (s.kind) {
    case StepKind::key: return "key " + hex4(s.key);
    case StepKind::move: return "MOVE " + ab;
    case StepKind::mickeys: return "mickeys " + ab;
    case StepKind::click: return "click " + ab;
    case StepKind::rclick: return "rclick " + ab;
    case StepKind::press: return "press " + std::string(BUTTONS[s.a]);
    case StepKind::release: return "release " + std::string(BUTTONS[s.a]);
    case StepKind::wait: return "wait " + std::to_string(s.a);
    case StepKind::shot: return "shot " + quoted(s.text);
    case StepKind::screen: return "screen " + quoted(s.text) + " # a comment";
    case StepKind::expect: return "expect " + ab + " " + quoted(s.text);
    case StepKind::quit: return "  quit";
  }
  // Reached only by a kind that has no case above.
  CHECK(false);
  return "";
}

// The line is left out, since blank lines or comments in the input can put a step on another line
// than its rewritten form.
bool same(const ScriptStep& x, const ScriptStep& y) {
  return x.kind == y.kind && x.key == y.key && x.a == y.a && x.b == y.b && x.text == y.text;
}

void check_values(const ScriptStep& s) {
  switch (s.kind) {
    case StepKind::press:
    case StepKind::release: CHECK(s.a >= 0 && s.a <= 2); break;
    case StepKind::wait: CHECK(s.a >= 0 && s.a <= 100000000); break;
    case StepKind::shot:
    case StepKind::screen:
      CHECK(!s.text.empty());
      CHECK(s.text.find('\n') == std::string::npos);
      break;
    case StepKind::expect: {
      std::vector<uint32_t> cps;
      CHECK(s.a >= 1 && s.a <= pc::TEXT_ROWS && s.b >= 1 && s.b <= pc::TEXT_COLS);
      CHECK(pc::decode_utf8(s.text, cps) && !cps.empty());
      // The width is counted in code points, not bytes: three of them from column 5 end at column
      // 5 + 3 - 1 = 7.
      CHECK(s.b + int(cps.size()) - 1 <= pc::TEXT_COLS);
      break;
    }
    case StepKind::move:
    case StepKind::mickeys:
    case StepKind::click:
    case StepKind::rclick:
      CHECK(s.a >= -100000 && s.a <= 100000 && s.b >= -100000 && s.b <= 100000);
      break;
    default: break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  int lines = 0;
  // A last line without a newline counts too, and a final newline counts once: "a\nb" and "a\nb\n"
  // both give 2, an empty text 0.
  for (size_t i = 0; i < text.size(); ++i) lines += text[i] == '\n' || i + 1 == text.size();
  std::vector<ScriptStep> steps;
  std::string error;
  if (!pc::parse_script(text, steps, error)) {
    CHECK(steps.empty());
    CHECK(error.rfind("line ", 0) == 0);
    // Skips the five characters of "line "; atoi gives 0 where no digits follow, which the range
    // check refuses.
    const int n = std::atoi(error.c_str() + 5);
    CHECK(n >= 1 && n <= lines);
    return 0;
  }
  std::string again;
  int line = 0;
  for (const ScriptStep& s : steps) {
    check_values(s);
    CHECK(s.line >= 1 && s.line <= lines && s.line >= line);
    line = s.line;
    again += write_step(s) + "\n";
  }
  std::vector<ScriptStep> reread;
  CHECK(pc::parse_script(again, reread, error));
  CHECK(reread.size() == steps.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    CHECK(same(steps[i], reread[i]));
    // Each step was written on one line of its own, so step i must come back from line i + 1.
    CHECK(reread[i].line == int(i) + 1);
  }
  return 0;
}
