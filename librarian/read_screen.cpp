/*
 * Runs the dialogue around reading sounds from the D10 and files each sound in the library. A read
 * command first calls choose_range, then keeps a RangeStored alive while its loop hands each sound
 * to store_read_sound. The two meet through g_range: every sound written raises the count, and the
 * note for a fatal error reads it. choose_destination serves the loads instead.
 */
#include "librarian/read_screen.h"

#include "dialogs/menus.h"
#include "dialogs/ptkcom.h"
#include "help/ptkhelp.h"
#include "platform/halt.h"
#include "platform/keyboard.h"
#include "platform/kit/text.h"
#include "store/command_codes.h"
#include "store/report.h"
#include "store/settings.h"

namespace ptk {

namespace {
// Set only while a RangeStored lives; when null, store_read_sound stores without counting.
RangeStored* g_range = nullptr;   // the range read under way
}  // namespace

std::string stored_before_it(const std::vector<std::pair<uint32_t, const char*>>& kinds,
                             const std::string& of) {
  std::string text;
  uint32_t all = 0;
  for (const auto& [n, what] : kinds) {
    if (!text.empty()) text += " and ";
    text += (n == 0 ? (text.empty() ? "No" : "no") : std::to_string(n)) + " " + what + (n > 1 ? "s" : "");
    // The verb follows the sum over the kinds, not the last count: 1 tone and 1 timbre give all =
    // 2, hence "were".
    all += n;
  }
  return text + " of " + of + (all <= 1 ? " was" : " were") + " stored before it.";
}

RangeStored::RangeStored(const char* what) {
  g_range = this;
  // The note captures this and reads count_ only when it is called, so it gives the count at the
  // time of the error. The destructor must clear it before the object goes.
  STORE_FATAL_NOTE = [this, what] { return stored_before_it({{uint32_t(count_), what}}, "the range"); };
}

RangeStored::~RangeStored() {
  STORE_FATAL_NOTE = nullptr;
  g_range = nullptr;
}

ReadShadow::ReadShadow() : kit::ShadowScope(SETTINGS.COLOR_ERROR_SHADOW) {}

kit::WindowPtr open_read_screen(const std::string& title) {
  const uint8_t attr = SETTINGS.COLOR_EDIT1_BACKGROUND;
  kit::WindowPtr w = PTKCOM_OPEN_WINDOW(1, 1, 80, 25, attr, attr, attr, "", EXIT_PICK_WINDOW, false);
  kit::FASTWRITE(kit::CENTER(title, 80), 1, 1, SETTINGS.COLOR_EDIT1_PROMPT);
  return w;
}

uint32_t pick_entry(uint32_t count, const kit::PickTextFunc& label, int matrix, uint16_t help,
                    const std::string& header, uint32_t start) {
  kit::PICKMATRIX = matrix;
  kit::PICKSRCH = nullptr;
  PICK_HELP = help;
  uint32_t choice = start;
  if (!kit::PICKWINDOW(label, count, 7, 3, 73, 21, true, SETTINGS.COLOR_EDIT1_PICK, header, choice))
    pc::halt(EXIT_PICK_WINDOW);
  return choice;
}

bool choose_range(const RangeChoice& c, uint32_t& start, uint32_t& end) {
  kit::WindowPtr screen = open_read_screen(c.title);
  const auto label = [&c](uint32_t item) { return c.label(uint16_t(item)); };
  start = pick_entry(c.count, label, c.matrix, c.first_help, c.first_header, 1);
  const std::string first = label(start);
  // The second list opens on the first choice, so accepting it at once gives a range of one entry,
  // which counts as forwards.
  end = pick_entry(c.count, label, c.matrix, c.last_help,
                   c.last_header_before + first + c.last_header_after, start);
  const bool forwards = end >= start;
  if (!forwards)
    PTKCOM_ERROR(c.error_before + first + c.error_middle + label(end) + c.error_after, false);
  kit::KILLWINDOW(screen);
  return forwards;
}

bool choose_destination(int& part) {
  char ch = 0;
  const long key = kit::MENUCHOICE(TONE_WRITE_MENU, ch);
  kit::ERASEMENU(TONE_WRITE_MENU, false);
  if (ch == pc::keys::CH_ESC) return false;
  // Relies on the eight part codes being consecutive: the fourth gives part 3. On a false return,
  // part is left untouched.
  if (key >= cmd::WRITE_PART_1 && key <= cmd::WRITE_PART_8)
    part = int(key - cmd::WRITE_PART_1);
  else if (key == cmd::WRITE_INTERNAL)
    part = -1;
  else
    return false;
  return true;
}

kit::WindowPtr open_progress(const std::string& header) {
  return PTKCOM_OPEN_WINDOW(20, 10, 61, 12, SETTINGS.COLOR_EDIT1_BACKGROUND,
                            SETTINGS.COLOR_EDIT1_FRAME, SETTINGS.COLOR_EDIT1_TITLE, header,
                            EXIT_PICK_WINDOW);
}

void show_progress(const std::string& label) {
  kit::FASTWRITE(label, 11, 38, SETTINGS.COLOR_EDIT1_STRING);
}

void store_read_sound(T_BYTE_NAME& name, P_TONE_M_RECORD& list, int32_t& count,
                      const std::string& lit, const std::function<void(int32_t&)>& write) {
  P_TONE_M_RECORD match = nullptr;
  bool quit = false;
  // On quit nothing is stored or counted, and the caller's loop goes on to its next sound.
  PTKCOM_DUP(list, name, match, quit, lit);
  if (quit) return;
  P_TONE_M_RECORD node = match ? match : new T_TONE_M_RECORD;
  // The name is taken after the duplicate question, which may have changed it.
  node->NAME = PTKCOM_NAME_STR(name);
  // A record number of -1 marks a node not yet in the list; a match is already linked and must not
  // be inserted twice.
  if (node->RECNO == -1) PTKCOM_NAME_INSERT(list, node, count);
  write(node->RECNO);
  // Counted after the write, so a sound whose write fails is not reported as stored.
  if (g_range) g_range->add();
}

}  // namespace ptk
