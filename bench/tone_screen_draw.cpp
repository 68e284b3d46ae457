// Drawing the tone screen: the time of a whole draw with the build of its list (as Tones
// > Edit opens it), of a redraw over the list (as after a text dialog) and of one drag
// step in the large envelope editor (the large graph and the point's numbers drawn
// again), each as a ratio to one frame of 60 Hz. Goal: at most 0.1. Runs without a window.
#include <chrono>
#include <cstdio>
#include <vector>

#include "editors/ptkedit.h"
#include "editors/ptkedit_sections.h"
#include "platform/graph.h"
#include "screens/ptkgraph.h"
#include "store/records.h"

namespace {
template <class F>
double ms_per_call(F f, int n) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) f();
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(t1 - t0).count() / n;
}
}  // namespace

int main() {
  int driver = pc::VGA, mode = pc::EGAHI;
  pc::INITGRAPH(driver, mode, "");
  ptk::PTKEDIT_INIT();
  constexpr double FRAME_MS = 1000.0 / 60;
  constexpr int N = 500;
  const double build = ms_per_call([] {
    ptk::PTKGRAPH_DRAW_MAIN(ptk::DRAW_ALL);
    ptk::PTKGRAPH_FREE_MICE();
  }, N);
  ptk::PTKGRAPH_DRAW_MAIN(ptk::DRAW_ALL);
  const double redraw = ms_per_call([] { ptk::PTKGRAPH_DRAW_MAIN(ptk::DRAW_AGAIN); }, N);
  // A drag of the TVA sustain point of partial 1 back and forth, over a box open on the
  // screen: every step clears and draws the whole large graph.
  std::vector<uint8_t> save;
  unsigned size = 0;
  ptk::PTKEDIT_BOX(save, ptk::B1, size);
  uint8_t* block = &ptk::TONE.PARTIAL_X[0].TVA_ENV_TIME_1;
  for (int i = 0; i < 9; ++i) block[i] = uint8_t(50 + 5 * i % 50);
  ptk::T_MOUSE_2 field{{1, 287, 158, 317}, nullptr, block, nullptr};
  const ptk::T_MOUSE_EDIT me{block + 2, block + 8, 336, 400};
  int step = 0;
  const double drag = ms_per_call([&] {
    const int d = ++step % 20 < 10 ? 1 : -1;
    ptk::envelope_drag_step(me, &field, false, d, d);
  }, N);
  ptk::PTKEDIT_BOX_CLOSE(save, ptk::B1);
  ptk::PTKGRAPH_FREE_MICE();
  std::printf("tone screen, draw and build: %.3f ms = %.3f frames of 60 Hz (goal: at most 0.1)\n",
              build, build / FRAME_MS);
  std::printf("tone screen, redraw after a dialog: %.3f ms = %.3f frames of 60 Hz (goal: at most 0.1)\n",
              redraw, redraw / FRAME_MS);
  std::printf("envelope editor, one drag step: %.4f ms = %.4f frames of 60 Hz (goal: at most 0.1)\n",
              drag, drag / FRAME_MS);
}
