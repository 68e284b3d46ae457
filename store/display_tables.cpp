// The display tables and their safe lookup; see display_tables.h.
#include "store/display_tables.h"

#include <cstdio>

namespace ptk {

namespace {
// Naturals carry a leading blank so that every name is two characters wide, which keeps the table
// entries equal in width.
const char* const SEMITONE[12] = {" C", "C#", " D", "D#", " E", " F",
                                  "F#", " G", "G#", " A", "A#", " B"};

// The octave digit of the note tables changes at A, that of the bias points at C.
std::array<std::string, 97> make_notes() {
  std::array<std::string, 97> t;
  for (int i = 0; i < 97; ++i) {
    const int s = i % 12;
    // Index 8 gives "G#1" and index 9 " A2", as semitone 9 is A; the last index, 96, gives " C9".
    t[size_t(i)] = SEMITONE[s] + std::to_string(i / 12 + (s >= 9 ? 2 : 1));
  }
  return t;
}

std::array<std::string, 128> make_bias() {
  std::array<std::string, 128> t;
  for (int d = 0; d < 2; ++d)
    for (int p = 0; p < 64; ++p) {
      // Adding 9 makes point 0 an A: p = 0 gives " A1", p = 3 gives n = 12 and " C2", and p = 63
      // gives " C7". Index 67 is therefore "> C2".
      const int n = p + 9;
      t[size_t(d * 64 + p)] = (d ? ">" : "<") + std::string(SEMITONE[n % 12]) +
                              std::to_string(n / 12 + 1);
    }
  return t;
}
}  // namespace

// The width comes from the first entry, so index 2 of P_OFF_ON gives "?" and two blanks; an empty
// table gives a bare "?".
std::string display_text(DisplayTable table, size_t index) {
  if (index < table.size()) return table[index];
  const size_t width = table.empty() ? 1 : table[0].size();
  return "?" + std::string(width > 1 ? width - 1 : 0, ' ');
}

// The width is a minimum: 1000 at width 3 still takes four characters. The buffer holds at most 15
// characters and snprintf cuts off the rest.
std::string number_text(int value, int width) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%*d", width, value);
  return buf;
}

// These tables are filled during static initialisation, so the static initialisers of other source
// files must not rely on them.
const std::array<std::string, 97> P_NOTE_ALL = make_notes();
const std::array<std::string, 128> P_BIAS = make_bias();
const std::array<std::string, 17> P_PITCH_FOLLOW = {
    "  -1", "-1/2", "-1/4", "   0", " 1/8", " 1/4", " 3/8", " 1/2", " 5/8",
    " 3/4", " 7/8", "   1", " 5/4", " 3/2", "   2", "  s1", "  s2"};
const std::array<std::string, 2> P_OFF_ON = {"Off", " On"};
const std::array<std::string, 4> P_WAVEFORM = {"Square  ", "Sawtooth", "Square  ", "Sawtooth"};
const std::array<std::string, 2> P_SUSTAIN = {"Normal    ", "No Sustain"};
const std::array<std::string, 2> P_MUTE = {"Play", "Mute"};
const std::array<std::string, 2> P_INT_EXT = {"D10     ", "PATCHKIT"};
const std::array<std::string, 4> P_TONE_GROUP = {"a", "b", "i", "r"};
const std::array<std::string, 4> P_ASSIGN = {"Single - Last ", "Single - First",
                                             "Multi - Last  ", "Multi - First "};
const std::array<std::string, 15> P_PAN = {">7 ", ">6 ", ">5 ", ">4 ", ">3 ", ">2 ", ">1 ", "> <",
                                           " 1<", " 2<", " 3<", " 4<", " 5<", " 6<", " 7<"};
const std::array<uint8_t, 4> MUTE_MASK = {1, 2, 4, 8};

}  // namespace ptk
