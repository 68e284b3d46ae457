// The pickers. One step reads keys until the marker moves or the picker ends; the grid
// wraps, so moving right from the last entry of a row goes to the first of the next and
// from the very last entry to entry 0. The graphic picker shows the 16 colours as blocks
// of background colour, with the display in its 16-background mode while it is up; the
// text-attribute pickers show all 256 attributes as diamonds and a sample of the element
// in the colours being tried.
#include "options/ptkcolor.h"

#include "help/ptkhelp.h"
#include "platform/keyboard.h"
#include "platform/kit/window.h"
#include "platform/video.h"
#include "store/settings.h"

namespace ptk {

namespace {
constexpr uint16_t PICKER_HELP = 58;
constexpr uint8_t UNIT_OWN = 0;   // a help request of the program's own, not of the kit
constexpr uint8_t DIAMOND = 0x04;

struct Move {
  uint16_t key;
  int by_one, by_row;   // value += by_one + by_row * ROW
};
constexpr Move MOVES[] = {
    {pc::keys::RIGHT, 1, 0}, {pc::keys::LEFT, -1, 0},
    {pc::keys::UP, 0, -1},   {pc::keys::DOWN, 0, 1},
};

void write_title(const std::string& ST) { kit::FASTCENTER(ST, 1, SETTINGS.COLOR_EDIT1_TITLE); }

// Graphic colour n: a block of 7 x 3 cells in background colour n.
struct Block {
  int row, col;   // top left
};
Block block_of(int n) { return {3 + 4 * (n / 4), 21 + 9 * (n % 4)}; }

void draw_blocks() {
  for (int n = 0; n < 16; ++n) {
    Block b = block_of(n);
    for (int r = 0; r < 3; ++r) kit::FASTWRITE(std::string(7, ' '), b.row + r, b.col, uint8_t(n << 4));
  }
}

void write_block_mark(int n, char mark) {
  Block b = block_of(n);
  kit::FASTWRITE(std::string(1, mark), b.row + 1, b.col + 3, uint8_t(n << 4));
}

// Text attribute a: a diamond at row 3 + 2r, column 8 + 2c (a = 32r + c).
void write_cell(int a, uint8_t ch) {
  kit::FASTWRITE(std::string(1, char(ch)), 3 + 2 * (a / 32), 8 + 2 * (a % 32), uint8_t(a));
}

// What shows the sample of one kind of setting: `begin` before the loop (may be empty),
// `show` on every pass with the working copy, `end` after it.
struct Sample {
  void (*begin)(const uint8_t* work);
  void (*show)(const uint8_t* work);
  void (*end)();
};

void no_begin(const uint8_t*) {}
void menu_begin(const uint8_t* work) { DRAW_SAMPLE_MENU(work); }
void menu_show(const uint8_t*) {
  UNDRAW();
  REDRAW();   // the menu reads its colours from the working copy
}
void help_show(const uint8_t* work) { DRAW_HELP(work); }
void pick_show(const uint8_t* work) { DRAW_PICK(work); }
void edit_show(const uint8_t* work) { DRAW_EDIT(work); }
void error_show(const uint8_t* work) { DRAW_ERROR(work); }
void question_show(const uint8_t* work) { DRAW_QUESTION(work); }

constexpr Sample MENU_SAMPLE = {menu_begin, menu_show, DISPOSE_SAMPLE_MENU};
constexpr Sample HELP_SAMPLE = {no_begin, help_show, REMOVE_SAMPLE};
constexpr Sample PICK_SAMPLE = {no_begin, pick_show, REMOVE_SAMPLE};
constexpr Sample EDIT_SAMPLE = {no_begin, edit_show, REMOVE_SAMPLE};
constexpr Sample ERROR_SAMPLE = {no_begin, error_show, REMOVE_SAMPLE};
constexpr Sample QUESTION_SAMPLE = {no_begin, question_show, REMOVE_SAMPLE};

// The text-attribute picker over a working copy of a colour array whose entry `which` is
// being changed (the sample shows the copy); true on Enter, with the chosen attribute in
// `chosen`.
bool pick_attribute(const std::string& ST, uint8_t* work, int which, const Sample& sample,
                    uint8_t& chosen) {
  write_title(ST);
  for (int a = 0; a < 256; ++a) write_cell(a, DIAMOND);
  int C = work[which];
  kit::HIDDENCURSOR();
  sample.begin(work);
  bool escaped = false, enter = false;
  while (!escaped && !enter) {
    sample.show(work);
    write_cell(C, '*');
    const int old = C;
    MOVE_COLOR(C, escaped, enter, 32, 8);
    write_cell(old, DIAMOND);
    work[which] = uint8_t(C);
  }
  kit::NORMALCURSOR();
  sample.end();
  kit::CLRSCR();
  chosen = uint8_t(C);
  return enter;
}

// The pickers of a whole colour array: the setting's entry changes only on Enter.
void pick_in_array(const std::string& ST, uint8_t* colors, int size, int which,
                   const Sample& sample) {
  if (which < 0 || which >= size) return;
  uint8_t work[8];
  for (int i = 0; i < size; ++i) work[i] = colors[i];
  uint8_t chosen;
  if (pick_attribute(ST, work, which, sample, chosen)) colors[which] = chosen;
}

// The pickers of one colour of a window sample: its colour array is built from the
// settings in the order of the sample, with the setting being changed as entry NO.
void pick_in_sample(const std::string& ST, uint8_t& C, uint8_t NO, const uint8_t* settings[],
                    int size, const Sample& sample) {
  if (NO < 1 || NO > size) return;
  EDITCOLORARRAY work = {};
  for (int i = 0; i < size; ++i) work[i] = *settings[i];
  work[NO - 1] = C;
  uint8_t chosen;
  if (pick_attribute(ST, work, NO - 1, sample, chosen)) C = chosen;
}
}  // namespace

void MOVE_COLOR(int& C, bool& ESCAPED, bool& ENTER, int ROW, int COL) {
  int value = C;
  for (bool moved = false; !moved;) {
    WD = kit::READKEYWORD();
    if (WD == pc::keys::ENTER || WD == pc::keys::ESC) {
      ENTER = WD == pc::keys::ENTER;
      ESCAPED = !ENTER;
      return;
    }
    if (WD == pc::keys::F1) {
      GRAPH_HELP = PICKER_HELP;
      PTKHELP_HELP(UNIT_OWN, nullptr, PICKER_HELP);
      continue;
    }
    for (const Move& m : MOVES)
      if (WD == m.key) {
        value += m.by_one + m.by_row * ROW;
        moved = true;
      }
  }
  const int total = ROW * COL;
  if (value >= total) value -= total;
  if (value < 0) value += total;
  ESCAPED = ENTER = false;
  C = value;
}

void PTKCOLOR_GRAPHIC(const std::string& ST, uint8_t& C) {
  write_title(ST);
  pc::video_bios_set_blink(0);
  draw_blocks();
  kit::HIDDENCURSOR();
  int value = C & 0x0F;
  bool escaped = false, enter = false;
  while (!escaped && !enter) {
    write_block_mark(value, '*');   // black on the block's colour: invisible on black
    const int old = value;
    MOVE_COLOR(value, escaped, enter, 4, 4);
    write_block_mark(old, ' ');
  }
  pc::video_bios_set_blink(1);
  kit::NORMALCURSOR();
  kit::CLRSCR();
  if (enter) C = uint8_t(value);
}

void PTKCOLOR_MENU(const std::string& ST, kit::MENUCOLORARRAY& M_COLOR, uint8_t WHICH_COLOR) {
  pick_in_array(ST, M_COLOR, 8, WHICH_COLOR, MENU_SAMPLE);
}

void PTKCOLOR_HELP(const std::string& ST, kit::HELPCOLORARRAY& H_COLOR, uint8_t WHICH_COLOR) {
  pick_in_array(ST, H_COLOR, 8, WHICH_COLOR, HELP_SAMPLE);
}

void PTKCOLOR_PICK(const std::string& ST, kit::PICKCOLORARRAY& P_COLOR, uint8_t WHICH_COLOR) {
  pick_in_array(ST, P_COLOR, 6, WHICH_COLOR, PICK_SAMPLE);
}

void PTKCOLOR_EDIT(const std::string& ST, uint8_t& C, uint8_t NO) {
  const uint8_t* colors[] = {&SETTINGS.COLOR_EDIT1_BACKGROUND, &SETTINGS.COLOR_EDIT1_STRING,
                             &SETTINGS.COLOR_EDIT1_FIELD,      &SETTINGS.COLOR_EDIT1_FRAME,
                             &SETTINGS.COLOR_EDIT1_TITLE,      &SETTINGS.COLOR_EDIT1_PROMPT};
  pick_in_sample(ST, C, NO, colors, 6, EDIT_SAMPLE);
}

void PTKCOLOR_ERROR(const std::string& ST, uint8_t& C, uint8_t NO) {
  const uint8_t* colors[] = {&SETTINGS.COLOR_ERROR_WINDOW, &SETTINGS.COLOR_ERROR_FRAME};
  pick_in_sample(ST, C, NO, colors, 2, ERROR_SAMPLE);
}

void PTKCOLOR_QUESTION(const std::string& ST, uint8_t& C, uint8_t NO) {
  const uint8_t* colors[] = {&SETTINGS.COLOR_QUESTION_WINDOW, &SETTINGS.COLOR_QUESTION_FRAME,
                             &SETTINGS.COLOR_QUESTION_LABEL};
  pick_in_sample(ST, C, NO, colors, 3, QUESTION_SAMPLE);
}

}  // namespace ptk
