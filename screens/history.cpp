// The edit screens' history and compare; see history.h.
#include "screens/history.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "dialogs/graph_state.h"
#include "platform/keyboard.h"
#include "screens/ptkgraph.h"
#include "screens/ptkgrapi.h"
#include "store/records.h"

namespace ptk {

namespace {
using Record = std::vector<uint8_t>;

struct History {
  bool open = false;
  bool comparing = false;
  bool redrawn = false;
  Record opened;     // the record as the screen opened it
  Record working;    // while comparing: the working record, put aside
  Record before;     // the record before the edit routine that runs now
  std::deque<Record> undo, redo;
};
History H;
History LAST;          // the history of the screen that ended last
bool RESUME = false;   // the next open takes LAST up

Record copy_of(std::span<const uint8_t> r) { return Record(r.begin(), r.end()); }
bool equal(std::span<const uint8_t> a, const Record& b) { return std::ranges::equal(a, b); }

// The structures of the pair 1 and pair 2 of a tone record.
bool structure_differs(const Record& a, std::span<const uint8_t> b) {
  constexpr size_t S1 = offsetof(T_TONE_RECORD, S_PARTIAL_1), S2 = offsetof(T_TONE_RECORD, S_PARTIAL_2);
  return a[S1] != b[S1] || a[S2] != b[S2];
}

// The screen drawn afresh for the working record, which replaced SHOWN. A change of
// structure builds the tone screen's list again, its wave section wired as it now is.
void draw_again(const Record& shown) {
  H.redrawn = true;
  if (GRAPH_TYPE == T_GRAPH_TYPE::G_TIMBRE) {
    PTKGRAPI_DRAW_MAIN(DRAW_AGAIN);
  } else if (structure_differs(shown, working_record())) {
    PTKGRAPH_FREE_MICE();
    PTKGRAPH_DRAW_MAIN(DRAW_ALL);
  } else {
    PTKGRAPH_DRAW_MAIN(DRAW_AGAIN);
  }
}

// Puts R into the working record and draws the screen for it.
void show(const Record& r) {
  const Record shown = copy_of(working_record());
  std::ranges::copy(r, working_record().begin());
  draw_again(shown);
}

// Back from the compare to the working record, without a redraw.
void leave_compare() {
  std::ranges::copy(H.working, working_record().begin());
  H.working.clear();
  H.comparing = false;
}

// One step: the record on top of FROM is shown, the working record goes onto TO. While
// comparing, the working record comes back first.
void step(std::deque<Record>& from, std::deque<Record>& to) {
  const Record shown = copy_of(working_record());
  if (H.comparing) leave_compare();
  if (!from.empty()) {
    to.push_back(copy_of(working_record()));
    std::ranges::copy(from.back(), working_record().begin());
    from.pop_back();
  }
  draw_again(shown);
}

void toggle_compare() {
  if (H.comparing) {
    const Record shown = copy_of(working_record());
    leave_compare();
    draw_again(shown);
  } else {
    H.working = copy_of(working_record());
    H.comparing = true;
    show(H.opened);
  }
}
}  // namespace

std::span<uint8_t> working_record() {
  if (GRAPH_TYPE == T_GRAPH_TYPE::G_TIMBRE)
    return {reinterpret_cast<uint8_t*>(&TIMBRE), sizeof TIMBRE};
  return {reinterpret_cast<uint8_t*>(&TONE), sizeof TONE};
}

std::span<const uint8_t> HISTORY_WORKING_RECORD() {
  if (H.open && H.comparing) return H.working;
  return working_record();
}

void HISTORY_OPEN() {
  const bool resume = RESUME && LAST.opened.size() == working_record().size();
  RESUME = false;
  H = resume ? std::move(LAST) : History{};
  LAST = History{};
  H.open = true;
  if (!resume) H.opened = copy_of(working_record());
}

void HISTORY_CLOSE() {
  if (H.comparing) leave_compare();
  LAST = std::move(H);
  LAST.open = false;
  H = History{};
}

void HISTORY_RESUME() { RESUME = true; }

void HISTORY_BEFORE_EDIT() {
  if (H.open) H.before = copy_of(working_record());
}

void HISTORY_AFTER_EDIT() {
  if (!H.open || equal(working_record(), H.before)) return;
  if (H.undo.size() == HISTORY_DEPTH) H.undo.pop_front();
  H.undo.push_back(std::move(H.before));
  H.before.clear();
  H.redo.clear();
}

bool HISTORY_RUN_EDIT(const std::function<void()>& EDIT) {
  const Record shown = copy_of(working_record());
  const bool was_comparing = H.comparing;
  if (H.comparing) leave_compare();
  HISTORY_BEFORE_EDIT();
  EDIT();
  const bool changed = !equal(working_record(), shown) || was_comparing;
  HISTORY_AFTER_EDIT();
  if (changed) draw_again(shown);
  return changed;
}

bool HISTORY_TAKES(uint16_t KEY) {
  if (!H.open) return false;
  switch (KEY) {
    case pc::keys::CTRL_Z:
    case pc::keys::ALT_BACKSPACE: return !H.undo.empty() || H.comparing;
    case pc::keys::CTRL_Y: return !H.redo.empty() || H.comparing;
    case pc::keys::TAB: return true;
    default: return false;
  }
}

bool HISTORY_KEY(uint16_t KEY) {
  if (!HISTORY_TAKES(KEY)) return false;
  switch (KEY) {
    case pc::keys::TAB: toggle_compare(); break;
    case pc::keys::CTRL_Y: step(H.redo, H.undo); break;
    default: step(H.undo, H.redo); break;
  }
  return true;
}

bool HISTORY_TAKE_REDRAWN() {
  const bool r = H.redrawn;
  H.redrawn = false;
  return r;
}

bool HISTORY_CLICK() {
  if (!H.open || !H.comparing) return false;
  toggle_compare();
  return true;
}

bool HISTORY_COMPARING() { return H.open && H.comparing; }

const char* HISTORY_COMPARE_TEXT() {
  return GRAPH_TYPE == T_GRAPH_TYPE::G_TIMBRE ? "Comparing with the stored timbre - Tab to go back"
                                              : "Comparing with the stored tone - Tab to go back";
}

size_t HISTORY_UNDO_COUNT() { return H.undo.size(); }
size_t HISTORY_REDO_COUNT() { return H.redo.size(); }

}  // namespace ptk
