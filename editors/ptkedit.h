// PTKEDIT: the parameter editors of the edit screens. Each edit routine gets its field
// (T_MOUSE_2), changes the byte or bytes at DATA (a byte of TONE or TIMBRE, or the
// setting VELOCITY) and draws the new value at (X1 + d, Y1 + 1) of the field: in
// COLOR_MG_DATA_EDIT while it changes, in COLOR_MG_DATA once it is set. The edit loop
// hides the pointer before a routine and gives it back afterwards. Only the keyboard
// routine PTKEDIT_KEYS sends anything to the D10.
//
// PTKEDIT_INIT fills the registry of screens/registry.h; it runs at program start with
// the other modules' initialisations.
#pragma once
#include <cstdint>
#include <vector>

#include "screens/mice.h"

namespace ptk {

void PTKEDIT_INIT();

// The drag protocol. START_1 hides the pointer and sets the slow mouse ratio. MICKEY is
// one poll: COUNT := the left-button releases since the last poll; when there were none,
// VALUE follows the pointer's x motion since OLD_X, clamped to 0..TOP.
void PTKEDIT_START_1(P_MOUSE_2 MOUSE);
void PTKEDIT_MICKEY(uint16_t& OLD_X, uint16_t& COUNT, int16_t& VALUE, int16_t TOP);
void PTKEDIT_FAST();   // the fast ratio again, at the end of a drag
// A drag of the byte at DATA over 0..MAX, shown as value + OFFSET right-aligned in 3
// characters at X1 + 18, until the next left-button release.
void PTKEDIT_NUMBER(P_MOUSE_2 MOUSE, int16_t MAX, int16_t OFFSET);

// The numeric family: MAX and OFFSET fixed, some drawn at a shifted column.
void PTKEDIT_100(P_MOUSE_2 MOUSE);     // 0..100
void PTKEDIT_128(P_MOUSE_2 MOUSE);     // 0..127
void PTKEDIT_100_X(P_MOUSE_2 MOUSE);   // 0..100 at X1 + 8
void PTKEDIT_50(P_MOUSE_2 MOUSE);      // -50..50
void PTKEDIT_24(P_MOUSE_2 MOUSE);      // -24..24 at X1 + 72
void PTKEDIT_0_24(P_MOUSE_2 MOUSE);    // 0..24 at X1 + 72
void PTKEDIT_7(P_MOUSE_2 MOUSE);       // -7..7
void PTKEDIT_7_X(P_MOUSE_2 MOUSE);     // -7..7 at X1 + 8
void PTKEDIT_12(P_MOUSE_2 MOUSE);      // -12..0
void PTKEDIT_10(P_MOUSE_2 MOUSE);      // 0..10
void PTKEDIT_4(P_MOUSE_2 MOUSE);       // 0..4
void PTKEDIT_30(P_MOUSE_2 MOUSE);      // 0..30
void PTKEDIT_3(P_MOUSE_2 MOUSE);       // 0..3
void PTKEDIT_50_X(P_MOUSE_2 MOUSE);    // -50..50 at X1 + 72
void PTKEDIT_100_Y(P_MOUSE_2 MOUSE);   // 0..100 at X1 + 72

// Toggles: 0 becomes 1, anything else 0.
void PTKEDIT_OFF_ON(P_MOUSE_2 MOUSE);     // "Off"/" On" at X1 + 18
void PTKEDIT_OFF_ON_X(P_MOUSE_2 MOUSE);   // the same at X1 + 72
void PTKEDIT_INT_EXT(P_MOUSE_2 MOUSE);    // "D10     "/"PATCHKIT" at X1 + 128

// A pop-up box on P: the screen under it saved into SAVE (SIZE bytes), the box cleared
// and framed in COLOR_MG_LINE; the viewport is left on the box. PTKEDIT_BOX_CLOSE gives
// the pointer and the viewport the whole screen again and puts the saved image back.
void PTKEDIT_BOX(std::vector<uint8_t>& SAVE, T_POINT4 P, unsigned& SIZE);
void PTKEDIT_BOX_CLOSE(std::vector<uint8_t>& SAVE, T_POINT4 P);

// Notes, bias points, key follow and the keyboard (notes.cpp, keyboard.cpp).
void PTKEDIT_NOTE(uint8_t& DATA, bool& SEL);
void PTKEDIT_NOTE_0_96(uint8_t& P, P_MOUSE_2 MOUSE);
void PTKEDIT_C1_C9(P_MOUSE_2 MOUSE);
void PTKEDIT_DIRECTION(int16_t Y, uint8_t& VALUE);
void PTKEDIT_BIAS(P_MOUSE_2 MOUSE);
void PTKEDIT_KEY_FOLLOW_I(int16_t Y, uint8_t MAX, uint8_t& VALUE);
void PTKEDIT_KEY_FOLLOW(P_MOUSE_2 MOUSE);
void PTKEDIT_KEY_FOLLOW_14(P_MOUSE_2 MOUSE);
void PTKEDIT_KEYS(P_MOUSE_2 MOUSE);
// The note number of a pointer position on the keyboard (octave * 12 + semitone).
uint8_t PTKEDIT_KEY_AT(uint16_t X, uint16_t Y);
extern uint8_t NOTE_PLAY[3];   // 0x90, the last note, its velocity (0: none sounds)
inline constexpr uint8_t MIDDLE_C = 60;   // the note held or heard before any was played
// The velocity of the notes played: the setting VELOCITY, at most 127 on the wire.
uint8_t NOTE_VELOCITY();

// The tone's switches and its name (switches.cpp, name.cpp).
void PTKEDIT_SUSTAIN(P_MOUSE_2 MOUSE);
void PTKEDIT_MUTE(T_POINT4 POINT, uint8_t FLAG);
void PTKEDIT_MUTE_0(P_MOUSE_2 MOUSE);
void PTKEDIT_MUTE_1(P_MOUSE_2 MOUSE);
void PTKEDIT_MUTE_2(P_MOUSE_2 MOUSE);
void PTKEDIT_MUTE_3(P_MOUSE_2 MOUSE);
void PTKEDIT_NAME(P_MOUSE_2 MOUSE);

// The timbre's editors (timbre.cpp). A re-centred drag puts the pointer back at the
// screen's centre before every poll; SHOW draws the value at its field in a colour. It
// returns the value, shown in COLOR_MG_DATA, and leaves storing it to the caller; STORE
// (when given) puts each new value of the drag into the field's bytes as it comes, for
// the drag hooks that run after every poll.
using ValueShow = void (*)(const T_POINT4& P, int16_t VALUE, uint8_t COLOUR);
using ValueStore = void (*)(P_MOUSE_2 MOUSE, int16_t VALUE);
int16_t PTKEDIT_RECENTRED(P_MOUSE_2 MOUSE, int16_t VALUE, int16_t TOP, ValueShow SHOW,
                          ValueStore STORE = nullptr);
void PTKEDIT_TONE_GROUP(P_MOUSE_2 MOUSE);   // group * 64 + number, a01 .. r64
void PTKEDIT_ASSIGN(P_MOUSE_2 MOUSE);       // 0..3
void PTKEDIT_PAN(P_MOUSE_2 MOUSE);          // 0..14
void PTKEDIT_NAME_2(P_MOUSE_2 MOUSE);       // a library tone picked by name

}  // namespace ptk
