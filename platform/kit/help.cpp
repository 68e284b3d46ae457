// The help viewer: shows a topic of an open help file in a framed window that saves the
// screen under it, scrolls its text, lets the user walk and follow its cross references,
// go back along the topics already shown, and pick any topic from an index of titles.
// Colours come from the caller's HELPCOLORARRAY at every draw.
#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/keyboard.h"
#include "platform/kit/colors.h"
#include "platform/kit/help.h"
#include "platform/kit/kit_help_data.h"
#include "platform/kit/kit_help_format.h"
#include "platform/kit/pick.h"
#include "platform/kit/window.h"
#include "platform/mouse.h"
#include "platform/video.h"

namespace kit {

namespace {

namespace key = pc::keys;

constexpr size_t HISTORY_LIMIT = 100;
constexpr char ARROW_UP = '\x18', ARROW_DOWN = '\x19';

struct Place {             // a topic as the user left it
  const HelpTopic* topic;
  int top;
  int sel;
};

// Shows one topic at a time in one window. `win_` doubles as the running flag: closing it, or
// failing to open the next topic's window, ends the loop in `run`. Holds the help record by
// reference and topics by pointer, so the record must outlive the viewer and its topics must stay
// in place.
class Viewer {
 public:
  // The frame takes a row and a column on each side, and the text keeps one more blank column
  // inside it: rows 1 to 25 and width 80 give 23 text rows of 76 characters.
  explicit Viewer(const HelpRec& h)
      : h_(h), x2_(h.x1 + h.width - 1), rows_(h.y2 - h.y1 - 1), text_w_(h.width - 4) {}

  // False only when the first window cannot be made.
  bool run(const HelpTopic* t) {
    if (!open(t, 0)) return false;
    const bool cursor_was_hidden = pc::video().cursor_hidden;
    HIDDENCURSOR();
    // Show the pointer only when it is hidden, so the caller finds it as it left it.
    const bool show_pointer = HELP_MOUSE && pc::mouse_state().hide_counter < 0;
    if (show_pointer) kit_mouse_show();
    while (win_) {
      uint16_t k = 0;
      MouseEvent ev;
      if (kit_wait_input(k, ev, HELP_MOUSE))
        on_key(k);
      else
        on_click(ev);
    }
    if (show_pointer) kit_mouse_hide();
    if (!cursor_was_hidden) NORMALCURSOR();
    return true;
  }

 private:
  const HelpRec& h_;
  int x2_, rows_, text_w_;
  WindowPtr win_ = nullptr;
  const HelpTopic* cur_ = nullptr;
  // First text line shown, and the index in `cur_->refs` of the selected reference, -1 for none.
  int top_ = 0, sel_ = -1;
  std::vector<Place> history_;

  uint8_t color(HELPCOLORTYPE c) const { return h_.colors ? h_.colors[c] : 0x07; }
  int lines() const { return int(cur_->lines.size()); }
  int max_top() const { return std::max(0, lines() - rows_); }
  bool visible(int ref) const {
    int line = cur_->refs[size_t(ref)].line;
    return line >= top_ && line < top_ + rows_;
  }

  void close() {
    if (win_) KILLWINDOW(win_);
    win_ = nullptr;
  }

  // Replaces the window with one for topic t; false (and no window) when it cannot be made.
  bool open(const HelpTopic* t, int top, int sel = -2) {
    // The old window goes first, so the new one saves the caller's screen and not the previous
    // topic.
    close();
    WindowPtr w = nullptr;
    if (!MAKEWINDOW(w, h_.x1, h_.y1, x2_, h_.y2, true, true, true, color(TEATTR),
                    color(FRATTR), color(HEATTR), t->title))
      return false;
    if (!DISPLAYWINDOW(w)) {
      KILLWINDOW(w);
      return false;
    }
    win_ = w;
    cur_ = t;
    top_ = std::clamp(top, 0, max_top());
    // -2 asks for a default selection; -1 is a real value, which `back` may hand in for a topic
    // left with nothing selected.
    sel_ = sel == -2 ? first_visible_ref() : sel;
    draw();
    return true;
  }

  int first_visible_ref() const {
    for (size_t i = 0; i < cur_->refs.size(); ++i)
      if (visible(int(i))) return int(i);
    return -1;
  }

  uint8_t run_attr(const HelpRun& r, int ref_index) const {
    switch (r.kind) {
      case helpfmt::RUN_SPECIAL1: return color(SPATT1);
      case helpfmt::RUN_SPECIAL2: return color(SPATT2);
      case helpfmt::RUN_SPECIAL3: return color(SPATT3);
      case helpfmt::RUN_XREF: return ref_index == sel_ ? color(XSATTR) : color(XRATTR);
      default: return color(TEATTR);
    }
  }

  // `ref_index` runs on from line to line, numbering the reference runs as they are met. This
  // matches `sel_` only while `cur_->refs` lists them in the same order as the text.
  void draw_line(int row, int li, int& ref_index) {
    FASTWRITE(std::string(size_t(h_.width - 2), ' '), row, h_.x1 + 1, color(TEATTR));
    if (li >= lines()) return;
    int col = 0;
    for (const HelpRun& r : cur_->lines[size_t(li)]) {
      // Counted before the width check, so a reference cut off at the right edge still uses up its
      // number.
      int is_ref = r.kind == helpfmt::RUN_XREF ? ref_index++ : -1;
      int room = text_w_ - col;
      if (room > 0 && !r.text.empty())
        FASTWRITE(r.text.substr(0, size_t(room)), row, h_.x1 + 2 + col, run_attr(r, is_ref));
      col += int(r.text.size());
    }
  }

  void draw() {
    int ref_index = 0;
    // References above the page must be counted too: with three of them scrolled off, the first
    // one on the page is number 3.
    for (int li = 0; li < top_; ++li)
      for (const HelpRun& r : cur_->lines[size_t(li)])
        if (r.kind == helpfmt::RUN_XREF) ++ref_index;
    for (int r = 0; r < rows_; ++r) draw_line(h_.y1 + 1 + r, top_ + r, ref_index);
    uint8_t f = color(FRATTR);
    // The arrows stand in the right border. At either end of the text the border character is
    // written back, because scrolling redraws inside the same window.
    FASTWRITE(std::string(1, top_ > 0 ? ARROW_UP : char(FRAMECHARS[5])), h_.y1 + 1, x2_, f);
    FASTWRITE(std::string(1, top_ < max_top() ? ARROW_DOWN : char(FRAMECHARS[5])), h_.y2 - 1,
              x2_, f);
    std::string hint = " F1 Index  Bksp Back  Esc Close ";
    if (int(hint.size()) <= h_.width - 4)
      FASTWRITE(hint, h_.y2, h_.x1 + (h_.width - int(hint.size())) / 2, f);
  }

  void scroll_to(int top) {
    top_ = std::clamp(top, 0, max_top());
    // A selection that is still on the page survives scrolling; otherwise the first reference on
    // the page takes over, or none.
    if (sel_ < 0 || !visible(sel_)) sel_ = first_visible_ref();
    draw();
  }

  void select(int ref) {
    sel_ = ref;
    int line = cur_->refs[size_t(ref)].line;
    if (line < top_) top_ = line;
    if (line >= top_ + rows_) top_ = line - rows_ + 1;
    draw();
  }

  void next_ref(int step) {
    int n = int(cur_->refs.size());
    if (n == 0) return;
    if (sel_ >= 0) {
      // Adding n keeps the remainder from going negative: from reference 0 of 5, a step of -1
      // gives 4.
      select((sel_ + step + n) % n);
      return;
    }
    // Nothing selected: start from what is on the page, in the direction asked.
    int pick = step > 0 ? 0 : n - 1;
    // If no reference lies in that direction, `pick` keeps its wrapped-round start value.
    for (int i = 0; i < n; ++i) {
      int j = step > 0 ? i : n - 1 - i;
      int line = cur_->refs[size_t(j)].line;
      if (step > 0 ? line >= top_ : line < top_ + rows_) { pick = j; break; }
    }
    select(pick);
  }

  void go(uint16_t target) {
    const HelpTopic* t = help_find_topic(h_, target);
    if (!t) return;
    // At the limit the oldest place is dropped, so `back` reaches the latest 100 at most.
    if (history_.size() == HISTORY_LIMIT) history_.erase(history_.begin());
    // Must come before `open`, which overwrites all three values.
    history_.push_back({cur_, top_, sel_});
    open(t, 0);
  }

  void back() {
    if (history_.empty()) return;
    Place p = history_.back();
    history_.pop_back();
    open(p.topic, p.top, p.sel);
  }

  void index();

  void on_key(uint16_t k) {
    // Tests the character byte alone, so any key word carrying 0x1B closes the viewer, Ctrl+[
    // (0x1A1B) as well as Esc (0x011B).
    if ((k & 0xFF) == key::CH_ESC) { close(); return; }
    switch (k) {
      case key::UP: scroll_to(top_ - 1); break;
      case key::DOWN: scroll_to(top_ + 1); break;
      case key::PGUP: scroll_to(top_ - rows_); break;
      case key::PGDN: scroll_to(top_ + rows_); break;
      case key::HOME: case key::CTRL_HOME: scroll_to(0); break;
      case key::END: case key::CTRL_END: scroll_to(max_top()); break;
      case key::TAB: case key::RIGHT: next_ref(1); break;
      case key::SHIFT_TAB: case key::LEFT: next_ref(-1); break;
      case key::ENTER: case key::PAD_ENTER:
        if (sel_ >= 0) go(cur_->refs[size_t(sel_)].target);
        break;
      case key::BACKSPACE: case key::ALT_B: back(); break;
      case key::F1: index(); break;
      default: break;
    }
  }

  void on_click(const MouseEvent& ev) {
    if (!ev.left_click) return;
    // The border cells that hold the arrows scroll by a whole page, where the Up and Down keys
    // move one line.
    if (ev.col == x2_ && ev.row == h_.y1 + 1) { scroll_to(top_ - rows_); return; }
    if (ev.col == x2_ && ev.row == h_.y2 - 1) { scroll_to(top_ + rows_); return; }
    int li = top_ + ev.row - (h_.y1 + 1);
    int col = ev.col - (h_.x1 + 2);
    if (ev.row <= h_.y1 || ev.row >= h_.y2 || col < 0 || col >= text_w_) return;
    for (const HelpRef& r : cur_->refs)
      if (r.line == li && col >= r.col && col < r.col + r.len) {
        go(r.target);
        return;
      }
  }
};

std::string lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The index: every topic by title, alphabetically; choosing one shows it, Esc returns.
void Viewer::index() {
  std::vector<const HelpTopic*> order;
  size_t longest = 0;
  for (const HelpTopic& t : h_.topics) {
    order.push_back(&t);
    longest = std::max(longest, t.title.size());
  }
  // Stable, so titles that differ only in case stay in the order of the help record.
  std::stable_sort(order.begin(), order.end(), [](const HelpTopic* a, const HelpTopic* b) {
    return lower(a->title) < lower(b->title);
  });
  // Items count from 1 here, and the list opens on the topic being shown.
  uint32_t choice = 1;
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] == cur_) choice = uint32_t(i + 1);
  int w = std::clamp(int(longest) + 4, 16, h_.pick_width);
  // Moves the list left when it would pass column 80: a width of 40 allows column 41 at most.
  int x1 = std::min(h_.x1, 81 - w);
  const uint8_t colors[6] = {color(TEATTR), color(FRATTR), color(HEATTR),
                             color(XSATTR), color(XRATTR), color(XSATTR)};
  // The picker is set up through globals, so the caller's values are put back as soon as it
  // returns.
  int saved_matrix = PICKMATRIX;
  PickSearchFunc saved_search = PICKSRCH;
  HelpProc saved_help = PICKHELPPTR;
  PICKMATRIX = 1;
  PICKSRCH = STRINGALTSRCH;
  PICKHELPPTR = nullptr;   // F1 in the index must not open help over help
  bool shown = PICKWINDOW(
      [&](uint32_t item) {
        return item >= 1 && item <= order.size() ? order[item - 1]->title : std::string();
      },
      uint32_t(order.size()), x1, h_.y1, x1 + w - 1, h_.y2, true, colors, "Help topics",
      choice);
  PICKMATRIX = saved_matrix;
  PICKSRCH = saved_search;
  PICKHELPPTR = saved_help;
  // Choosing the topic already shown changes nothing and adds no history entry.
  if (shown && !PICKCMD_ESCAPED && choice >= 1 && choice <= order.size() &&
      order[choice - 1] != cur_)
    go(order[choice - 1]->number);
}

}  // namespace

// Returns once the user has closed the viewer. False means nothing was shown: no help record, no
// such topic, or no window for it.
bool SHOWHELP(HelpPtr h, uint16_t topic) {
  if (!h) return false;
  const HelpTopic* t = help_find_topic(*h, topic);
  if (!t) return false;
  Viewer v(*h);
  return v.run(t);
}

}  // namespace kit
