// The envelope polylines and their drawing: the small graphs of the tone screen and the
// large editor's graph share PTKEDIT_GRAPH, which scales 420 time steps and 100 levels
// into its rectangle. The sustain phase is a fixed stretch of 20 steps after P3.
#include <cmath>
#include <cstring>

#include "editors/ptkedit_sections.h"
#include "platform/graph.h"
#include "store/settings.h"

namespace ptk {

namespace {
constexpr int SUSTAIN_STEPS = 20;

int16_t scaled(int v, double r) { return int16_t(std::lround(v * r)); }
}  // namespace

void PTKEDIT_GRAPH_PITCH_X(T_POINT_GRAPH& P, const T_STUFF& S) {
  const int16_t t1 = S[0], t2 = int16_t(t1 + S[1]), t3 = int16_t(t2 + S[2]);
  P[0] = {0, int16_t(100 - S[4])};
  P[1] = {t1, int16_t(100 - S[5])};
  P[2] = {t2, int16_t(100 - S[6])};
  P[3] = {t3, 50};
  P[4] = {int16_t(t3 + SUSTAIN_STEPS), 50};
  P[5] = {int16_t(P[4][0] + S[3]), int16_t(100 - S[8])};
}

void PTKEDIT_GRAPH_TV_X(T_POINT_GRAPH& P, const T_STUFF& S) {
  const int16_t t1 = S[0], t2 = int16_t(t1 + S[1]), t3 = int16_t(t2 + S[2]);
  P[0] = {0, 100};
  P[1] = {t1, int16_t(100 - S[5])};
  P[2] = {t2, int16_t(100 - S[6])};
  P[3] = {t3, int16_t(100 - S[8])};
  P[4] = {int16_t(t3 + SUSTAIN_STEPS), int16_t(100 - S[8])};
  P[5] = {int16_t(P[4][0] + S[4]), 100};
}

T_POINT_GRAPH envelope_polyline(const uint8_t* DATA, bool PITCH) {
  T_STUFF s;
  std::memcpy(s.data(), DATA, s.size());
  T_POINT_GRAPH p;
  (PITCH ? PTKEDIT_GRAPH_PITCH_X : PTKEDIT_GRAPH_TV_X)(p, s);
  return p;
}

void PTKEDIT_GRAPH(T_POINT4 W, T_POINT_GRAPH P, bool PITCH) {
  pc::SETVIEWPORT(W.X1, W.Y1, W.X2, W.Y2, true);
  pc::CLEARVIEWPORT();
  const int xl = W.X2 - W.X1, yl = W.Y2 - W.Y1;
  if (PITCH) {
    pc::SETCOLOR(SETTINGS.COLOR_MG_AXIS);
    pc::LINE(0, yl / 2, xl, yl / 2);
  }
  pc::SETCOLOR(SETTINGS.COLOR_MG_GRAPH);
  const double xr = xl / 420.0, yr = yl / 100.0;
  pc::MOVETO(scaled(P[0][0], xr), scaled(P[0][1], yr));
  for (size_t i = 1; i < P.size(); ++i) pc::LINETO(scaled(P[i][0], xr), scaled(P[i][1], yr));
  if (PITCH) pc::LINETO(xl, scaled(P[5][1], yr));
}

void PTKEDIT_GRAPH_PITCH(P_MOUSE_2 MOUSE) {
  PTKEDIT_GRAPH(MOUSE->POINT, envelope_polyline(MOUSE->DATA, true), true);
}

void PTKEDIT_GRAPH_TV(P_MOUSE_2 MOUSE) {
  PTKEDIT_GRAPH(MOUSE->POINT, envelope_polyline(MOUSE->DATA, false), false);
}

}  // namespace ptk
