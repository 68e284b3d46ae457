// Undo and redo of a change of structure on the tone screen: the whole record put back
// and the screen drawn afresh, its list of areas freed and built again with the wave
// section wired for the other structure, as a ratio to one frame of 60 Hz (goal: at most
// 0.1); beside it, an undo that keeps the structure (a redraw over the list). Runs
// without a window.
#include <cstdio>

#include "frame_timing.h"
#include "editors/ptkedit.h"
#include "editors/ptkedit_sections.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "screens/history.h"
#include "screens/ptkgraph.h"
#include "store/records.h"

namespace {
// One edit as the edit loop records it.
template <class F>
void edit(F change) {
  ptk::HISTORY_BEFORE_EDIT();
  change();
  ptk::HISTORY_AFTER_EDIT();
}

// Undo and redo by turns: each call is one whole step.
double undo_redo_ms(int n) {
  int step = 0;
  return ms_per_call([&] {
    ptk::HISTORY_KEY(++step % 2 ? pc::keys::CTRL_Z : pc::keys::CTRL_Y);
  }, n);
}
}  // namespace

int main() {
  int driver = pc::VGA, mode = pc::EGAHI;
  pc::INITGRAPH(driver, mode, "");
  ptk::PTKEDIT_INIT();
  constexpr int N = 500;
  ptk::PTKGRAPH_DRAW_MAIN(ptk::DRAW_ALL);
  ptk::HISTORY_OPEN();
  // Structure 4 for the first pair and 8 for the second, as the structure editor stores
  // them: partials 2, 3 and 4 change their kind of wave.
  edit([] {
    ptk::TONE.S_PARTIAL_1 = 4;
    ptk::TONE.S_PARTIAL_2 = 8;
    ptk::PTKEDIT_PICK_WAVES();
    ptk::PTKEDIT_WAVE_CHAIN();
  });
  const double structure = undo_redo_ms(N);
  ptk::HISTORY_CLOSE();
  ptk::HISTORY_OPEN();
  edit([] { ptk::TONE.PARTIAL_X[0].TVA_LEVEL = 50; });
  const double value = undo_redo_ms(N);
  ptk::HISTORY_CLOSE();
  ptk::PTKGRAPH_FREE_MICE();
  std::printf("tone screen, undo of a structure change: %.3f ms = %.3f frames of 60 Hz (goal: at most 0.1)\n",
              structure, structure / FRAME_MS);
  std::printf("tone screen, undo of a value: %.3f ms = %.3f frames of 60 Hz (goal: at most 0.1)\n",
              value, value / FRAME_MS);
}
