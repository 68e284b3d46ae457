// What the whole runs of the Edit commands share: library files made of records, the
// records read back, the trace's sent messages, and the script pieces that open an edit
// screen, rename the sound, end the screen and answer the save question.
#pragma once
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "support/support.h"

namespace editruns {

// A record of zeros with this name.
template <class Rec>
Rec named(const char* name) {
  Rec r;
  std::memset(&r, 0, sizeof r);
  std::memcpy(r.NAME, name, 10);
  return r;
}

// N bytes as the trace writes them: two hex digits each, one blank between.
inline std::string hex(const uint8_t* p, size_t n) {
  std::string s;
  char buf[4];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, "%02X", p[i]);
    s += (i ? " " : "") + std::string(buf);
  }
  return s;
}

template <class Rec>
std::string bytes_of(const std::vector<Rec>& recs) {
  return std::string(reinterpret_cast<const char*>(recs.data()), recs.size() * sizeof(Rec));
}

template <class Rec>
std::vector<Rec> records_of(const std::string& path) {
  const std::string bytes = testsupport::read_file(path);
  std::vector<Rec> out(bytes.size() / sizeof(Rec));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(Rec));
  return out;
}

// A fresh directory with these library files.
inline std::string library(const std::string& tag, const std::string& timbres,
                           const std::string& tones) {
  std::string dir = testsupport::make_temp_dir(tag);
  testsupport::write_file(dir + "/PATCHKIT.TIM", timbres);
  testsupport::write_file(dir + "/PATCHKIT.TON", tones);
  return dir;
}

// The messages sent to the D10 in the run's --midi-trace trace.txt.
inline std::vector<std::string> sent_of(const std::string& dir) {
  std::vector<std::string> sent;
  std::istringstream in(testsupport::read_file(dir + "/trace.txt"));
  for (std::string line; std::getline(in, line);)
    if (line.rfind("> ", 0) == 0) sent.push_back(line.substr(2));
  return sent;
}

// Edit in the menu of `menu` ("t" Tones, "i" Timbres) on the n-th name of the pick
// list (sorted, counted from 0). The screen drops the clicks made before it was up: the
// steps after the pick pass there.
inline std::string edit(const char* menu, int n) {
  std::string s = std::string("key ") + menu + "\nkey e\n";
  for (int i = 0; i < n; ++i) s += "key Right\n";
  return s + "key Enter\nwait 10\nmove 300 200\nwait 10\n";
}
// The right button ends the screen; the answer to the save question; out of the menus.
// `then`: the answers to what the save brings up (the duplicate question).
inline std::string end_screen(const char* answer, const std::string& then = "") {
  return std::string("move 300 200\npress right\nwait 10\nrelease right\nwait 10\nkey ") + answer +
         "\nwait 10\n" + then + "key Esc\nkey Esc\n";
}
// A click that ends a drag or a picker where the pointer is.
inline const std::string CLICK_HERE = "press left\nrelease left\nwait 10\n";
// The name prompt: click the title, answer, and let the screen come back.
inline std::string rename(const std::string& answer_keys) {
  return "click 300 8\nwait 10\n" + answer_keys + "wait 10\nwait 10\n";
}
// The old name rubbed out in the prompt, then `name` typed.
inline std::string typed(const std::string& name) {
  std::string s;
  for (int i = 0; i < 10; ++i) s += "key Backspace\n";
  return s + "type \"" + name + "\"\n";
}

// Line 10 of the help window that F1 shows with the pointer at `where` (a script step)
// on the edit screen of the first sound in `menu`, where the topic's title is.
inline std::string help_title_at(const std::string& dir, const char* menu,
                                 const std::string& where) {
  const testsupport::RunResult r = testsupport::run_patchkit(
      dir, edit(menu, 0) + where + "wait 10\nkey F1\nwait 10\nscreen help.txt\n" +
               "key Esc\nwait 10\n" + end_screen("n"));
  if (r.exit_code != 0) return "exit " + std::to_string(r.exit_code) + ": " + r.err;
  return testsupport::screen_line(testsupport::read_file(dir + "/help.txt"), 10);
}

}  // namespace editruns
