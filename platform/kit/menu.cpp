// Text-mode kit: pull-down menus. A menu is a tree of submenus; the open ones form a
// chain from the top level down, each drawn as a framed box that keeps the cells under
// it (with its shadow) and under its help row, and puts them back when it closes.
//
// Boxes. A horizontal submenu at (col, row) is a box from column col, rows row..row+2,
// with item k's name at column col + display position on row row+1, and room for the
// rightmost name and one blank. A vertical submenu at (col, row) is a box from there,
// item k on row row + display position, one blank before each name and the inside as
// wide as the longest name plus 2 blanks. Names keep their trailing blanks.
// Colours: frame FRAMECOLOR, header (centred on the top frame line) HEADERCOLOR, items
// BODYCOLOR, the highlighted item SELECTCOLOR (the whole inside row of a vertical
// submenu, the name on a bar), the pick letter HILITECOLOR (highlighted or not), the
// help row (80 columns, the highlighted item's help from column 1) HELPCOLOR, and the
// shadow SHADOWCOLOR when the menu mode asks for shadows.
#include "platform/kit/menu.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/keyboard.h"
#include "platform/kit/colors.h"
#include "platform/kit/kit_window_draw.h"
#include "platform/kit/window.h"
#include "platform/mouse.h"

namespace kit {

HelpProc MENUHELPPTR = nullptr;

struct SubMenu;

struct MenuItem {
  std::string name;
  int display, select;
  long key;
  std::string help;
  void* ptr;
  SubMenu* sub = nullptr;
};

struct SubMenu {
  int col, row, helprow;
  Orientation orient;
  uint8_t frame[6];
  const uint8_t* colors;   // the caller's array, read at every draw
  std::string header;
  std::vector<MenuItem> items;
  SubMenu* parent = nullptr;
  int current = 0;        // the highlighted item, kept while the menu lives
  bool open = false;
  draw::SavedArea under, help_under;
};

struct MenuRec {
  std::string selectkeys;
  MenuUserProc userproc = nullptr;
  std::vector<std::unique_ptr<SubMenu>> subs;   // the first is the top level
  SubMenu* level = nullptr;                     // where MENUITEM adds
  SubMenu* last_sub = nullptr;                  // the last item declared: its submenu
  int last_item = -1;                           //   and its index there
  bool explode = false, shadow = false, noise = false;
  bool mouse = false;                           // MENUCHOICE shows the pointer
  std::vector<SubMenu*> chain;                  // open submenus, the top level first
  SubMenu* last_active = nullptr;               // the deepest one when last erased
};

namespace {

using namespace pc::keys;
constexpr uint16_t K_ENTER = ENTER, K_ESC = ESC, K_F1 = F1, K_UP = UP, K_DOWN = DOWN,
                   K_LEFT = LEFT, K_RIGHT = RIGHT, K_HOME = HOME, K_END = END;

struct Box {
  int x1, y1, x2, y2;
};

Box box_of(const SubMenu& s) {
  if (s.orient == Horizontal) {
    int right = 0;
    for (const MenuItem& it : s.items) right = std::max(right, it.display + int(it.name.size()));
    return {s.col, s.row, s.col + right + 1, s.row + 2};
  }
  int longest = 0, bottom = 0;
  for (const MenuItem& it : s.items) {
    longest = std::max(longest, int(it.name.size()));
    bottom = std::max(bottom, it.display);
  }
  return {s.col, s.row, s.col + longest + 3, s.row + bottom + 1};
}

// The cells item i covers (what is highlighted and what a click hits) and its name's column.
struct Span {
  int row, x1, x2, name_col;
};

Span span_of(const SubMenu& s, int i) {
  const MenuItem& it = s.items[size_t(i)];
  if (s.orient == Horizontal) {
    int c = s.col + it.display;
    return {s.row + 1, c, c + int(it.name.size()) - 1, c};
  }
  Box b = box_of(s);
  return {s.row + it.display, b.x1 + 1, b.x2 - 1, b.x1 + 2};
}

bool inside(int col, int row, int x1, int y1, int x2, int y2) {
  return col >= x1 && col <= x2 && row >= y1 && row <= y2;
}

void draw_item(const SubMenu& s, int i, bool selected) {
  const MenuItem& it = s.items[size_t(i)];
  Span sp = span_of(s, i);
  uint8_t attr = s.colors[selected ? SELECTCOLOR : BODYCOLOR];
  draw::fill(sp.x1, sp.row, sp.x2, sp.row, ' ', attr);
  draw::write(it.name, sp.row, sp.name_col, attr);
  if (it.select >= 1 && it.select <= int(it.name.size()))
    draw::write(it.name.substr(size_t(it.select - 1), 1), sp.row, sp.name_col + it.select - 1,
                s.colors[HILITECOLOR]);
}

void draw_help(const SubMenu& s) {
  if (s.helprow < 1 || s.helprow > 25 || s.items.empty()) return;
  std::string text = s.items[size_t(s.current)].help.substr(0, 80);
  text.resize(80, ' ');
  draw::write(text, s.helprow, 1, s.colors[HELPCOLOR]);
}

void draw_level(const MenuRec& m, const SubMenu& s) {
  Box b = box_of(s);
  draw::fill(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1, ' ', s.colors[BODYCOLOR]);
  draw::frame(b.x1, b.y1, b.x2, b.y2, s.frame, s.colors[FRAMECOLOR]);
  draw::header(b.x1, b.y1, b.x2, s.header, s.colors[HEADERCOLOR]);
  for (int i = 0; i < int(s.items.size()); ++i) draw_item(s, i, i == s.current);
  if (m.shadow) draw::shadow(b.x1, b.y1, b.x2, b.y2, s.colors[SHADOWCOLOR]);
  draw_help(s);
}

void open_level(MenuRec& m, SubMenu& s) {
  if (s.items.empty()) return;
  s.current = std::clamp(s.current, 0, int(s.items.size()) - 1);
  Box b = box_of(s);
  int sx2 = b.x2, sy2 = b.y2;
  if (m.shadow) draw::shadow_extent(sx2, sy2);
  s.under = draw::save_area(b.x1, b.y1, sx2, sy2);
  s.help_under = s.helprow >= 1 && s.helprow <= 25 ? draw::save_area(1, s.helprow, 80, s.helprow)
                                                   : draw::SavedArea{};
  if (m.explode)
    draw::explode(b.x1, b.y1, b.x2, b.y2, true, s.frame, s.colors[FRAMECOLOR], s.colors[BODYCOLOR]);
  draw_level(m, s);
  s.open = true;
  m.chain.push_back(&s);
}

void close_level(MenuRec& m) {
  SubMenu& s = *m.chain.back();
  draw::restore_area(s.under);
  draw::restore_area(s.help_under);
  s.open = false;
  m.last_active = &s;
  m.chain.pop_back();
}

void close_all(MenuRec& m) {
  while (!m.chain.empty()) close_level(m);
}

void highlight(SubMenu& s, int i) {
  if (i == s.current) return;
  if (s.open) draw_item(s, s.current, false);
  s.current = i;
  if (s.open) {
    draw_item(s, s.current, true);
    draw_help(s);
  }
}

void move(SubMenu& s, int delta) {
  int n = int(s.items.size());
  highlight(s, ((s.current + delta) % n + n) % n);
}

// What a key or a click did: nothing the program sees yet, or a choice.
struct Outcome {
  bool done = false;
  long key = 0;
  char ch = 0;
};

Outcome chosen(long key, char ch) { return Outcome{true, key, ch}; }

// Item i of the deepest open submenu is chosen: its submenu opens, or it is the answer.
Outcome choose(MenuRec& m, int i, char ch) {
  SubMenu& s = *m.chain.back();
  highlight(s, i);
  const MenuItem& it = s.items[size_t(i)];
  if (it.sub && !it.sub->items.empty()) {
    open_level(m, *it.sub);
    return {};
  }
  return chosen(it.key, ch);
}

// Left or Right that leaves a submenu: the nearest horizontal bar above it moves to its
// neighbour, whose submenu (if any) opens.
void to_neighbour(MenuRec& m, int delta) {
  int bar = -1;
  for (int i = int(m.chain.size()) - 2; i >= 0 && bar < 0; --i)
    if (m.chain[size_t(i)]->orient == Horizontal) bar = i;
  if (bar < 0) return;
  while (int(m.chain.size()) > bar + 1) close_level(m);
  SubMenu& b = *m.chain.back();
  move(b, delta);
  const MenuItem& it = b.items[size_t(b.current)];
  if (it.sub && !it.sub->items.empty()) open_level(m, *it.sub);
}

Outcome pick_letter(MenuRec& m, uint8_t c) {
  SubMenu& s = *m.chain.back();
  if (m.selectkeys.find(char(c)) != std::string::npos)
    return chosen(s.items[size_t(s.current)].key, char(c));
  for (int i = 0; i < int(s.items.size()); ++i) {
    const MenuItem& it = s.items[size_t(i)];
    if (it.select < 1 || it.select > int(it.name.size())) continue;
    if (std::toupper((unsigned char)it.name[size_t(it.select - 1)]) == std::toupper(c))
      return choose(m, i, char(c));
  }
  return {};
}

Outcome on_key(MenuRec& m, uint16_t key) {
  SubMenu& s = *m.chain.back();
  const MenuItem& it = s.items[size_t(s.current)];
  const bool bar = s.orient == Horizontal;
  switch (key) {
    case K_ESC:
      if (m.chain.size() > 1) {
        close_level(m);
        return {};
      }
      return chosen(it.key, char(CH_ESC));
    case K_ENTER:
      return choose(m, s.current, char(CH_ENTER));
    case K_F1:
      if (MENUHELPPTR) MENUHELPPTR(3, it.ptr, uint16_t(it.key));
      if (m.mouse) kit_mouse_show();   // the help viewer may have hidden the pointer
      return {};
    case K_HOME:
      highlight(s, 0);
      return {};
    case K_END:
      highlight(s, int(s.items.size()) - 1);
      return {};
    case K_LEFT:
    case K_RIGHT: {
      int delta = key == K_LEFT ? -1 : 1;
      if (bar) {
        move(s, delta);
      } else if (key == K_RIGHT && it.sub && !it.sub->items.empty()) {
        open_level(m, *it.sub);
      } else if (key == K_LEFT && s.parent && s.parent->orient == Vertical && m.chain.size() > 1) {
        close_level(m);
      } else {
        to_neighbour(m, delta);
      }
      return {};
    }
    case K_UP:
    case K_DOWN:
      if (!bar) {
        move(s, key == K_UP ? -1 : 1);
      } else if (key == K_DOWN && it.sub && !it.sub->items.empty()) {
        open_level(m, *it.sub);
      }
      return {};
    default:
      break;
  }
  uint8_t c = uint8_t(key & 0xFF);
  if (c >= 0x20 && c != 0x7F) return pick_letter(m, c);
  return {};
}

Outcome on_click(MenuRec& m, const MouseEvent& ev) {
  if (!ev.left_click) return on_key(m, K_ESC);   // the right button acts as Esc
  for (int l = int(m.chain.size()) - 1; l >= 0; --l) {
    const SubMenu& s = *m.chain[size_t(l)];
    for (int i = 0; i < int(s.items.size()); ++i) {
      Span sp = span_of(s, i);
      if (!inside(ev.col, ev.row, sp.x1, sp.row, sp.x2, sp.row)) continue;
      while (int(m.chain.size()) > l + 1) close_level(m);
      return choose(m, i, char(CH_ENTER));
    }
    Box b = box_of(s);
    if (inside(ev.col, ev.row, b.x1, b.y1, b.x2, b.y2)) return {};   // on the box, off the items
  }
  return {};
}

bool belongs(const MenuRec& m, const SubMenu* s) {
  for (const auto& p : m.subs)
    if (p.get() == s) return true;
  return false;
}

}  // namespace

MenuPtr NEWMENU(const std::string& selectkeys, MenuUserProc userproc) {
  MenuPtr m = new MenuRec;
  m->selectkeys = selectkeys;
  m->userproc = userproc;
  m->explode = EXPLODE;
  m->shadow = SHADOW;
  m->noise = SOUNDFLAGW;
  return m;
}

void SUBMENU(MenuPtr m, int col, int row, int helprow, Orientation orient,
             const uint8_t frame[6], const uint8_t colors[8], const std::string& header) {
  if (!m) return;
  auto s = std::make_unique<SubMenu>();
  s->col = col;
  s->row = row;
  s->helprow = helprow;
  s->orient = orient;
  std::copy(frame ? frame : FRAMECHARS, (frame ? frame : FRAMECHARS) + 6, s->frame);
  static const uint8_t PLAIN[8] = {0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07};
  s->colors = colors ? colors : PLAIN;
  s->header = header;
  if (!m->subs.empty() && m->last_sub && m->last_item >= 0) {
    s->parent = m->last_sub;
    m->last_sub->items[size_t(m->last_item)].sub = s.get();
  }
  m->last_sub = nullptr;
  m->last_item = -1;
  m->level = s.get();
  m->subs.push_back(std::move(s));
}

void MENUITEMPTR(MenuPtr m, const std::string& name, int displaypos, int selectpos,
                 long key, const std::string& help, void* ptr) {
  if (!m || !m->level) return;
  m->level->items.push_back(MenuItem{name, displaypos, selectpos, key, help, ptr, nullptr});
  m->last_sub = m->level;
  m->last_item = int(m->level->items.size()) - 1;
}

void MENUITEM(MenuPtr m, const std::string& name, int displaypos, int selectpos, long key,
              const std::string& help) {
  MENUITEMPTR(m, name, displaypos, selectpos, key, help, nullptr);
}

void POPSUBLEVEL(MenuPtr m) {
  if (!m || !m->level) return;
  if (m->level->parent) m->level = m->level->parent;
  m->last_sub = nullptr;
  m->last_item = -1;
}

void RESETMENU(MenuPtr m) {
  if (!m) return;
  close_all(*m);
  for (auto& s : m->subs) s->current = 0;
}

void MENUMODE(MenuPtr m, bool explode, bool shadow, bool noise) {
  if (!m) return;
  m->explode = explode;
  m->shadow = shadow;
  m->noise = noise;
}

long MENUCHOICE(MenuPtr m, char& ch) {
  if (!m || m->subs.empty() || m->subs.front()->items.empty()) {
    ch = char(CH_ESC);
    return 0;
  }
  if (m->chain.empty()) open_level(*m, *m->subs.front());
  const bool mouse = MENU_MOUSE && !pc::mouse_vector_empty();
  m->mouse = mouse;
  if (mouse) kit_mouse_show();
  Outcome o;
  while (!o.done) {
    if (m->userproc) m->userproc();
    uint16_t key = 0;
    MouseEvent ev;
    o = kit_wait_input(key, ev, mouse) ? on_key(*m, key) : on_click(*m, ev);
  }
  if (mouse) kit_mouse_hide();
  m->mouse = false;
  ch = o.ch;
  return o.key;
}

void ERASEMENU(MenuPtr m, bool reset) {
  if (!m) return;
  close_all(*m);
  if (reset) RESETMENU(m);
}

void DISPOSEMENU(MenuPtr& m) {
  if (!m) return;
  close_all(*m);
  delete m;
  m = nullptr;
}

void ERASEMENUONTOSTACK(MenuPtr m, MenuStack& stack) {
  stack.items.clear();
  if (!m || m->subs.empty()) return;
  if (m->chain.empty()) {
    stack.items.push_back(m->subs.front().get());   // drawn again, it shows the top level
    return;
  }
  for (SubMenu* s : m->chain) stack.items.push_back(s);
  close_all(*m);
}

void DRAWMENUFROMSTACK(MenuPtr m, MenuStack& stack) {
  if (m) {
    for (void* p : stack.items) {
      SubMenu* s = static_cast<SubMenu*>(p);
      if (!belongs(*m, s) || s->open) continue;
      bool fits = m->chain.empty() ? s == m->subs.front().get() : s->parent == m->chain.back();
      if (!fits) continue;
      if (s->parent) {   // the parent shows the item the submenu hangs from
        auto& items = s->parent->items;
        for (int i = 0; i < int(items.size()); ++i)
          if (items[size_t(i)].sub == s) highlight(*s->parent, i);
      }
      open_level(*m, *s);
    }
  }
  stack.items.clear();
}


}  // namespace kit
