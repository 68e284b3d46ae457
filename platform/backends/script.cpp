/*
 * Turns script text into a flat list of steps. parse_script takes one line at a time: tokenize
 * cuts it into tokens, then LineParser picks the step by the first token, checks the arguments and
 * appends to the caller's list. Arguments are checked before anything is appended, so a refused
 * line adds no step. The first bad line ends the parse and empties the list.
 */
#include "platform/backends/script.h"

#include "platform/keyboard.h"
#include "platform/video.h"

#include <cctype>
#include <charconv>
#include <sstream>

namespace pc {

namespace {

// The quoted flag outlives the quotes because 5 and "5" differ: to_int refuses a quoted number,
// and parse a quoted step name.
struct Token {
  std::string text;
  bool quoted = false;
};

// Splits one line into words and quoted texts; stops at a '#' outside quotes.
bool tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    unsigned char c = line[i];
    if (std::isspace(c)) { ++i; continue; }
    if (c == '#') break;
    Token t;
    if (c == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '"') { closed = true; break; }
        // Taking the escaped character here keeps \" from ending the text. A backslash before
        // anything else stays as it is, so "a\b" keeps all three characters.
        if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) d = line[i++];
        t.text += d;
      }
      if (!closed) { error = "a quoted text is not closed"; return false; }
      if (i < line.size() && !std::isspace((unsigned char)line[i]) && line[i] != '#') {
        error = "a blank must follow a quoted text";
        return false;
      }
    } else {
      // The first character is neither blank nor '#', so the word has at least one character and
      // the outer loop moves on. A quote inside a word is an ordinary character.
      while (i < line.size() && !std::isspace((unsigned char)line[i]) && line[i] != '#')
        t.text += line[i++];
    }
    out.push_back(std::move(t));
  }
  return true;
}

// The whole token must be a decimal number from lo to hi: "12x" fails because from_chars stops
// before the end. A leading '+' is skipped by hand, as from_chars does not accept one. `out` is
// set only on success.
bool to_int(const Token& t, long lo, long hi, int& out) {
  if (t.quoted || t.text.empty()) return false;
  long v = 0;
  const char* b = t.text.data();
  const char* e = b + t.text.size();
  if (*b == '+') ++b;
  auto r = std::from_chars(b, e, v);
  if (r.ec != std::errc() || r.ptr != e || v < lo || v > hi) return false;
  out = int(v);
  return true;
}

// Only `a` is folded, so `b` must be given in lower case.
bool ieq(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower((unsigned char)a[i]) != b[i]) return false;
  return i == a.size() && !b[i];
}

// Limits that keep every value far from overflow in the driver and the clock.
constexpr long COORD_LIMIT = 100000, WAIT_LIMIT = 100000000;

// Lives for a single line and holds references to parse_script's variables. The token list must
// not be empty, since parse reads t[0] at once.
struct LineParser {
  const std::vector<Token>& t;
  int line;
  std::vector<ScriptStep>& steps;
  std::string& error;

  bool fail(const std::string& what) {
    error = what;
    return false;
  }
  // Counts arguments without the step name, so need(2) wants three tokens.
  bool need(size_t n, const char* usage) {
    if (t.size() != n + 1) return fail(std::string("expected: ") + usage);
    return true;
  }
  // The reference holds only until the next add, which may move the vector's storage.
  ScriptStep& add(StepKind k) {
    steps.push_back(ScriptStep{});
    steps.back().kind = k;
    steps.back().line = line;
    return steps.back();
  }
  bool two_ints(StepKind k, long lo, long hi, const char* usage) {
    int a, b;
    if (!need(2, usage)) return false;
    if (!to_int(t[1], lo, hi, a) || !to_int(t[2], lo, hi, b))
      return fail(std::string("not a number in range: ") + usage);
    ScriptStep& s = add(k);
    s.a = a;
    s.b = b;
    return true;
  }
  bool button(StepKind k, const char* usage) {
    if (!need(1, usage)) return false;
    static const char* names[] = {"left", "right", "middle"};
    // The index in the list is the button number stored in the step: "right" gives 1.
    for (int i = 0; i < 3; ++i)
      if (ieq(t[1].text, names[i])) {
        add(k).a = i;
        return true;
      }
    return fail("unknown button \"" + t[1].text + "\" (left, right or middle)");
  }
  bool file(StepKind k, const char* usage) {
    if (!need(1, usage)) return false;
    if (t[1].text.empty()) return fail("the file name is empty");
    add(k).text = t[1].text;
    return true;
  }
  bool key() {
    uint16_t w;
    if (!need(1, "key NAME")) return false;
    if (!key_word_from_name(t[1].text, w)) return fail("unknown key \"" + t[1].text + "\"");
    add(StepKind::key).key = w;
    return true;
  }
  bool type() {
    if (!need(1, "type \"TEXT\"")) return false;
    std::vector<uint32_t> cps;
    if (!decode_utf8(t[1].text, cps)) return fail("the text is not valid UTF-8");
    if (cps.empty()) return fail("the text is empty");
    // All words are gathered before the first add, so a bad character late in the text leaves no
    // keys behind. The text "Hi" becomes two key steps with the same line number.
    std::vector<uint16_t> words;
    for (uint32_t cp : cps) {
      uint8_t ch = unicode_to_cp437(cp);
      if (ch == 0 || ch < 0x20) return fail("the text has a character no key types");
      words.push_back(key_word_for_char(ch));
    }
    for (uint16_t w : words) add(StepKind::key).key = w;
    return true;
  }
  bool expect() {
    int row, col;
    if (!need(3, "expect ROW COL \"TEXT\"")) return false;
    if (!to_int(t[1], 1, TEXT_ROWS, row)) return fail("the row must be 1 to 25");
    if (!to_int(t[2], 1, TEXT_COLS, col)) return fail("the column must be 1 to 80");
    std::vector<uint32_t> cps;
    if (!decode_utf8(t[3].text, cps)) return fail("the text is not valid UTF-8");
    if (cps.empty()) return fail("the text is empty");
    // Counts code points, not bytes: at column 78 three characters end at 80 and fit, a fourth
    // would reach 81.
    if (col + int(cps.size()) - 1 > TEXT_COLS) return fail("the text runs past column 80");
    ScriptStep& s = add(StepKind::expect);
    s.a = row;
    s.b = col;
    s.text = t[3].text;
    return true;
  }

  bool parse() {
    const std::string& cmd = t[0].text;
    if (t[0].quoted) return fail("a step must begin with its name");
    if (ieq(cmd, "key")) return key();
    if (ieq(cmd, "type")) return type();
    if (ieq(cmd, "move")) return two_ints(StepKind::move, -COORD_LIMIT, COORD_LIMIT, "move X Y");
    if (ieq(cmd, "mickeys"))
      return two_ints(StepKind::mickeys, -COORD_LIMIT, COORD_LIMIT, "mickeys DX DY");
    if (ieq(cmd, "click")) return two_ints(StepKind::click, -COORD_LIMIT, COORD_LIMIT, "click X Y");
    if (ieq(cmd, "rclick"))
      return two_ints(StepKind::rclick, -COORD_LIMIT, COORD_LIMIT, "rclick X Y");
    if (ieq(cmd, "press")) return button(StepKind::press, "press left|right");
    if (ieq(cmd, "release")) return button(StepKind::release, "release left|right");
    if (ieq(cmd, "wait")) {
      int ms;
      if (!need(1, "wait MS")) return false;
      if (!to_int(t[1], 0, WAIT_LIMIT, ms)) return fail("the time must be 0 to 100000000 ms");
      add(StepKind::wait).a = ms;
      return true;
    }
    if (ieq(cmd, "shot")) return file(StepKind::shot, "shot FILE.png");
    if (ieq(cmd, "screen")) return file(StepKind::screen, "screen FILE.txt");
    if (ieq(cmd, "expect")) return expect();
    if (ieq(cmd, "quit")) {
      if (!need(0, "quit")) return false;
      add(StepKind::quit);
      return true;
    }
    return fail("unknown step \"" + cmd + "\"");
  }
};

}  // namespace

bool decode_utf8(const std::string& s, std::vector<uint32_t>& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    // n is the number of continuation bytes the lead byte announces; -1 marks a byte that cannot
    // start a sequence, such as 0x80.
    int n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    // i + n is the index of the sequence's last byte, so a text cut off in the middle is refused
    // before any read past its end.
    if (n < 0 || i + n >= s.size()) return false;
    uint32_t cp = n == 0 ? c : n == 1 ? c & 0x1F : n == 2 ? c & 0x0F : c & 0x07;
    for (int k = 1; k <= n; ++k) {
      unsigned char d = s[i + k];
      if ((d & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 << 6 | 0x29 = 0xE9.
      cp = cp << 6 | (d & 0x3F);
    }
    static const uint32_t min_of[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms (C0 80 gives 0, below the 0x80 that two bytes need), surrogates and
    // values above 0x10FFFF. On failure `out` still holds the points decoded so far.
    if (cp < min_of[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out.push_back(cp);
    i += n + 1;
  }
  return true;
}

bool parse_script(const std::string& text, std::vector<ScriptStep>& steps, std::string& error) {
  steps.clear();
  std::istringstream in(text);
  std::string line;
  // Blank and comment lines count too, so n matches the line number in an editor.
  for (int n = 1; std::getline(in, line); ++n) {
    // getline removes only the '\n', so a CRLF file leaves a '\r' here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<Token> tokens;
    std::string what;
    bool ok = tokenize(line, tokens, what);
    if (ok && tokens.empty()) continue;
    if (ok) ok = LineParser{tokens, n, steps, what}.parse();
    if (!ok) {
      error = "line " + std::to_string(n) + ": " + what;
      // Drops the steps of the earlier good lines, so a failed parse never yields part of a
      // script.
      steps.clear();
      return false;
    }
  }
  return true;
}

}  // namespace pc
