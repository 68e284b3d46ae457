// Text-mode kit: the line editor (READSTRING), the integer entry (READINTEGER) and the
// field editor they share with the entry screens (field_edit.h).
// The prompt is written at the given row and column and the field follows it; the cursor
// shows where the user types and is hidden again when the editor returns. A refused key
// (a full field, a character the field does not take, Enter on a number out of range)
// changes nothing: the machine has no sound.
#include <algorithm>
#include <charconv>

#include "platform/keyboard.h"
#include "platform/kit/edit.h"
#include "platform/kit/field_edit.h"
#include "platform/video.h"

namespace kit {

// Runs one-line text fields on the text screen. READSTRING and READINTEGER each fill a field::Def
// with limits, colours and checks, then run_prompted_field writes the prompt and calls
// field::edit. That loop scrolls, redraws and places the cursor before each wait for a key or
// click, and changes the text in place until something ends it. The two entry functions decide
// what an Esc means for the caller's value, copy the outcome to ESCAPED and draw the final value.
bool ESCAPED = false;
HelpProc EDITHELPPTR = nullptr;

namespace field {

namespace {
// Key words by scan code for the keys that carry no character.
using namespace pc::keys;
enum Scan : uint8_t {
  S_SHIFT_TAB = scan_of(SHIFT_TAB), S_F1 = scan_of(F1), S_HOME = scan_of(HOME),
  S_UP = scan_of(UP), S_LEFT = scan_of(LEFT), S_RIGHT = scan_of(RIGHT), S_END = scan_of(END),
  S_DOWN = scan_of(DOWN), S_INS = scan_of(INS), S_DEL = scan_of(DEL),
  S_CTRL_LEFT = scan_of(CTRL_LEFT), S_CTRL_RIGHT = scan_of(CTRL_RIGHT),
  S_CTRL_END = scan_of(CTRL_END),
};

bool is_blank(char c) { return c == ' '; }

size_t word_left(const std::string& t, size_t pos) {
  while (pos > 0 && is_blank(t[pos - 1])) --pos;
  while (pos > 0 && !is_blank(t[pos - 1])) --pos;
  // Skips blanks first, then the word before them: in "ab cd " position 6 goes to 3.
  return pos;
}

size_t word_right(const std::string& t, size_t pos) {
  while (pos < t.size() && !is_blank(t[pos])) ++pos;
  while (pos < t.size() && is_blank(t[pos])) ++pos;
  // Lands on the start of the next word, or at the end of the text: in "ab  cd" position 0 goes to
  // 4.
  return pos;
}

void draw_from(const Def& def, const std::string& text, size_t first) {
  // Covers the full width, with blanks past the end of the text, so that deleted characters vanish
  // from the screen.
  for (int i = 0; i < def.width; ++i) {
    size_t idx = first + size_t(i);
    uint8_t ch = ' ', attr = def.attr;
    if (idx < text.size()) {
      ch = uint8_t(text[idx]);
      if (ch < 0x20) {
        // A control code shows as a letter in the second colour: 0x01 is drawn as 'A' in cattr.
        // The text itself is not changed.
        ch = uint8_t(ch + 0x40);
        attr = def.cattr;
      }
    }
    FASTWRITE(std::string(1, char(ch)), def.row, def.col + i, attr);
  }
}

// Keeps the cursor inside the field; it may stand just past a field that is full.
void scroll_to(const Def& def, size_t pos, size_t& first) {
  if (pos < first) first = pos;
  size_t limit = def.width <= 0 ? 0
                 : int(pos) >= def.maxlen ? size_t(def.width)
                                           : size_t(def.width - 1);
  // With width 10 and maxlen 20, position 12 gives limit 9 and first = 3, so the cursor sits in
  // the last column. At position 20 the limit is 10 and first = 10, one column past the field. The
  // subtraction cannot wrap, as first was just lowered to pos if needed.
  if (pos - first > limit) first = pos - limit;
}

void place_cursor(const Def& def, size_t pos, size_t first) {
  // A full field that ends at the right edge would put the cursor off the screen, so it stays in
  // the last column.
  GOTOXY(std::min(def.col + int(pos - first), pc::TEXT_COLS), def.row);
}

void type_char(const Def& def, std::string& text, size_t& pos, uint8_t ch, bool insert) {
  // The filter gets `ch` by reference and may replace it; what it leaves there is what is stored.
  if (def.filter && !def.filter(ch, pos, text)) return;
  // Overwriting does not lengthen the text, so it works in a full field. At the end of the text,
  // overwrite mode appends like insert mode.
  if (!insert && pos < text.size()) {
    text[pos++] = char(ch);
  } else if (int(text.size()) < def.maxlen) {
    text.insert(pos++, 1, char(ch));
  }
}

bool in_field(const Def& def, const MouseEvent& ev) {
  return ev.row == def.row && ev.col >= def.col && ev.col < def.col + def.width;
}
}  // namespace

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

int fit_width(int col, int maxlen) {
  // A field of 20 at column 70 of 80 gets 11 visible columns. maxlen is not reduced; the rest is
  // reached by scrolling.
  return std::max(0, std::min(maxlen, pc::TEXT_COLS - col + 1));
}

void draw(const Def& def, const std::string& text) { draw_from(def, text, 0); }

Exit edit(const Def& def, std::string& text, size_t& pos, MouseEvent& click) {
  if (int(text.size()) > def.maxlen) text.resize(size_t(std::max(def.maxlen, 0)));
  // Keeps pos within 0 to text.size(), which the erase and insert calls below depend on.
  pos = std::min(pos, text.size());
  size_t first = 0;
  bool insert = true;
  for (;;) {
    scroll_to(def, pos, first);
    draw_from(def, text, first);
    place_cursor(def, pos, first);
    uint16_t key = 0;
    MouseEvent ev;
    // False means a mouse event arrived in `ev`, true a key in `key`.
    if (!kit_wait_input(key, ev, def.mouse)) {
      if (ev.right_click) return Exit::Escape;
      if (in_field(def, ev)) {
        // Adds the scroll offset: with first = 3, a click on the fifth column gives position 7, or
        // the end of a shorter text.
        pos = std::min(text.size(), first + size_t(ev.col - def.col));
      } else if (def.navigation) {
        click = ev;
        return Exit::Click;
      }
      continue;
    }
    const uint8_t ch = uint8_t(key & 0xFF), scan = uint8_t(key >> 8);
    // Both forms of a cursor key, low byte 0 or 0xE0, go by scan code. A 0xE0 with scan code 0 is
    // an ordinary character.
    const bool extended = ch == 0 || (ch == 0xE0 && scan != 0);
    if (extended) {
      switch (scan) {
        case S_LEFT: if (pos > 0) --pos; break;
        case S_RIGHT: if (pos < text.size()) ++pos; break;
        case S_CTRL_LEFT: pos = word_left(text, pos); break;
        case S_CTRL_RIGHT: pos = word_right(text, pos); break;
        case S_HOME: pos = 0; break;
        case S_END: pos = text.size(); break;
        case S_DEL: if (pos < text.size()) text.erase(pos, 1); break;
        case S_CTRL_END: text.erase(pos); break;
        case S_INS: insert = !insert; break;
        case S_F1:
          if (EDITHELPPTR) EDITHELPPTR(2, nullptr, def.help);
          break;
        case S_UP: if (def.navigation) return Exit::Prev; break;
        case S_DOWN: if (def.navigation) return Exit::Next; break;
        case S_SHIFT_TAB: if (def.navigation) return Exit::Prev; break;
        default: break;
      }
      continue;
    }
    switch (ch) {
      case CH_ENTER:
        // A refused text stays in the field and editing goes on. A field without a `valid` check
        // accepts anything.
        if (!def.valid || def.valid(text)) return Exit::Accept;
        break;
      case CH_CTRL_ENTER:
        if (def.navigation) return Exit::Done;
        if (!def.valid || def.valid(text)) return Exit::Accept;
        break;
      case CH_ESC: return Exit::Escape;
      case CH_TAB: if (def.navigation) return Exit::Next; break;
      case CH_BACKSPACE:
        if (pos > 0) text.erase(--pos, 1);
        break;
      case CH_CTRL_Y:
        text.clear();
        pos = 0;
        break;
      default:
        // Control codes not handled above are dropped here; codes from 0x80 up go on to the
        // filter.
        if (ch >= 0x20 && ch != 0x7F) type_char(def, text, pos, ch, insert);
        break;
    }
  }
}

}  // namespace field

namespace {
// Writes the prompt and runs the field after it; true when it ended with Esc.
bool run_prompted_field(const std::string& prompt, int row, int col, uint8_t pattr,
                        field::Def& def, std::string& text) {
  if (!prompt.empty()) FASTWRITE(prompt, row, col, pattr);
  def.row = row;
  // The field starts right after the prompt: six characters at column 10 put it at column 16.
  def.col = col + int(prompt.size());
  def.width = field::fit_width(def.col, def.maxlen);
  def.mouse = EDIT_MOUSE;
  def.help = 0;
  if (def.mouse) kit_mouse_show();
  NORMALCURSOR();
  size_t pos = text.size();
  MouseEvent click;
  bool escaped = false;
  for (;;) {
    // Other exits than Accept and Escape re-enter the editor with the same text and cursor.
    field::Exit e = field::edit(def, text, pos, click);
    if (e == field::Exit::Accept) break;
    if (e == field::Exit::Escape) {
      escaped = true;
      break;
    }
  }
  HIDDENCURSOR();
  if (def.mouse) kit_mouse_hide();
  return escaped;
}

bool parse_long(const std::string& s, long& out) {
  std::string t = field::trim(s);
  if (t.empty()) return false;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  // The whole text must be a number: "12a", "-" and values too large for a long all fail.
  return ec == std::errc() && end == t.data() + t.size();
}
}  // namespace

void READSTRING(const std::string& prompt, int row, int col, int maxlen, uint8_t fattr,
                uint8_t pattr, uint8_t cattr, bool& escaped, std::string& s, CharFilter accept) {
  field::Def def;
  if (accept) def.filter = [accept](uint8_t& ch, size_t, const std::string&) { return accept(ch); };
  def.maxlen = std::clamp(maxlen, 0, 255);
  def.attr = fattr;
  def.cattr = cattr;
  // Trailing blanks would only fill the field up; the result drops them anyway.
  std::string text = s.substr(0, size_t(def.maxlen));
  // For an all-blank text the search gives npos, and npos + 1 is 0, so everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  escaped = run_prompted_field(prompt, row, col, pattr, def, text);
  ESCAPED = escaped;
  // After Esc the caller's string keeps its old content, though trimmed as well.
  s = field::trim(escaped ? s : text);
  field::draw(def, s);
}

void READINTEGER(const std::string& prompt, int row, int col, int maxlen, uint8_t fattr,
                 uint8_t pattr, long lo, long hi, bool& escaped, long& n) {
  field::Def def;
  def.maxlen = std::clamp(maxlen, 1, 255);
  def.attr = def.cattr = fattr;
  def.filter = [](uint8_t& ch, size_t pos, const std::string& text) {
    if (ch >= '0' && ch <= '9') return true;
    // Typing 1 before "-5" is let through as "1-5"; parse_long then refuses it on Enter.
    return ch == '-' && pos == 0 && (text.empty() || text[0] != '-');
  };
  // The range is tested on Enter and not per key, since 4 must be allowed on the way to 42 when lo
  // is 10.
  def.valid = [lo, hi](const std::string& text) {
    long v = 0;
    return parse_long(text, v) && v >= lo && v <= hi;
  };
  std::string text = std::to_string(n);
  // A number that does not fit starts as an empty field. Cut to maxlen 3, 12345 would turn into
  // 123, a different value.
  if (int(text.size()) > def.maxlen) text.clear();
  escaped = run_prompted_field(prompt, row, col, pattr, def, text);
  ESCAPED = escaped;
  if (!escaped) parse_long(text, n);
  // Drawn from the number, so an entry of "007" ends up shown as "7".
  field::draw(def, std::to_string(n));
}

}  // namespace kit
