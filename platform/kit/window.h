// Text-mode kit: screen, cursor, keyboard and windows.
// Coordinates are screen columns 1..80 and rows 1..25; the window forms of the write
// routines count rows and columns from 1 inside the frame of the top window (an
// unframed window: from its top left cell; no window: the screen itself). Every write
// clips at the screen edge only, so a window form may also write on the frame.
// A window is framed (the kit's frame, double lines), optionally cleared, and saves the
// screen under it (with its shadow) to restore when it is killed. Windows stack: the
// last one made and displayed is the top window. The frame characters and the shadow
// options in force when MAKEWINDOW runs are the window's. MAKEWINDOW fails for inverted
// corners, a framed window without an inside row or column, or one wholly off the
// screen; a window partly off the screen is drawn clipped.
#pragma once
#include <cstdint>
#include <string>

namespace kit {

// Window options (the program sets them; they apply to windows and menus drawn next).
extern bool SHADOW;          // draw a shadow right (2 columns) and below (1 row)
extern uint8_t SHADOWATTR;   // attribute the shadow gives the cells under it
extern bool EXPLODE;         // windows open with a growing effect
extern bool SOUNDFLAGW;      // windows make a sound when they open (no sound here)
extern bool DIRECTVIDEO;
extern uint8_t FRAMECHARS[6];  // UL LL UR LR horizontal vertical (default double line)

// Sets SHADOW on with the shadow attribute `attr` and puts both back when it goes.
class ShadowScope {
 public:
  explicit ShadowScope(uint8_t attr) : shadow_(SHADOW), attr_(SHADOWATTR) {
    SHADOW = true;
    SHADOWATTR = attr;
  }
  ~ShadowScope() {
    SHADOW = shadow_;
    SHADOWATTR = attr_;
  }
  ShadowScope(const ShadowScope&) = delete;
  ShadowScope& operator=(const ShadowScope&) = delete;

 private:
  bool shadow_;
  uint8_t attr_;
};

struct Window;               // opaque
using WindowPtr = Window*;

// Builds the window record; false when it cannot be made (the run decides what then).
bool MAKEWINDOW(WindowPtr& w, int x1, int y1, int x2, int y2, bool frame, bool clear,
                bool save, uint8_t wattr, uint8_t fattr, uint8_t hattr,
                const std::string& header);
bool DISPLAYWINDOW(WindowPtr w);   // draws it on the screen; it becomes the top window
void KILLWINDOW(WindowPtr& w);     // removes it, restores the screen under it, frees it
WindowPtr TOPWINDOW();

// Tests: the n-th MAKEWINDOW / DISPLAYWINDOW from now (1 = the next) fails; 0 = never.
void test_fail_make_window(int nth);
void test_fail_display_window(int nth);

// Screen writes. The attribute is the whole cell attribute.
void FASTWRITE(const std::string& s, int row, int col, uint8_t attr);
void FASTWRITEWINDOW(const std::string& s, int row, int col, uint8_t attr);
void FASTCENTER(const std::string& s, int row, uint8_t attr);   // centred on the screen row
// Writes with attribute switches: character 0x01..0x03 in the text switch to attrs[0..2].
void FLEXWRITEWINDOW(const std::string& s, int row, int col, const uint8_t attrs[3]);
// The same with a base colour: the text starts in `base`; 0x01..0x03 switch to
// attrs[0..2], and the same character again switches back to `base`.
void FLEXWRITEWINDOW(const std::string& s, int row, int col, uint8_t base,
                     const uint8_t attrs[3]);
void CHANGEATTRIBUTE(int count, int row, int col, uint8_t attr);  // recolour count cells

// Screen set-up.
void TEXTMODE(int mode);         // 3: 80x25 colour; clears the screen
void TEXTCOLOR(uint8_t fg);
void TEXTBACKGROUND(uint8_t bg);
uint8_t TEXTATTR();              // current attribute from TEXTCOLOR/TEXTBACKGROUND
void CLRSCR();                   // clears the whole screen in TEXTATTR, cursor home
void GOTOXY(int col, int row);
void HIDDENCURSOR();
void NORMALCURSOR();
void DELAY(unsigned ms);

// Keyboard.
bool KEYPRESSED();
uint16_t READKEYWORD();          // scan code high byte, character low byte

// Mouse support of the kit's components (each switched on by the program).
void ENABLEPICKMOUSE();
void ENABLEMENUMOUSE();
void ENABLEEDITMOUSE();
void ENABLEENTRYMOUSE();
void ENABLEHELPMOUSE();
extern bool PICK_MOUSE, MENU_MOUSE, EDIT_MOUSE, ENTRY_MOUSE, HELP_MOUSE;

// The mouse pointer over the text screen, for the components: shown/hidden with the
// driver's counter, position as a 1-based cell, and clicks (releases) since the last ask.
struct MouseEvent {
  bool left_click = false, right_click = false;
  int col = 0, row = 0;          // cell of the pointer (of the click when there is one)
};
void kit_mouse_show();
void kit_mouse_hide();
MouseEvent kit_mouse_poll();     // polls the driver (an input poll)

// Waits for the next key or, when `mouse` is set, a left or right click (the driver's
// release counts, so a click between two polls is not missed); true for a key (in
// `key`), false for a click (in `ev`). Every poll yields.
bool kit_wait_input(uint16_t& key, MouseEvent& ev, bool mouse);

}  // namespace kit
