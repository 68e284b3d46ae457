// Scripts for headless runs: a text file of steps, one a line; '#' outside quotes starts
// a comment, blank lines are skipped. Words are separated by blanks; a text in double
// quotes may hold blanks, '#', \" and \\.
//   key NAME              a key word (see pc::key_word_from_name); NAME may be quoted
//   type "TEXT"           each character as a key, one step per character
//   move X Y              pointer to (X, Y), driver coordinates counted from 1
//   mickeys DX DY         relative motion, through the driver's speed and range
//   press B / release B   B = left, right or middle
//   click X Y / rclick X Y   move, then press and release the left / right button
//   wait MS               MS milliseconds pass on the program's clock
//   shot FILE             the screen as shown, as a palette PNG
//   screen FILE           the text page as UTF-8 text, 25 lines
//   expect ROW COL "TEXT" the text page shows TEXT at ROW, COL (1-based)
//   quit                  as closing the window
// The whole script is parsed before the program runs, so that a bad line is reported
// at once, with its line number.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

enum class StepKind { key, move, mickeys, press, release, click, rclick, wait, shot, screen,
                      expect, quit };

struct ScriptStep {
  StepKind kind = StepKind::quit;
  int line = 0;          // line of the script, from 1
  uint16_t key = 0;      // key: the key word
  int a = 0, b = 0;      // move/click/rclick X Y; mickeys DX DY; wait MS in a;
                         // press/release button in a (0 left, 1 right, 2 middle);
                         // expect ROW in a, COL in b
  std::string text;      // shot/screen: the file name; expect: the text in UTF-8
};

// Parses a whole script. On a bad line returns false and sets `error` to
// "line N: what is wrong".
bool parse_script(const std::string& text, std::vector<ScriptStep>& steps, std::string& error);

// Decodes UTF-8 into code points; false for a malformed sequence.
bool decode_utf8(const std::string& s, std::vector<uint32_t>& out);

}  // namespace pc
