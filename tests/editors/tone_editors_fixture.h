// In-process fixture for the editors of the tone screen: the editor fixture with the
// registry filled (so that the screen draws its graphs and structures) and the screen's
// list freed after each test, and a reader of a rectangle's pixels, row by row.
#pragma once
#include <vector>

#include "editor_fixture.h"
#include "screens/ptkgraph.h"

namespace edittest {

inline std::vector<uint8_t> pixels(const ptk::T_POINT4& r) {
  std::vector<uint8_t> out;
  for (int y = r.Y1; y <= r.Y2; ++y)
    for (int x = r.X1; x <= r.X2; ++x) out.push_back(screentest::px(x, y));
  return out;
}

class ToneEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ptk::PTKEDIT_INIT();
  }
  void TearDown() override {
    ptk::PTKGRAPH_FREE_MICE();
    EditorTest::TearDown();
  }
};

}  // namespace edittest
