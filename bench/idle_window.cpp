// A stand-in for the main menu, for bench/idle_cpu.sh while the program cannot reach its
// menu yet: the window (or any platform options given) with a text screen and a menu bar,
// and the wait loop of a menu (mouse position, then keyboard) until Esc. Prints nothing.
#include "bench/bench_machine.h"
#include "platform/halt.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/video.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  start_machine_from(argc, argv);
  pc::Video& v = pc::video();
  v.set_text_mode();
  v.cursor_hidden = true;
  const std::string bar = "  Tones  Timbres  Misc  Options  Exit";
  for (int col = 1; col <= pc::TEXT_COLS; ++col) {
    pc::video().put(1, col, col <= int(bar.size()) ? uint8_t(bar[col - 1]) : ' ', 0x70);
    for (int row = 2; row <= pc::TEXT_ROWS; ++row) v.put(row, col, 0xB1, 0x17);
  }
  pc::MouseRegs r;
  pc::int33(r);       // reset
  r.ax = 1;
  pc::int33(r);       // show
  for (;;) {
    r.ax = 3;
    pc::int33(r);
    if (pc::key_pressed() && pc::read_key_word() == pc::keys::ESC) pc::halt(0);
  }
}
