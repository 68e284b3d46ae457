// The edit screens' own keys and hooks; see edit_keys.h.
#include "screens/edit_keys.h"

#include <vector>

#include "dialogs/graph_state.h"

namespace ptk {

namespace {
// Built on the first call, so a key can be registered from another file's static initialiser
// whatever the order.
std::vector<EDIT_KEY>& keys() {
  static std::vector<EDIT_KEY> k;
  return k;
}
struct Hooks {
  std::vector<EDIT_HOOK> pass, open, close, drag;
};
Hooks& hooks() {
  static Hooks h;
  return h;
}
void add_once(std::vector<EDIT_HOOK>& list, EDIT_HOOK hook) {
  for (EDIT_HOOK h : list)
    if (h == hook) return;
  list.push_back(hook);
}
// Runs hooks in the order they were added. A hook must not add to the list being run, since
// growing the vector would invalidate this loop.
void run_all(const std::vector<EDIT_HOOK>& list) {
  for (EDIT_HOOK h : list) h();
}
}  // namespace

void ADD_EDIT_KEY(const EDIT_KEY& KEY) {
  // The key and both screen flags must match to replace an entry; the same key with other flags
  // becomes a second entry.
  for (EDIT_KEY& k : keys())
    if (k.KEY == KEY.KEY && k.TONE_SCREEN == KEY.TONE_SCREEN && k.TIMBRE_SCREEN == KEY.TIMBRE_SCREEN) {
      k = KEY;   // a module that initialises twice registers its keys once
      return;
    }
  keys().push_back(KEY);
}

const EDIT_KEY* FIND_EDIT_KEY(uint16_t KEY) {
  const bool tone = GRAPH_TYPE == T_GRAPH_TYPE::G_TONE;
  // The first usable entry wins, and one without a routine is passed over. The pointer holds until
  // ADD_EDIT_KEY next grows the table.
  for (const EDIT_KEY& k : keys())
    if (k.KEY == KEY && k.RUN && (tone ? k.TONE_SCREEN : k.TIMBRE_SCREEN)) return &k;
  return nullptr;
}

namespace {
bool g_ran = false;
}

bool RUN_EDIT_KEY(uint16_t KEY) {
  const EDIT_KEY* k = FIND_EDIT_KEY(KEY);
  if (!k) return false;
  // Set whatever RUN returns, so the loop also learns of routines that drew nothing.
  g_ran = true;
  return k->RUN();
}

bool EDIT_KEY_TAKE_RAN() {
  const bool ran = g_ran;
  g_ran = false;
  return ran;
}

void ADD_EDIT_PASS_HOOK(EDIT_HOOK HOOK) { add_once(hooks().pass, HOOK); }
void ADD_EDIT_OPEN_HOOK(EDIT_HOOK HOOK) { add_once(hooks().open, HOOK); }
void ADD_EDIT_CLOSE_HOOK(EDIT_HOOK HOOK) { add_once(hooks().close, HOOK); }
void RUN_EDIT_PASS_HOOKS() { run_all(hooks().pass); }
void RUN_EDIT_OPEN_HOOKS() { run_all(hooks().open); }
void RUN_EDIT_CLOSE_HOOKS() { run_all(hooks().close); }
void ADD_EDIT_DRAG_HOOK(EDIT_HOOK HOOK) { add_once(hooks().drag, HOOK); }
void RUN_EDIT_DRAG_HOOKS() { run_all(hooks().drag); }

}  // namespace ptk
