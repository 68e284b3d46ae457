// The envelope graphs and the large envelope editor, in-process: the polylines, the
// small graphs pixel for pixel, the editor's box, graph and number strip, and a drag in
// every column of both editors storing exactly the bytes of its point.
#include <cstring>
#include <vector>

#include "tone_editors_fixture.h"
#include "editors/ptkedit_sections.h"
#include "platform/graph.h"
#include "screens/ptkgraph.h"

using namespace ptk;
using edittest::pixels;
using screentest::px;
using screentest::shows;

namespace {
using Vertices = std::vector<std::pair<int, int>>;

// The picture a small graph must show in r: a cleared field, the pitch graphs' zero
// line, and the line through the given points in field coordinates.
std::vector<uint8_t> expected_graph(const T_POINT4& r, bool pitch, const Vertices& v) {
  pc::SETGRAPHMODE(pc::GETGRAPHMODE());
  pc::SETVIEWPORT(r.X1, r.Y1, r.X2, r.Y2, true);
  if (pitch) {
    pc::SETCOLOR(SETTINGS.COLOR_MG_AXIS);
    pc::LINE(0, (r.Y2 - r.Y1) / 2, r.X2 - r.X1, (r.Y2 - r.Y1) / 2);
  }
  pc::SETCOLOR(SETTINGS.COLOR_MG_GRAPH);
  pc::MOVETO(v[0].first, v[0].second);
  for (size_t i = 1; i < v.size(); ++i) pc::LINETO(v[i].first, v[i].second);
  pc::SETVIEWPORT(0, 0, pc::GETMAXX(), pc::GETMAXY(), true);
  return pixels(r);
}

T_POINT4 field_of(size_t box) {
  const T_POINT4& b = MG_WINDOWS[box];
  return {int16_t(b.X1 + 1), int16_t(b.Y1 + 1), int16_t(b.X2 - 1), int16_t(b.Y2 - 1)};
}

void fill_envelopes(const uint8_t (&pitch)[9], const uint8_t (&tv)[9]) {
  for (T_PARTIAL_RECORD& p : TONE.PARTIAL_X) {
    std::memcpy(&p.P_ENV_TIME_1, pitch, 9);
    std::memcpy(&p.TVF_ENV_TIME_1, tv, 9);
    std::memcpy(&p.TVA_ENV_TIME_1, tv, 9);
  }
}

class Envelopes : public edittest::ToneEditorTest {
 protected:
  // Each graph box of the screen as drawn against the picture of its vertices: the
  // first column is 157 pixels wide, the others 158.
  struct Graphs { Vertices pitch157, pitch158, tv157, tv158; };
  void expect_small_graphs(const Graphs& g) {
    PTKGRAPH_DRAW_MAIN(DRAW_ALL);
    std::vector<std::vector<uint8_t>> shown;
    for (size_t box = 0; box < 12; ++box) shown.push_back(pixels(field_of(box)));
    for (size_t box = 0; box < 12; ++box) {
      const bool is_pitch = box >= 8;
      const bool narrow = box % 4 == 0;
      const Vertices& v = is_pitch ? (narrow ? g.pitch157 : g.pitch158) : (narrow ? g.tv157 : g.tv158);
      const std::vector<uint8_t> want = expected_graph(field_of(box), is_pitch, v);
      const int w = field_of(box).X2 - field_of(box).X1 + 1;
      std::string diff;
      for (size_t i = 0; i < want.size() && diff.size() < 200; ++i)
        if (want[i] != shown[box][i])
          diff += "(" + std::to_string(int(i) % w) + "," + std::to_string(int(i) / w) + ": " +
                  std::to_string(shown[box][i]) + " not " + std::to_string(want[i]) + ") ";
      EXPECT_EQ(diff, "") << "box " << box;
    }
  }
  // A release on column c of the strip; then, for a column with a point, the pointer
  // moved by (dx, dy) from the centre where the drag puts it, and a click that ends it.
  void column_drag(int c, int dx = 0, int dy = 0, bool editable = true) {
    click(128 + 64 * c + 8, 192);
    if (!editable) return;
    move(320 + dx, 175 + dy);
    click_here();
    b->steps.push_back([] {});
  }
  void press_right() {
    b->steps.push_back([] { pc::mouse_hw_button(1, true); });
  }
};
}  // namespace

TEST(EnvelopePolylines, PointsFromTheBlock) {
  T_POINT_GRAPH p;
  PTKEDIT_GRAPH_PITCH_X(p, {0, 0, 0, 0, 50, 50, 50, 0, 50});   // flat on the axis
  EXPECT_EQ(p, (T_POINT_GRAPH{{{0, 50}, {0, 50}, {0, 50}, {0, 50}, {20, 50}, {20, 50}}}));
  PTKEDIT_GRAPH_PITCH_X(p, {10, 20, 30, 40, 0, 100, 50, 9, 75});
  EXPECT_EQ(p, (T_POINT_GRAPH{{{0, 100}, {10, 0}, {30, 50}, {60, 50}, {80, 50}, {120, 25}}}));
  PTKEDIT_GRAPH_TV_X(p, {100, 100, 100, 9, 100, 100, 100, 9, 100});   // to x 420
  EXPECT_EQ(p, (T_POINT_GRAPH{{{0, 100}, {100, 0}, {200, 0}, {300, 0}, {320, 0}, {420, 100}}}));
  PTKEDIT_GRAPH_TV_X(p, {1, 2, 3, 9, 4, 10, 20, 9, 30});
  EXPECT_EQ(p, (T_POINT_GRAPH{{{0, 100}, {1, 90}, {3, 80}, {6, 70}, {26, 70}, {30, 100}}}));
}

TEST_F(Envelopes, TheSmallGraphsOfTheAllZeroTone) {
  // Everything at time 0 and level 0; the pitch graph sustains at 50 (its axis) for 20
  // steps, 7.48 or 7.52 pixels, and runs on along the bottom to the right edge.
  Graphs g;
  g.pitch157 = {{0, 30}, {0, 30}, {0, 30}, {0, 15}, {7, 15}, {7, 30}, {157, 30}};
  g.pitch158 = {{0, 30}, {0, 30}, {0, 30}, {0, 15}, {8, 15}, {8, 30}, {158, 30}};
  g.tv157 = {{0, 30}, {0, 30}, {0, 30}, {0, 30}, {7, 30}, {7, 30}};
  g.tv158 = {{0, 30}, {0, 30}, {0, 30}, {0, 30}, {8, 30}, {8, 30}};
  expect_small_graphs(g);
}

TEST_F(Envelopes, TheSmallGraphsReachBothEndsOfEveryRange) {
  fill_envelopes({100, 100, 100, 100, 0, 100, 0, 0, 100}, {100, 100, 100, 0, 100, 100, 0, 0, 100});
  // x: 100, 200, 300, 320 and 420 steps scaled by 157/420 or 158/420, halves away from 0.
  Graphs g;
  g.pitch157 = {{0, 30}, {37, 0}, {75, 30}, {112, 15}, {120, 15}, {157, 0}, {157, 0}};
  g.pitch158 = {{0, 30}, {38, 0}, {75, 30}, {113, 15}, {120, 15}, {158, 0}, {158, 0}};
  g.tv157 = {{0, 30}, {37, 0}, {75, 30}, {112, 0}, {120, 0}, {157, 30}};
  g.tv158 = {{0, 30}, {38, 0}, {75, 30}, {113, 0}, {120, 0}, {158, 30}};
  expect_small_graphs(g);
}

TEST_F(Envelopes, TheLargeEditorShowsItsBoxGraphAndStrip) {
  struct Case {
    bool pitch;
    uint8_t block[9];
    std::vector<std::string> times, levels;
    Vertices corners;   // points of the large graph, 1:1 in B2
  };
  const Case cases[] = {
      {true, {10, 20, 30, 40, 0, 100, 50, 9, 75},
       {"  0", " 10", " 20", " 30", " 20", " 40"}, {"-50", " 50", "  0", "  0", "  0", " 25"},
       {{0, 100}, {10, 0}, {30, 50}, {80, 50}, {120, 25}, {420, 25}}},
      {false, {100, 100, 100, 9, 100, 100, 100, 9, 100},
       {"  0", "100", "100", "100", " 20", "100"}, {"  0", "100", "100", "100", "100", "  0"},
       {{0, 100}, {100, 0}, {320, 0}, {420, 100}}},
  };
  for (const Case& c : cases) {
    std::memcpy(&TONE.PARTIAL_X[1].TVA_ENV_TIME_1, c.block, 9);
    std::memcpy(&TONE.PARTIAL_X[1].P_ENV_TIME_1, c.block, 9);
    PTKGRAPH_DRAW_MAIN(DRAW_ALL);
    const std::vector<uint8_t> before = pixels({0, 0, 639, 349});
    T_MOUSE_2 field{field_of(c.pitch ? 9 : 1), nullptr,
                    c.pitch ? &TONE.PARTIAL_X[1].P_ENV_TIME_1 : &TONE.PARTIAL_X[1].TVA_ENV_TIME_1,
                    nullptr};
    std::vector<std::string> times, levels;
    std::vector<uint8_t> corner_colours;
    uint8_t border = 0, axis = 0;
    b->steps.push_back([&] {   // a look at the open editor, then the right button
      for (size_t i = 0; i < 6; ++i) {
        times.push_back(shows(144 + 64 * int(i), 184, c.times[i], SETTINGS.COLOR_MG_DATA));
        levels.push_back(shows(144 + 64 * int(i), 194, c.levels[i], SETTINGS.COLOR_MG_DATA));
      }
      for (auto [x, y] : c.corners) corner_colours.push_back(px(B2.X1 + x, B2.Y1 + y));
      border = px(B1.X2, B1.Y1);
      axis = px(B2.X1 + 300, B2.Y1 + 50);
    });
    press_right();
    (c.pitch ? PTKEDIT_PITCH : PTKEDIT_TV)(&field);
    EXPECT_EQ(times, std::vector<std::string>(6)) << "times";
    EXPECT_EQ(levels, std::vector<std::string>(6)) << "levels";
    EXPECT_EQ(corner_colours, std::vector<uint8_t>(c.corners.size(), SETTINGS.COLOR_MG_GRAPH));
    EXPECT_EQ(border, SETTINGS.COLOR_MG_LINE);
    EXPECT_EQ(axis, c.pitch ? SETTINGS.COLOR_MG_AXIS : 0);
    // Closed: the box and the strip are put back, and the screen is as it was.
    EXPECT_EQ(pixels({0, 0, 639, 349}), before);
    pc::mouse_hw_button(1, false);
    PTKGRAPH_FREE_MICE();
  }
}

TEST_F(Envelopes, ADragInEachColumnStoresOnlyItsPointsBytes) {
  struct Drag { int column, dx, dy; bool editable; };
  struct Case {
    bool pitch;
    uint8_t start[9];
    std::vector<Drag> drags;
    uint8_t stored[9];
  };
  // Moving up (dy < 0) raises a level; times and levels stop at 0 and 100. The unused
  // bytes (77) never change.
  const Case cases[] = {
      {true, {10, 20, 30, 40, 50, 50, 50, 77, 50},
       {{0, 5, -60, true}, {1, -20, 10, true}, {2, 7, -3, true}, {3, 100, -9, true},
        {4, 0, 0, false}, {5, -1, 60, true}, {6, 0, 0, false}},
       {0, 27, 100, 39, 100, 40, 53, 77, 0}},
      {false, {10, 20, 30, 77, 40, 50, 50, 77, 50},
       {{0, 0, 0, false}, {1, 5, -5, true}, {2, -30, -60, true}, {3, 3, 20, true},
        {4, 50, -4, true}, {5, 70, -8, true}, {6, 0, 0, false}},
       {15, 0, 33, 77, 100, 55, 100, 77, 34}},
  };
  for (const Case& c : cases) {
    T_TONE_RECORD& t = TONE;
    for (size_t i = 0; i < sizeof t; ++i) reinterpret_cast<uint8_t*>(&t)[i] = uint8_t(i * 7 % 101);
    uint8_t* block = c.pitch ? &t.PARTIAL_X[2].P_ENV_TIME_1 : &t.PARTIAL_X[2].TVF_ENV_TIME_1;
    std::memcpy(block, c.start, 9);
    T_TONE_RECORD expected = t;
    std::memcpy(c.pitch ? &expected.PARTIAL_X[2].P_ENV_TIME_1 : &expected.PARTIAL_X[2].TVF_ENV_TIME_1,
                c.stored, 9);
    for (const Drag& d : c.drags) column_drag(d.column, d.dx, d.dy, d.editable);
    press_right();
    T_MOUSE_2 field{field_of(c.pitch ? 10 : 6), nullptr, block, nullptr};
    (c.pitch ? PTKEDIT_PITCH : PTKEDIT_TV)(&field);
    pc::mouse_hw_button(1, false);
    EXPECT_EQ(std::memcmp(&expected, &t, sizeof t), 0) << (c.pitch ? "pitch" : "TV");
    for (int i = 0; i < 9; ++i) EXPECT_EQ(block[i], c.stored[i]) << "byte " << i;
    EXPECT_EQ(pc::mouse_state().mickeys_x, 8);   // the fast ratio after the drags
  }
}

TEST_F(Envelopes, TheSustainLevelShowsUnderBothItsColumns) {
  uint8_t* block = &TONE.PARTIAL_X[0].TVA_ENV_TIME_1;
  const uint8_t start[9] = {10, 20, 30, 0, 40, 50, 50, 0, 50};
  std::memcpy(block, start, 9);
  std::string under_p3, under_p4;
  column_drag(4, 0, -12);
  b->steps.push_back([&] {
    under_p3 = shows(336, 194, " 62", SETTINGS.COLOR_MG_DATA);
    under_p4 = shows(400, 194, " 62", SETTINGS.COLOR_MG_DATA);
  });
  press_right();
  T_MOUSE_2 field{field_of(0), nullptr, block, nullptr};
  PTKEDIT_TV(&field);
  pc::mouse_hw_button(1, false);
  EXPECT_EQ(block[8], 62);
  EXPECT_EQ(block[2], 30);   // the time of P3 stays
  EXPECT_EQ(under_p3, "");
  EXPECT_EQ(under_p4, "");
}
