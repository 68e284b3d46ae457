// The tone screen idling in a window, for bench/idle_cpu.sh: the platform (its options
// as the program takes them), the modules' initialisations, the graphics mode, and the
// edit loop of the tone screen over a tone of all zeros, until the right button. Prints
// nothing.
#include <cstdio>
#include <string>

#include "editors/ptkedit.h"
#include "platform/graph.h"
#include "bench/bench_machine.h"
#include "platform/halt.h"
#include "platform/machine.h"
#include "screens/egamouse.h"
#include "screens/ptkgraph.h"
#include "screens/ptkmouse.h"

int main(int argc, char** argv) {
  start_machine_from(argc, argv);
  ptk::EGAMOUSE_INIT();
  ptk::PTKGRAPH_INIT();
  ptk::PTKEDIT_INIT();
  int driver = pc::VGA, mode = pc::EGAHI;
  pc::INITGRAPH(driver, mode, "");
  ptk::PTKGRAPH_DRAW_MAIN(ptk::DRAW_ALL);
  ptk::PTKMOUSE_IT();
  ptk::PTKGRAPH_FREE_MICE();
  pc::halt(0);
}
