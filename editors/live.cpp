// Live sending on the edit screens; see live.h.
#include "editors/live.h"

#include <cstring>
#include <span>

#include "device/live_send.h"
#include "device/ptkint.h"
#include "dialogs/graph_state.h"
#include "platform/keyboard.h"
#include "screens/edit_keys.h"
#include "screens/egamouse.h"
#include "screens/history.h"
#include "screens/ptkmouse.h"
#include "store/namelist.h"
#include "store/records.h"

namespace ptk {

bool LIVE_SENDING = false;

namespace {
constexpr unsigned TONE_MESSAGE = LIVE_TONE_AREA.size + DATA_SET_OVERHEAD,
                   TIMBRE_MESSAGE = LIVE_TIMBRE_AREA.size + DATA_SET_OVERHEAD;
constexpr size_t GROUP_AND_NUMBER = 2;   // the timbre's first bytes: its tone

bool on_tone_screen() { return GRAPH_TYPE == T_GRAPH_TYPE::G_TONE; }

// The library tone the D10 was last sent for the timbre, and whether one is owed.
struct LibraryTone {
  uint8_t flag1 = 0;
  uint8_t name[10] = {};
};
LibraryTone g_sent_tone;
bool g_tone_owed = false;
bool g_tone_missing = false;   // the last one sent was not in the tone list (reported)

const T_TIMBRE_RECORD& timbre_of(std::span<const uint8_t> record) {
  return *reinterpret_cast<const T_TIMBRE_RECORD*>(record.data());
}

// Whether the library tone T names is in the tone list (a write reports it otherwise).
bool in_tone_list(const T_TIMBRE_RECORD& t) {
  T_TONE_M_RECORD wanted;
  wanted.NAME = PTKCOM_NAME_STR(t.TONE_NAME);
  P_TONE_M_RECORD found = &wanted;
  return PTKCOM_FIND_NAME(TONE_M, found);
}

// The timbre's tone source and tone name as the D10 now has them.
void note_sent_tone(const T_TIMBRE_RECORD& t) {
  g_sent_tone.flag1 = t.FLAG1;
  std::memcpy(g_sent_tone.name, t.TONE_NAME, sizeof g_sent_tone.name);
}

void remember_library_tone(const T_TIMBRE_RECORD& t) {
  note_sent_tone(t);
  g_tone_owed = false;
  g_tone_missing = t.FLAG1 && !in_tone_list(t);
}

// What the timbre's own fields ask of the D10 since the last send: its library tone, or
// (back to a tone of the D10) the group and number once more.
void follow_library_tone(std::span<const uint8_t> record) {
  const T_TIMBRE_RECORD& t = timbre_of(record);
  const bool renamed = std::memcmp(g_sent_tone.name, t.TONE_NAME, sizeof g_sent_tone.name) != 0;
  if (t.FLAG1 && (!g_sent_tone.flag1 || renamed)) {
    g_tone_owed = true;
    g_tone_missing = !in_tone_list(t);
  }
  if (!t.FLAG1 && g_sent_tone.flag1) {
    live_send_resend(record, 0, GROUP_AND_NUMBER);
    g_tone_owed = false;
  }
  note_sent_tone(t);
}

void switch_off() {
  LIVE_SENDING = false;
  live_send_end();
}

// The whole working record, as the keyboard writes it; the sender then holds it.
bool send_whole() {
  const bool tone = on_tone_screen();
  const bool ok = tone ? PTKINT_WRITE_TONE_TEMP(0, TONE) : PTKINT_WRITE_TIMBRE_TEMP(0, TIMBRE);
  if (!ok) {   // reported by the write
    switch_off();
    return false;
  }
  if (!LIVE_SENDING) return true;
  const unsigned bytes = tone ? TONE_MESSAGE : TIMBRE_MESSAGE + (TIMBRE.FLAG1 ? TONE_MESSAGE : 0);
  live_send_begin(tone ? LIVE_TONE_AREA : LIVE_TIMBRE_AREA, working_record(), bytes);
  if (!tone) remember_library_tone(TIMBRE);
  return true;
}

// One data set of what the record owes, when the pace lets it leave.
bool send_changes(std::span<const uint8_t> record) {
  const bool timbre = !on_tone_screen();
  if (timbre) follow_library_tone(record);
  if (!live_send_due()) return true;
  if (timbre && g_tone_owed && !live_send_changed(record)) {
    g_tone_owed = false;
    const bool sent = write_timbre_library_tone(0, timbre_of(record));
    live_send_count(TONE_MESSAGE);
    return sent;
  }
  size_t from = 0, to = 0;
  if (!live_send_poll(record, from, to)) return false;
  // The D10 loaded the tone the group and number name: the library tone goes again,
  // unless it is not in the list (reported once).
  if (timbre && from < GROUP_AND_NUMBER && to > from && timbre_of(record).FLAG1 && !g_tone_missing)
    g_tone_owed = true;
  return true;
}

void live_pass() {
  if (live_send_active() && !send_changes(working_record())) switch_off();
}

void live_open() {
  if (LIVE_SENDING) send_whole();
}

// The screen ends on the working record: what it still owes goes, the pace kept.
void live_close() {
  if (!live_send_active()) return;
  const std::span<const uint8_t> record = HISTORY_WORKING_RECORD();
  // Each data set takes a run or the library tone away: fewer than the record's bytes.
  for (size_t i = 0; i <= LIVE_TONE_AREA.size; ++i) {
    if (!live_send_changed(record) && !g_tone_owed) break;
    live_send_wait();
    if (!send_changes(record)) {
      switch_off();
      return;
    }
  }
  live_send_end();
}

bool live_key() {
  if (LIVE_SENDING) switch_off();
  else {
    LIVE_SENDING = true;
    send_whole();
  }
  HIDEMOUSE();
  draw_description(LIVE_SENDING ? "Live sending on" : "Live sending off");
  SHOWMOUSE();
  return false;
}
}  // namespace

bool live_write_working_record() {
  if (!live_send_active()) return send_whole();
  if (!live_send_changed(working_record()) && !g_tone_owed) return true;
  live_send_wait();   // the whole record is a data set like the others
  return send_whole();
}

void PTKEDIT_LIVE_INIT() {
  ADD_EDIT_KEY({pc::keys::ALT_L, true, true, true, live_key});
  ADD_EDIT_KEY({pc::keys::SPACE, true, true, true, held_note_key});
  ADD_EDIT_OPEN_HOOK(live_open);
  ADD_EDIT_PASS_HOOK(live_pass);
  ADD_EDIT_DRAG_HOOK(live_pass);
  ADD_EDIT_CLOSE_HOOK(held_note_end);
  ADD_EDIT_CLOSE_HOOK(live_close);
}

}  // namespace ptk
