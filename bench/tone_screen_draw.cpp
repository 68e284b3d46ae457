// Drawing the tone screen: the time of a whole draw with the build of its list (as Tones
// > Edit opens it) and of a redraw over the list (as after a text dialog), each as a
// ratio to one frame of 60 Hz. Goal: at most 0.1. Runs without a window.
#include <chrono>
#include <cstdio>

#include "platform/graph.h"
#include "screens/ptkgraph.h"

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
  constexpr double FRAME_MS = 1000.0 / 60;
  constexpr int N = 500;
  const double build = ms_per_call([] {
    ptk::PTKGRAPH_DRAW_MAIN(ptk::DRAW_ALL);
    ptk::PTKGRAPH_FREE_MICE();
  }, N);
  ptk::PTKGRAPH_DRAW_MAIN(ptk::DRAW_ALL);
  const double redraw = ms_per_call([] { ptk::PTKGRAPH_DRAW_MAIN(ptk::DRAW_AGAIN); }, N);
  ptk::PTKGRAPH_FREE_MICE();
  std::printf("tone screen, draw and build: %.3f ms = %.3f frames of 60 Hz (goal: at most 0.1)\n",
              build, build / FRAME_MS);
  std::printf("tone screen, redraw after a dialog: %.3f ms = %.3f frames of 60 Hz (goal: at most 0.1)\n",
              redraw, redraw / FRAME_MS);
}
