// The tone's parameter description against the screen and its editors: every field of
// the tone screen that edits a tone byte is described (and nothing else is), and each
// parameter's range is what its editor, driven by the mouse, gives at both ends.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "../editors/tone_editors_fixture.h"
#include "editors/ptkedit_sections.h"
#include "screens/tone_params.h"
#include "store/records.h"

using namespace ptk;

namespace {
class Description : public edittest::ToneEditorTest {
 protected:
  struct Ends {
    uint16_t lo, hi;
    uint8_t bits;   // the bits a switch changes (0xFF for a whole byte)
  };

  // A drag editor from the middle of its range to either end.
  Ends dragged(EDIT_RTN rtn) {
    uint16_t got[2];
    for (int i = 0; i < 2; ++i) {
      uint8_t byte = 5;
      T_MOUSE_2 field{{0, 20, 53, 29}, nullptr, &byte, rtn};
      SETPIXELTOMICKEY(3, 3);
      drag_to(i == 0 ? 1 : 640);
      rtn(&field);
      got[i] = byte;
    }
    return {got[0], got[1], 0xFF};
  }
  // A switch: the bits it changes from 0, as value 1; back to 0 again.
  Ends switched(EDIT_RTN rtn) {
    uint8_t byte = 0;
    T_MOUSE_2 field{{320, 160, 399, 169}, nullptr, &byte, rtn};
    rtn(&field);
    const uint8_t bits = byte;
    rtn(&field);
    EXPECT_EQ(byte, 0);
    return {0, uint16_t(bits ? 1 : 0), bits};
  }
  // Clicks at each point in turn, each answering one run of the editor.
  std::vector<uint16_t> clicked(EDIT_RTN rtn, const std::vector<std::vector<std::pair<int, int>>>& runs,
                                T_POINT4 at = {214, 40, 267, 49}) {
    std::vector<uint16_t> got;
    for (const auto& clicks : runs) {
      uint8_t bytes[2] = {0, 0};
      T_MOUSE_2 field{at, nullptr, bytes, rtn};
      for (auto [x, y] : clicks) click(x, y);
      rtn(&field);
      got.push_back(bytes[0]);
    }
    return got;
  }
  // A key follow box: every slot up to the last entry stores its value, the next slot
  // (on the grid) is refused.
  Ends key_follow(EDIT_RTN rtn, uint16_t hi) {
    auto slot = [](int v) { return std::pair<int, int>{119 + 48 * (v % 9) + 5, v >= 9 ? 85 : 75}; };
    std::vector<std::vector<std::pair<int, int>>> runs;
    for (int v = 0; v <= hi; ++v) runs.push_back({slot(v)});
    runs.push_back({slot(hi + 1), slot(0)});
    const std::vector<uint16_t> got = clicked(rtn, runs);
    for (int v = 0; v <= hi; ++v) EXPECT_EQ(got[size_t(v)], v);
    EXPECT_EQ(got.back(), 0) << "the slot after the last entry takes nothing";
    return {0, *std::max_element(got.begin(), got.end()), 0xFF};
  }
  Ends envelope(bool pitch) {
    uint8_t block[9] = {50, 50, 50, 50, 50, 50, 50, 50, 50};
    T_MOUSE_2 field{{1, 223, 158, 253}, nullptr, block, nullptr};
    const T_MOUSE_EDIT me{&block[0], &block[4], 144, 0};
    envelope_drag_step(me, &field, pitch, -1000, -1000);
    const uint16_t lo = block[0];
    EXPECT_EQ(block[4], lo);
    envelope_drag_step(me, &field, pitch, 2000, 2000);
    EXPECT_EQ(block[4], block[0]);
    return {lo, block[0], 0xFF};
  }
  Ends pcm() {
    uint16_t got[2];
    for (int i = 0; i < 2; ++i) {
      uint8_t bytes[2] = {uint8_t(i == 0 ? 0 : 2), 64};   // waves 64 and 192
      T_MOUSE_2 field{{0, 130, 319, 139}, nullptr, bytes, PTKEDIT_PCM};
      move(i == 0 ? 1 : 640, 175);   // one re-centred poll moves past either end
      click_here();
      PTKEDIT_PCM(&field);
      got[i] = uint16_t(bytes[0] / 2 * 128 + bytes[1]);
    }
    return {got[0], got[1], 0xFF};
  }

  Ends ends_of(EDIT_RTN rtn) {
    if (rtn == PTKEDIT_OFF_ON || rtn == PTKEDIT_WAVEFORM || rtn == PTKEDIT_SUSTAIN ||
        rtn == PTKEDIT_MUTE_0 || rtn == PTKEDIT_MUTE_1 || rtn == PTKEDIT_MUTE_2 ||
        rtn == PTKEDIT_MUTE_3)
      return switched(rtn);
    if (rtn == PTKEDIT_KEY_FOLLOW) return key_follow(rtn, 16);
    if (rtn == PTKEDIT_KEY_FOLLOW_14) return key_follow(rtn, 14);
    if (rtn == PTKEDIT_PITCH || rtn == PTKEDIT_TV) return envelope(rtn == PTKEDIT_PITCH);
    if (rtn == PTKEDIT_PCM) return pcm();
    if (rtn == PTKEDIT_C1_C9) {
      const auto got = clicked(rtn, {{{1, 340}}, {{640, 340}}}, {0, 20, 53, 29});
      return {got[0], got[1], 0xFF};
    }
    if (rtn == PTKEDIT_BIAS) {
      const auto got = clicked(rtn, {{{300, 75}, {1, 340}}, {{330, 75}, {640, 325}}});
      return {got[0], got[1], 0xFF};
    }
    if (rtn == PTKEDIT_STRUCTURE) {
      // Slot 12 is the last structure; the empty slot after it takes nothing.
      const auto got = clicked(rtn, {{{49, 49}}, {{499, 89}}, {{589, 89}, {49, 49}}}, {0, 160, 159, 189});
      EXPECT_EQ(got[2], 0);
      return {got[0], got[1], 0xFF};
    }
    return dragged(rtn);
  }
};
}  // namespace

TEST_F(Description, EveryParametersRangeIsWhatItsEditorGives) {
  std::map<EDIT_RTN, Ends> seen;
  for (const TONE_PARAM& p : TONE_PARAMS()) {
    const EDIT_RTN rtn = *p.EDITOR;
    ASSERT_NE(rtn, nullptr) << "offset " << p.OFFSET;
    if (!seen.count(rtn)) seen[rtn] = ends_of(rtn);
    const Ends& e = seen[rtn];
    EXPECT_EQ(e.lo, p.RANGE.LO) << "offset " << p.OFFSET;
    EXPECT_EQ(e.hi, p.RANGE.HI) << "offset " << p.OFFSET;
    if (p.MASK != 0xFF) EXPECT_EQ(e.bits, p.MASK) << "offset " << p.OFFSET;
  }
  EXPECT_EQ(seen.size(), 25u);   // every kind of editor of the tone's bytes was driven
}

TEST_F(Description, ItDescribesTheBytesOfEveryFieldOfTheScreenAndNoOther) {
  PTKGRAPH_DRAW_MAIN(DRAW_ALL);
  const uint8_t* tone = reinterpret_cast<const uint8_t*>(&TONE);
  // The offsets and editors of the screen's fields on the tone, the name left out; the
  // wave sets not in the list are reached through the wave pointers.
  std::set<std::pair<size_t, EDIT_RTN>> fields;
  auto add_fields = [&](P_MOUSE_1 a) {
    for (P_MOUSE_2 f = a->ENTRIES; f; f = f->NEXT)
      if (f->DATA >= tone && f->DATA < tone + sizeof TONE && f->DATA != TONE.NAME)
        fields.insert({size_t(f->DATA - tone), f->RTN});
  };
  for (P_MOUSE_1 a = MICE_1; a; a = a->NEXT) add_fields(a);
  for (size_t p = 0; p < 4; ++p) {
    for (P_MOUSE_1 a = MOUSE_WAVE_SYN[p];; a = a->NEXT) {
      add_fields(a);
      if (a == MOUSE_WAVE_SYN_END[p]) break;
    }
    add_fields(MOUSE_WAVE_PCM[p]);
  }
  // The description's parameters, an envelope's bytes by the first time byte of its block.
  std::set<std::pair<size_t, EDIT_RTN>> described;
  std::set<size_t> offsets;
  for (const TONE_PARAM& p : TONE_PARAMS()) {
    EXPECT_TRUE(offsets.insert(p.OFFSET * 1024 + p.MASK * 4 + size_t(p.RANGE.KIND)).second) << "twice: " << p.OFFSET;
    const EDIT_RTN rtn = *p.EDITOR;
    size_t at = p.OFFSET;
    if (rtn == PTKEDIT_PITCH || rtn == PTKEDIT_TV) {
      const size_t in_partial = (at - offsetof(T_TONE_RECORD, PARTIAL_X)) % sizeof(T_PARTIAL_RECORD);
      const size_t block = in_partial >= offsetof(T_PARTIAL_RECORD, TVA_ENV_TIME_1)   ? offsetof(T_PARTIAL_RECORD, TVA_ENV_TIME_1)
                           : in_partial >= offsetof(T_PARTIAL_RECORD, TVF_ENV_TIME_1) ? offsetof(T_PARTIAL_RECORD, TVF_ENV_TIME_1)
                                                                                      : offsetof(T_PARTIAL_RECORD, P_ENV_TIME_1);
      at = at - in_partial + block;
    }
    described.insert({at, rtn});
  }
  EXPECT_EQ(described, fields);
  EXPECT_EQ(TONE_PARAMS().size(), 4u * (27 + 8 + 7 + 7 + 4) + 2 + 1 + 4);
}
