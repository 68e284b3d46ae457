// PTKCOLOR: the colour options. Every colour setting of the program is changed on a
// picker: a grid of the possible values with a marker that the arrow keys move (wrapping
// from the last value to the first and back), F1 for help topic 58, Enter to keep the
// value under the marker, Esc to leave the setting as it was. The graphic colours have a
// 4 x 4 grid of blocks (the screen is switched to bright backgrounds while it is up), the
// text attributes an 8 x 32 grid of cells and, below it, a sample of the element they
// colour, redrawn in the colour under the marker at every step. Every picker leaves a
// cleared text screen. Options > Save writes the settings into the program's own file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/kit/colors.h"
#include "screens/ptkmouse.h"   // WD, the last key word read, shared with the edit screens

namespace ptk {

// The colours of one sample window, as the window samples use them (entries 1 to 6 of
// the Part's numbering are indices 0 to 5 here).
using EDITCOLORARRAY = uint8_t[6];

// One picker step: reads keys until an arrow (C moves by 1 or by ROW, wrapping within
// ROW * COL values), Enter or Esc (C unchanged, the flag set); F1 shows help topic 58 and
// reads on. Other keys are ignored.
void MOVE_COLOR(int& C, bool& ESCAPED, bool& ENTER, int ROW, int COL);

// The pickers. ST is the title shown on row 1; the setting changes only on Enter.
void PTKCOLOR_GRAPHIC(const std::string& ST, uint8_t& C);
void PTKCOLOR_MENU(const std::string& ST, kit::MENUCOLORARRAY& M_COLOR, uint8_t WHICH_COLOR);
void PTKCOLOR_HELP(const std::string& ST, kit::HELPCOLORARRAY& H_COLOR, uint8_t WHICH_COLOR);
void PTKCOLOR_PICK(const std::string& ST, kit::PICKCOLORARRAY& P_COLOR, uint8_t WHICH_COLOR);
// NO: which entry (from 1) of the sample's colour array the setting C is.
void PTKCOLOR_EDIT(const std::string& ST, uint8_t& C, uint8_t NO);
void PTKCOLOR_ERROR(const std::string& ST, uint8_t& C, uint8_t NO);
void PTKCOLOR_QUESTION(const std::string& ST, uint8_t& C, uint8_t NO);

// The samples, in the window of column 10, row 19 to column 70, row 23 (each removes the
// one before it); a sample window that cannot be opened ends the run with exit code 101.
void DRAW_HELP(const kit::HELPCOLORARRAY H_COLOR);
void DRAW_PICK(const kit::PICKCOLORARRAY P_COLOR);
void DRAW_EDIT(const EDITCOLORARRAY E_COLOR);
void DRAW_ERROR(const EDITCOLORARRAY E_COLOR);
void DRAW_QUESTION(const EDITCOLORARRAY E_COLOR);
void REMOVE_SAMPLE();
// The sample menu: a real menu at column 24, row 19 with its help line on row 25, whose
// colours are read from M_COLOR at every draw. REDRAW shows it again in those colours.
void DRAW_SAMPLE_MENU(const kit::MENUCOLORARRAY M_COLOR);
void UNDRAW();
void REDRAW();
void DISPOSE_SAMPLE_MENU();

// The colour commands of Options > Color, one row each: which picker, the setting it
// changes (a colour, or the first entry of a colour array), the entry of the array or the
// NO of the sample, and the title.
enum class Picker : uint8_t { GRAPHIC, MENU, HELP, PICK, EDIT, ERROR, QUESTION };
struct ColorCommand {
  int16_t code;
  Picker picker;
  uint8_t* setting;
  uint8_t which;
  const char* title;
};
extern const ColorCommand COLOR_COMMANDS[];
extern const size_t COLOR_COMMAND_COUNT;
// Runs the picker of the command with this code; false when no colour command has it.
bool PTKCOLOR_COMMAND(int16_t code);

// Options > Save: writes the settings block of the running program into the program's
// own file (see ptkcolor_save.cpp). A failure is shown in a message window.
void PTKCOLOR_SAVE();

}  // namespace ptk
