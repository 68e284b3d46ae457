// Text-mode kit: pick lists.
// Look: the window covers the given corners (framed or not); inside it the items stand
// PICKMATRIX to a row in columns of equal width (the inside width divided by PICKMATRIX,
// any columns left over stay blank at the right). Each item is a blank and its text,
// cut or blank-padded to the column; the highlighted item is in SELECTATTR, the others
// in WINDOWATTR. When rows lie above or below the window, an arrow on the top or bottom
// frame line (next to the right corner) says so.
// Keys: Left/Right one item, Up/Down one row (Down onto a shorter last row goes to the
// last item), Home/Ctrl+PgUp the first item, End/Ctrl+PgDn the last, PgUp/PgDn a window
// of rows (to the first or last row, keeping the column where it can). Characters typed
// are gathered and searched with PICKSRCH from the highlighted item on, wrapping round
// at the end; when the gathered text matches nothing, the new character alone is
// searched from the next item; Backspace drops the last gathered character and any
// moving key starts a new search. Enter and Esc close the list with the highlighted
// item (PICKCMD_ESCAPED 1 for Esc). F1 calls PICKHELPPTR(1, nullptr, item).
// Mouse (PICK_MOUSE): a left click on an item chooses it as Enter does, a right click
// is Esc, a left click on the top or bottom frame line moves a row up or down.
// Texts are asked only for the rows in view, row by row in order, and kept while the
// view stands still.
#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/keyboard.h"
#include "platform/kit/colors.h"
#include "platform/kit/pick.h"
#include "platform/kit/text.h"
#include "platform/kit/window.h"
#include "platform/video.h"

namespace kit {

int PICKMATRIX = 1;
PickSearchFunc PICKSRCH = nullptr;
HelpProc PICKHELPPTR = nullptr;
uint8_t PICKCMD_ESCAPED = 0;

namespace {
int g_fail_countdown = 0;
constexpr uint8_t ARROW_UP = 0x18, ARROW_DOWN = 0x19;

struct Pick {
  const PickTextFunc& text;
  uint32_t count;
  const uint8_t* colors;
  bool frame;
  int x1, y1, x2, y2;
  int left, top, width, rows;   // the inside of the window, screen cells
  uint32_t per_row, col_width;
  uint32_t total_rows;
  uint32_t first_row = 0;       // first row in view, from 0
  uint32_t cur = 1;             // highlighted item, from 1
  std::vector<std::string> page{};   // texts of the items in view
  std::string typed{};

  uint32_t row_of(uint32_t item) const { return (item - 1) / per_row; }
  uint32_t col_of(uint32_t item) const { return (item - 1) % per_row; }
};

std::string cell_text(const Pick& p, const std::string& text) {
  std::string s = p.col_width >= 2 ? " " + text : text;
  s.resize(p.col_width, ' ');
  return s;
}

void draw_item(const Pick& p, uint32_t item) {
  if (item < 1 || item > p.count) return;
  uint32_t r = p.row_of(item);
  if (r < p.first_row || r >= p.first_row + uint32_t(p.rows)) return;
  size_t idx = size_t(item - 1 - p.first_row * p.per_row);
  uint8_t attr = p.colors[item == p.cur ? SELECTATTR : WINDOWATTR];
  FASTWRITE(cell_text(p, idx < p.page.size() ? p.page[idx] : ""), p.top + int(r - p.first_row),
            p.left + int(p.col_of(item) * p.col_width), attr);
}

void draw_arrows(const Pick& p) {
  if (!p.frame || p.x2 - p.x1 < 2) return;
  const uint8_t hor = FRAMECHARS[4], fattr = p.colors[FRAMEATTR];
  bool above = p.first_row > 0, below = p.first_row + uint32_t(p.rows) < p.total_rows;
  FASTWRITE(std::string(1, char(above ? ARROW_UP : hor)), p.y1, p.x2 - 1, fattr);
  FASTWRITE(std::string(1, char(below ? ARROW_DOWN : hor)), p.y2, p.x2 - 1, fattr);
}

// Draws the rows in view from the texts already fetched.
void draw_page(const Pick& p) {
  const uint8_t wattr = p.colors[WINDOWATTR];
  for (int r = 0; r < p.rows; ++r)
    FASTWRITE(std::string(size_t(p.width), ' '), p.top + r, p.left, wattr);
  uint32_t firsti = p.first_row * p.per_row + 1;
  for (uint32_t i = 0; i < p.page.size(); ++i) draw_item(p, firsti + i);
  draw_arrows(p);
}

void fetch_page(Pick& p) {
  p.page.clear();
  uint64_t firsti = uint64_t(p.first_row) * p.per_row + 1;
  uint64_t lasti = std::min<uint64_t>(p.count, firsti + uint64_t(p.rows) * p.per_row - 1);
  for (uint64_t i = firsti; i <= lasti; ++i) p.page.push_back(p.text(uint32_t(i)));
  draw_page(p);
}

void move_to(Pick& p, uint32_t item) {
  if (p.count == 0) return;
  item = std::clamp<uint32_t>(item, 1, p.count);
  uint32_t old = p.cur, r = p.row_of(item);
  p.cur = item;
  uint32_t first = p.first_row;
  if (r < first) first = r;
  if (r >= first + uint32_t(p.rows)) first = r - uint32_t(p.rows) + 1;
  if (first != p.first_row) {
    p.first_row = first;
    fetch_page(p);
  } else if (old != item) {
    draw_item(p, old);
    draw_item(p, item);
  }
}

// The item `rows` rows away in the same column, held inside the list.
uint32_t rows_away(const Pick& p, int64_t rows) {
  int64_t r = int64_t(p.row_of(p.cur)) + rows;
  r = std::clamp<int64_t>(r, 0, int64_t(p.total_rows) - 1);
  uint64_t item = uint64_t(r) * p.per_row + p.col_of(p.cur) + 1;
  return uint32_t(std::min<uint64_t>(item, p.count));
}

// PgUp/PgDn: the view and the highlight move by the same number of rows.
void page_move(Pick& p, int64_t rows) {
  int64_t max_first = p.total_rows > uint32_t(p.rows) ? int64_t(p.total_rows) - p.rows : 0;
  int64_t first = std::clamp<int64_t>(int64_t(p.first_row) + rows, 0, max_first);
  uint32_t target = rows_away(p, rows);
  if (uint32_t(first) == p.first_row) {
    move_to(p, target);
    return;
  }
  p.first_row = uint32_t(first);
  p.cur = target;
  uint32_t r = p.row_of(target);
  if (r < p.first_row) p.first_row = r;
  if (r >= p.first_row + uint32_t(p.rows)) p.first_row = r - uint32_t(p.rows) + 1;
  fetch_page(p);
}

bool find_from(Pick& p, const std::string& typed, uint32_t start) {
  for (uint32_t k = 0; k < p.count; ++k) {
    uint32_t item = uint32_t((uint64_t(start) - 1 + k) % p.count) + 1;
    if (PICKSRCH(typed, p.text(item))) {
      move_to(p, item);
      return true;
    }
  }
  return false;
}

void search(Pick& p, uint8_t ch) {
  if (!PICKSRCH || p.count == 0) return;
  std::string more = p.typed + char(ch);
  if (find_from(p, more, p.cur)) {
    p.typed = more;
  } else {
    std::string alone(1, char(ch));
    p.typed = find_from(p, alone, p.cur % p.count + 1) ? alone : "";
  }
}

enum class Outcome { Stay, Enter, Escape };

Outcome on_key(Pick& p, uint16_t key) {
  const uint8_t ch = uint8_t(key & 0xFF), scan = uint8_t(key >> 8);
  const bool extended = ch == 0 || (ch == 0xE0 && scan != 0);
  if (!extended) {
    if (ch == pc::keys::CH_ENTER || ch == pc::keys::CH_CTRL_ENTER) return Outcome::Enter;
    if (ch == pc::keys::CH_ESC) return Outcome::Escape;
    if (ch == pc::keys::CH_BACKSPACE) {
      if (!p.typed.empty()) p.typed.pop_back();
    } else if (ch >= 0x20 && ch != 0x7F) {
      search(p, ch);
    }
    return Outcome::Stay;
  }
  if (scan == 0x3B) {   // F1
    if (PICKHELPPTR) PICKHELPPTR(1, nullptr, uint16_t(std::min<uint32_t>(p.cur, 0xFFFF)));
    draw_page(p);
    return Outcome::Stay;
  }
  if (p.count == 0) return Outcome::Stay;
  p.typed.clear();
  const int64_t page = p.rows;
  switch (scan) {
    case 0x4B: if (p.cur > 1) move_to(p, p.cur - 1); break;             // Left
    case 0x4D: if (p.cur < p.count) move_to(p, p.cur + 1); break;       // Right
    case 0x48: if (p.row_of(p.cur) > 0) move_to(p, rows_away(p, -1)); break;   // Up
    case 0x50: if (p.row_of(p.cur) + 1 < p.total_rows) move_to(p, rows_away(p, 1)); break;
    case 0x47: case 0x84: move_to(p, 1); break;                         // Home, Ctrl+PgUp
    case 0x4F: case 0x76: move_to(p, p.count); break;                   // End, Ctrl+PgDn
    case 0x49: page_move(p, -page); break;                              // PgUp
    case 0x51: page_move(p, page); break;                               // PgDn
    default: break;
  }
  return Outcome::Stay;
}

Outcome on_click(Pick& p, const MouseEvent& ev) {
  if (ev.right_click) return Outcome::Escape;
  if (p.count == 0) return Outcome::Stay;
  if (p.frame && ev.col >= p.x1 && ev.col <= p.x2) {
    if (ev.row == p.y1 && p.row_of(p.cur) > 0) move_to(p, rows_away(p, -1));
    if (ev.row == p.y2 && p.row_of(p.cur) + 1 < p.total_rows) move_to(p, rows_away(p, 1));
  }
  int dr = ev.row - p.top, dc = ev.col - p.left;
  if (dr < 0 || dr >= p.rows || dc < 0 || dc >= p.width) return Outcome::Stay;
  uint32_t col = uint32_t(dc) / p.col_width;
  if (col >= p.per_row) return Outcome::Stay;
  uint64_t item = (uint64_t(p.first_row) + uint32_t(dr)) * p.per_row + col + 1;
  if (item > p.count) return Outcome::Stay;
  move_to(p, uint32_t(item));
  return Outcome::Enter;
}
}  // namespace

void test_fail_pick_window(int nth) { g_fail_countdown = nth; }

bool STRINGALTSRCH(const std::string& typed, const std::string& item) {
  if (typed.size() > item.size()) return false;
  for (size_t i = 0; i < typed.size(); ++i)
    if (std::tolower(uint8_t(typed[i])) != std::tolower(uint8_t(item[i]))) return false;
  return true;
}

bool PICKWINDOW(const PickTextFunc& item_text, uint32_t count, int x1, int y1, int x2,
                int y2, bool frame, const uint8_t colors[6], const std::string& header,
                uint32_t& choice) {
  if (g_fail_countdown > 0 && --g_fail_countdown == 0) return false;
  static const uint8_t PLAIN[6] = {0x07, 0x07, 0x07, 0x70, 0x07, 0x70};
  if (!colors) colors = PLAIN;
  const int inset = frame ? 1 : 0;
  Pick p{item_text, count, colors, frame, x1, y1, x2, y2,
         x1 + inset, y1 + inset, x2 - x1 + 1 - 2 * inset, y2 - y1 + 1 - 2 * inset,
         0, 0, 0};
  if (p.width < 1 || p.rows < 1 || !item_text) return false;
  p.per_row = uint32_t(std::clamp(PICKMATRIX, 1, p.width));
  p.col_width = uint32_t(p.width) / p.per_row;
  p.total_rows = count == 0 ? 0 : (count - 1) / p.per_row + 1;

  WindowPtr w = nullptr;
  if (!MAKEWINDOW(w, x1, y1, x2, y2, frame, true, true, colors[WINDOWATTR],
                  colors[FRAMEATTR], colors[HEADERATTR], header))
    return false;
  if (!DISPLAYWINDOW(w)) {
    KILLWINDOW(w);
    return false;
  }
  const bool cursor_was_hidden = pc::video().cursor_hidden;
  HIDDENCURSOR();
  if (PICK_MOUSE) kit_mouse_show();

  p.cur = count == 0 ? 0 : (choice >= 1 && choice <= count ? choice : 1);
  if (count > 0 && p.row_of(p.cur) >= uint32_t(p.rows))
    p.first_row = std::min(p.row_of(p.cur), p.total_rows - uint32_t(p.rows));
  fetch_page(p);

  Outcome out = Outcome::Stay;
  while (out == Outcome::Stay) {
    uint16_t key = 0;
    MouseEvent ev;
    out = kit_wait_input(key, ev, PICK_MOUSE) ? on_key(p, key) : on_click(p, ev);
  }

  if (PICK_MOUSE) kit_mouse_hide();
  if (!cursor_was_hidden) NORMALCURSOR();
  KILLWINDOW(w);
  PICKCMD_ESCAPED = out == Outcome::Escape ? 1 : 0;
  choice = p.cur;
  return true;
}

}  // namespace kit
