// Text-mode kit: screen writes, screen set-up, keyboard, the components' mouse support
// and windows. Every write clips at the screen edge. A window keeps the cells under it
// (and under its shadow) when it saves, and puts them back when it is killed.
#include "platform/kit/window.h"

#include <algorithm>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/kit/kit_window_draw.h"
#include "platform/mouse.h"
#include "platform/video.h"

namespace kit {

// ---------------------------------------------------------------- shared drawing
namespace draw {

namespace {
bool on_screen(int row, int col) {
  return row >= 1 && row <= pc::TEXT_ROWS && col >= 1 && col <= pc::TEXT_COLS;
}
}  // namespace

SavedArea save_area(int x1, int y1, int x2, int y2) {
  SavedArea a;
  a.x1 = std::max(x1, 1);
  a.y1 = std::max(y1, 1);
  a.x2 = std::min(x2, pc::TEXT_COLS);
  a.y2 = std::min(y2, pc::TEXT_ROWS);
  for (int r = a.y1; r <= a.y2; ++r)
    for (int c = a.x1; c <= a.x2; ++c) a.cells.push_back(pc::video().get(r, c));
  return a;
}

void restore_area(const SavedArea& a) {
  size_t i = 0;
  for (int r = a.y1; r <= a.y2; ++r)
    for (int c = a.x1; c <= a.x2 && i < a.cells.size(); ++c, ++i)
      pc::video().put(r, c, a.cells[i].ch, a.cells[i].attr);
}

void fill(int x1, int y1, int x2, int y2, uint8_t ch, uint8_t attr) {
  for (int r = std::max(y1, 1); r <= std::min(y2, pc::TEXT_ROWS); ++r)
    for (int c = std::max(x1, 1); c <= std::min(x2, pc::TEXT_COLS); ++c)
      pc::video().put(r, c, ch, attr);
}

void write(const std::string& s, int row, int col, uint8_t attr) {
  for (size_t i = 0; i < s.size(); ++i) {
    int c = col + int(i);
    if (c > pc::TEXT_COLS) break;
    if (on_screen(row, c)) pc::video().put(row, c, uint8_t(s[i]), attr);
  }
}

void recolour(int x1, int y1, int x2, int y2, uint8_t attr) {
  for (int r = std::max(y1, 1); r <= std::min(y2, pc::TEXT_ROWS); ++r)
    for (int c = std::max(x1, 1); c <= std::min(x2, pc::TEXT_COLS); ++c)
      pc::video().put(r, c, pc::video().get(r, c).ch, attr);
}

void frame(int x1, int y1, int x2, int y2, const uint8_t chars[6], uint8_t attr) {
  enum { UL, LL, UR, LR, HOR, VER };
  fill(x1 + 1, y1, x2 - 1, y1, chars[HOR], attr);
  fill(x1 + 1, y2, x2 - 1, y2, chars[HOR], attr);
  fill(x1, y1 + 1, x1, y2 - 1, chars[VER], attr);
  fill(x2, y1 + 1, x2, y2 - 1, chars[VER], attr);
  fill(x1, y1, x1, y1, chars[UL], attr);
  fill(x1, y2, x1, y2, chars[LL], attr);
  fill(x2, y1, x2, y1, chars[UR], attr);
  fill(x2, y2, x2, y2, chars[LR], attr);
}

void header(int x1, int y1, int x2, const std::string& text, uint8_t attr) {
  int room = x2 - x1 - 1;
  if (text.empty() || room <= 0) return;
  std::string t = text.substr(0, size_t(room));
  write(t, y1, x1 + 1 + (room - int(t.size())) / 2, attr);
}

void shadow(int x1, int y1, int x2, int y2, uint8_t attr) {
  recolour(x2 + 1, y1 + 1, x2 + 2, y2 + 1, attr);
  recolour(x1 + 2, y2 + 1, x2, y2 + 1, attr);
}

void shadow_extent(int& x2, int& y2) {
  x2 += 2;
  y2 += 1;
}

void explode(int x1, int y1, int x2, int y2, bool framed, const uint8_t chars[6],
             uint8_t fattr, uint8_t wattr) {
  const int steps = 4;
  int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  for (int i = 1; i < steps; ++i) {
    int a1 = cx - (cx - x1) * i / steps, a2 = cx + (x2 - cx) * i / steps;
    int b1 = cy - (cy - y1) * i / steps, b2 = cy + (y2 - cy) * i / steps;
    fill(a1, b1, a2, b2, ' ', wattr);
    if (framed && a2 > a1 && b2 > b1) frame(a1, b1, a2, b2, chars, fattr);
    pc::DELAY(10);
  }
}

}  // namespace draw

// ---------------------------------------------------------------- options
bool SHADOW = false;
uint8_t SHADOWATTR = 0x08;
bool EXPLODE = false;
bool SOUNDFLAGW = false;
bool DIRECTVIDEO = true;
uint8_t FRAMECHARS[6] = {0xC9, 0xC8, 0xBB, 0xBC, 0xCD, 0xBA};

// ---------------------------------------------------------------- windows
struct Window {
  int x1, y1, x2, y2;
  bool frame, clear, save;
  uint8_t wattr, fattr, hattr;
  std::string header;
  uint8_t chars[6];
  bool shadow;
  uint8_t shadow_attr;
  bool displayed = false;
  draw::SavedArea under;
};

namespace {
std::vector<Window*> g_windows;   // displayed windows, the top one last
int g_fail_make = 0, g_fail_display = 0;

// Counts down a test hook; true when this call is the one that must fail.
bool hook_fires(int& nth) {
  if (nth <= 0) return false;
  return --nth == 0;
}

// Screen position of a window-relative cell of the top window (none: the screen itself).
void to_screen(int& row, int& col) {
  Window* w = TOPWINDOW();
  if (!w) return;
  int inset = w->frame ? 0 : -1;
  row += w->y1 + inset;
  col += w->x1 + inset;
}

void draw_window(Window& w) {
  if (w.clear) draw::fill(w.x1, w.y1, w.x2, w.y2, ' ', w.wattr);
  if (w.frame) {
    draw::frame(w.x1, w.y1, w.x2, w.y2, w.chars, w.fattr);
    draw::header(w.x1, w.y1, w.x2, w.header, w.hattr);
  }
  if (w.shadow) draw::shadow(w.x1, w.y1, w.x2, w.y2, w.shadow_attr);
}
}  // namespace

void test_fail_make_window(int nth) { g_fail_make = nth; }
void test_fail_display_window(int nth) { g_fail_display = nth; }

bool MAKEWINDOW(WindowPtr& w, int x1, int y1, int x2, int y2, bool frame, bool clear,
                bool save, uint8_t wattr, uint8_t fattr, uint8_t hattr,
                const std::string& header) {
  w = nullptr;
  if (hook_fires(g_fail_make)) return false;
  bool inverted = x1 > x2 || y1 > y2 || (frame && (x2 - x1 < 1 || y2 - y1 < 1));
  bool off_screen = x2 < 1 || y2 < 1 || x1 > pc::TEXT_COLS || y1 > pc::TEXT_ROWS;
  if (inverted || off_screen) return false;
  w = new Window{x1, y1, x2, y2, frame, clear, save, wattr, fattr, hattr, header, {},
                 SHADOW, SHADOWATTR, false, {}};
  std::copy(FRAMECHARS, FRAMECHARS + 6, w->chars);
  return true;
}

bool DISPLAYWINDOW(WindowPtr w) {
  if (!w || hook_fires(g_fail_display)) return false;
  if (!w->displayed) {
    int sx2 = w->x2, sy2 = w->y2;
    if (w->shadow) draw::shadow_extent(sx2, sy2);
    if (w->save) w->under = draw::save_area(w->x1, w->y1, sx2, sy2);
    if (EXPLODE) draw::explode(w->x1, w->y1, w->x2, w->y2, w->frame, w->chars, w->fattr, w->wattr);
    w->displayed = true;
    g_windows.push_back(w);
  }
  draw_window(*w);
  return true;
}

void KILLWINDOW(WindowPtr& w) {
  if (!w) return;
  if (w->displayed && w->save) draw::restore_area(w->under);
  g_windows.erase(std::remove(g_windows.begin(), g_windows.end(), w), g_windows.end());
  delete w;
  w = nullptr;
}

WindowPtr TOPWINDOW() { return g_windows.empty() ? nullptr : g_windows.back(); }

// ---------------------------------------------------------------- screen writes
void FASTWRITE(const std::string& s, int row, int col, uint8_t attr) {
  draw::write(s, row, col, attr);
}

void FASTWRITEWINDOW(const std::string& s, int row, int col, uint8_t attr) {
  to_screen(row, col);
  draw::write(s, row, col, attr);
}

void FASTCENTER(const std::string& s, int row, uint8_t attr) {
  int len = std::min<int>(int(s.size()), pc::TEXT_COLS);
  draw::write(s.substr(0, size_t(len)), row, (pc::TEXT_COLS - len) / 2 + 1, attr);
}

void FLEXWRITEWINDOW(const std::string& s, int row, int col, const uint8_t attrs[3]) {
  to_screen(row, col);
  uint8_t attr = attrs[0];
  for (unsigned char c : s) {
    if (c >= 1 && c <= 3) {
      attr = attrs[c - 1];
      continue;
    }
    draw::write(std::string(1, char(c)), row, col++, attr);
  }
}

void FLEXWRITEWINDOW(const std::string& s, int row, int col, uint8_t base,
                     const uint8_t attrs[3]) {
  to_screen(row, col);
  uint8_t attr = base;
  int on = 0;   // the switch now in force, 0 for none
  for (unsigned char c : s) {
    if (c >= 1 && c <= 3) {
      on = on == c ? 0 : c;
      attr = on ? attrs[on - 1] : base;
      continue;
    }
    draw::write(std::string(1, char(c)), row, col++, attr);
  }
}

void CHANGEATTRIBUTE(int count, int row, int col, uint8_t attr) {
  for (int i = 0; i < count; ++i, ++col) {
    if (col > pc::TEXT_COLS) {
      col = 1;
      ++row;
    }
    if (row > pc::TEXT_ROWS) break;
    draw::recolour(col, row, col, row, attr);
  }
}

// ---------------------------------------------------------------- screen set-up
namespace {
uint8_t g_textattr = 0x07;
}

void TEXTMODE(int) { pc::video().set_text_mode(); }   // every mode is 80x25 colour here

void TEXTCOLOR(uint8_t fg) { g_textattr = uint8_t((g_textattr & 0xF0) | (fg & 0x0F)); }
void TEXTBACKGROUND(uint8_t bg) { g_textattr = uint8_t((g_textattr & 0x0F) | ((bg & 0x0F) << 4)); }
uint8_t TEXTATTR() { return g_textattr; }

void CLRSCR() {
  draw::fill(1, 1, pc::TEXT_COLS, pc::TEXT_ROWS, ' ', g_textattr);
  GOTOXY(1, 1);
}

void GOTOXY(int col, int row) {
  pc::Video& v = pc::video();
  v.cursor_col = std::clamp(col, 1, pc::TEXT_COLS) - 1;
  v.cursor_row = std::clamp(row, 1, pc::TEXT_ROWS) - 1;
  v.touch();
}

void HIDDENCURSOR() {
  pc::video().cursor_hidden = true;
  pc::video().touch();
}

void NORMALCURSOR() {
  pc::video().cursor_hidden = false;
  pc::video().touch();
}

void DELAY(unsigned ms) { pc::DELAY(ms); }

// ---------------------------------------------------------------- keyboard
bool KEYPRESSED() { return pc::key_pressed(); }
uint16_t READKEYWORD() { return pc::read_key_word(); }

// ---------------------------------------------------------------- mouse support
bool PICK_MOUSE = false, MENU_MOUSE = false, EDIT_MOUSE = false, ENTRY_MOUSE = false,
     HELP_MOUSE = false;

void ENABLEPICKMOUSE() { PICK_MOUSE = true; }
void ENABLEMENUMOUSE() { MENU_MOUSE = true; }
void ENABLEEDITMOUSE() { EDIT_MOUSE = true; }
void ENABLEENTRYMOUSE() { ENTRY_MOUSE = true; }
void ENABLEHELPMOUSE() { HELP_MOUSE = true; }

namespace {
// Driver pixels of the text screen (8x8 a cell) to a 1-based cell on the screen.
void to_cell(int x, int y, int& col, int& row) {
  col = std::clamp(x / 8 + 1, 1, pc::TEXT_COLS);
  row = std::clamp(y / 8 + 1, 1, pc::TEXT_ROWS);
}

pc::MouseRegs mouse_call(uint16_t ax, uint16_t bx = 0) {
  pc::MouseRegs r;
  r.ax = ax;
  r.bx = bx;
  pc::int33(r);
  return r;
}
}  // namespace

void kit_mouse_show() { mouse_call(1); }
void kit_mouse_hide() { mouse_call(2); }

// Two driver calls, each an input poll: the releases of each button since the last ask,
// so a click between two polls is not lost. The pointer's cell is read from the driver's
// state without a third poll.
MouseEvent kit_mouse_poll() {
  MouseEvent ev;
  if (pc::mouse_vector_empty()) {
    pc::mouse_poll();   // still an input poll, so that waits yield
    return ev;
  }
  pc::MouseRegs left = mouse_call(6, 0), right = mouse_call(6, 1);
  ev.left_click = left.bx != 0;
  ev.right_click = right.bx != 0;
  if (ev.left_click) {
    to_cell(left.cx, left.dx, ev.col, ev.row);
  } else if (ev.right_click) {
    to_cell(right.cx, right.dx, ev.col, ev.row);
  } else {
    pc::MouseState st = pc::mouse_state();
    to_cell(st.x, st.y, ev.col, ev.row);
  }
  return ev;
}

bool kit_wait_input(uint16_t& key, MouseEvent& ev, bool mouse) {
  for (;;) {
    if (pc::keys_waiting() > 0) {   // keys already typed come first
      key = pc::read_key_word();
      return true;
    }
    if (!mouse) {
      pc::key_pressed();   // a poll that waits a little when nothing is there
      continue;
    }
    // With the mouse on, the two driver calls are the polls (each waits a little when
    // nothing happened), so no third poll can bring in a second click before the first
    // is counted.
    ev = kit_mouse_poll();
    if (ev.left_click || ev.right_click) return false;
    if (pc::keys_waiting() == 0 && pc::backend().input_exhausted())
      pc::key_pressed();   // nothing more will come: the keyboard ends the run (code 70)
  }
}

}  // namespace kit
