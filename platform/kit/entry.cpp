// Text-mode kit: entry screens. A screen is a list of string fields, each with a prompt;
// EDITSCREEN draws every prompt (prompt attribute) and field (field attribute), then
// edits one field at a time in the string attribute, with the line editor's keys.
// Enter, Tab and Down go to the next field, Up and Shift+Tab to the previous one; past
// the first or last field the wrap mode decides: stay (StopAtEdge), go round
// (WrapAtEdge) or end the screen (ExitAtEdge). Ctrl+Enter ends the screen from any
// field. Esc ends it with `escaped` set and the field being edited as it was when the
// cursor came to it; the other fields keep their edits. With ENTRY_MOUSE a click on a
// field moves there and a right click is Esc. Fields are numbered from 1 in the order
// they were added (0 or a number outside the screen starts at the first). When the
// screen ends, every value goes back through its pointer without leading and trailing
// blanks.
// A field holds at most `width` characters, or with a picture as many as the picture
// has: each picture character says what its position takes ('X' anything, '!' anything
// turned to upper case, '9' a digit, '#' a digit, sign or blank, 'A' a letter; any other
// picture character takes anything).
#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/kit/edit.h"
#include "platform/kit/field_edit.h"

namespace kit {

struct ESField {
  std::string prompt;
  int prow, pcol;
  std::string picture;
  int frow, fcol, width;
  uint16_t help;
  std::string* value;
};

struct ESRecord {
  uint8_t prompt_attr = 0x07, field_attr = 0x07, string_attr = 0x70;
  WrapMode wrap = StopAtEdge;
  std::vector<ESField> fields;
};

void INITESRECORD(ESRecordPtr& es) { es = new ESRecord; }
void SETPROMPTATTR(ESRecordPtr es, uint8_t attr) { if (es) es->prompt_attr = attr; }
void SETFIELDATTR(ESRecordPtr es, uint8_t attr) { if (es) es->field_attr = attr; }
void SETSTRINGATTR(ESRecordPtr es, uint8_t attr) { if (es) es->string_attr = attr; }
void SETWRAPMODE(ESRecordPtr es, WrapMode mode) { if (es) es->wrap = mode; }

void ADDSTRINGFIELD(ESRecordPtr es, const std::string& prompt, int prow, int pcol,
                    const std::string& picture, int frow, int fcol, int width,
                    uint16_t help, std::string* value) {
  if (!es) return;
  es->fields.push_back({prompt, prow, pcol, picture, frow, fcol, std::max(width, 0), help,
                        value});
}

void DISPOSEESRECORD(ESRecordPtr& es) {
  delete es;
  es = nullptr;
}

namespace {
bool picture_allows(char p, uint8_t& ch) {
  switch (p) {
    case '!': ch = uint8_t(std::toupper(ch)); return true;
    case '9': return std::isdigit(ch);
    case '#': return std::isdigit(ch) || ch == '-' || ch == '+' || ch == ' ';
    case 'A': return std::isalpha(ch);
    default: return true;
  }
}

field::Def def_of(const ESRecord& es, const ESField& f, uint8_t attr) {
  field::Def def;
  def.row = f.frow;
  def.col = f.fcol;
  def.maxlen = std::min<int>(255, f.picture.empty() ? f.width : int(f.picture.size()));
  def.width = field::fit_width(f.fcol, f.width);
  def.attr = def.cattr = attr;
  def.navigation = true;
  def.mouse = ENTRY_MOUSE;
  def.help = f.help;
  if (!f.picture.empty()) {
    std::string pic = f.picture;
    def.filter = [pic](uint8_t& ch, size_t pos, const std::string&) {
      return pos < pic.size() && picture_allows(pic[pos], ch);
    };
  }
  return def;
}

int field_at(const ESRecord& es, const MouseEvent& ev) {
  for (size_t i = 0; i < es.fields.size(); ++i) {
    const ESField& f = es.fields[i];
    if (ev.row == f.frow && ev.col >= f.fcol && ev.col < f.fcol + f.width) return int(i);
  }
  return -1;
}

// The next field from `cur` in direction `step`; -1 when the screen ends.
int step_field(const ESRecord& es, int cur, int step) {
  int n = int(es.fields.size()), next = cur + step;
  if (next >= 0 && next < n) return next;
  switch (es.wrap) {
    case WrapAtEdge: return (next + n) % n;
    case ExitAtEdge: return -1;
    default: return cur;
  }
}
}  // namespace

void EDITSCREEN(ESRecordPtr es, int start_field, bool& escaped) {
  escaped = false;
  ESCAPED = false;
  if (!es || es->fields.empty()) return;
  const int n = int(es->fields.size());
  std::vector<std::string> work(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const ESField& f = es->fields[size_t(i)];
    field::Def def = def_of(*es, f, es->field_attr);
    std::string& w = work[size_t(i)];
    w = f.value ? f.value->substr(0, size_t(std::max(def.maxlen, 0))) : "";
    w.erase(w.find_last_not_of(' ') + 1);   // trailing blanks would only fill the field
    if (!f.prompt.empty()) FASTWRITE(f.prompt, f.prow, f.pcol, es->prompt_attr);
    field::draw(def, w);
  }

  if (ENTRY_MOUSE) kit_mouse_show();
  NORMALCURSOR();
  int cur = start_field >= 1 && start_field <= n ? start_field - 1 : 0;
  size_t pos = work[size_t(cur)].size();
  std::string before = work[size_t(cur)];   // the field as the cursor found it
  for (;;) {
    const ESField& f = es->fields[size_t(cur)];
    std::string& text = work[size_t(cur)];
    MouseEvent click;
    field::Exit e = field::edit(def_of(*es, f, es->string_attr), text, pos, click);
    if (e == field::Exit::Escape) text = before;
    field::draw(def_of(*es, f, es->field_attr), text);
    int next = cur;
    switch (e) {
      case field::Exit::Escape: escaped = true; next = -1; break;
      case field::Exit::Done: next = -1; break;
      case field::Exit::Accept:
      case field::Exit::Next: next = step_field(*es, cur, 1); break;
      case field::Exit::Prev: next = step_field(*es, cur, -1); break;
      case field::Exit::Click: {
        int at = field_at(*es, click);
        if (at >= 0) {
          next = at;
          pos = size_t(click.col - es->fields[size_t(at)].fcol);
        }
        break;
      }
    }
    if (next < 0) break;
    if (e != field::Exit::Click) pos = work[size_t(next)].size();
    if (next != cur) before = work[size_t(next)];
    cur = next;
  }
  HIDDENCURSOR();
  if (ENTRY_MOUSE) kit_mouse_hide();

  for (int i = 0; i < n; ++i) {
    const ESField& f = es->fields[size_t(i)];
    work[size_t(i)] = field::trim(work[size_t(i)]);
    field::draw(def_of(*es, f, es->field_attr), work[size_t(i)]);
    if (f.value) *f.value = work[size_t(i)];
  }
  ESCAPED = escaped;
}

}  // namespace kit
