#include "platform/keyboard.h"

#include "platform/backend.h"
#include "platform/exit_codes.h"
#include "platform/halt.h"
#include "platform/machine.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <deque>

namespace pc {

namespace {
std::deque<uint16_t> g_keys;

// The printable characters of a US keyboard by key: plain and shifted, with the scan
// code of each row's first key.
const char* const KEY_ROWS[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
const char* const KEY_ROWS_SHIFTED[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
const uint8_t KEY_ROW_FIRST_SCAN[] = {0x02, 0x10, 0x1E, 0x2B};

// Finds the key that types `c`: its row and place in the row; false for none.
bool find_key(uint8_t c, int& row, int& place) {
  for (int r = 0; r < 4; ++r)
    for (int i = 0; KEY_ROWS[r][i]; ++i)
      if (uint8_t(KEY_ROWS[r][i]) == c || uint8_t(KEY_ROWS_SHIFTED[r][i]) == c) {
        row = r;
        place = i;
        return true;
      }
  return false;
}

uint8_t scan_for_char(uint8_t c) {
  int row, place;
  if (find_key(c, row, place)) return uint8_t(KEY_ROW_FIRST_SCAN[row] + place);
  if (c == ' ') return 0x39;
  return 0;
}

// The character the key of `c` types with Shift held ('1' gives '!', 'a' gives 'A').
uint8_t shifted_char(uint8_t c) {
  int row, place;
  if (find_key(c, row, place)) return uint8_t(KEY_ROWS_SHIFTED[row][place]);
  return c;
}

// Ctrl with a character key: the BIOS gives a control character for the letters and a
// few punctuation keys, and nothing for the others.
bool ctrl_char_word(uint8_t c, uint16_t& word) {
  uint8_t scan = scan_for_char(c);
  if (std::isalpha(c)) {
    word = uint16_t(scan << 8 | (std::toupper(c) - '@'));
    return true;
  }
  static const struct { uint8_t key; uint16_t word; } table[] = {
      {'2', 0x0300}, {'6', 0x071E}, {'-', 0x0C1F}, {'[', 0x1A1B}, {']', 0x1B1D}, {'\\', 0x2B1C}};
  for (const auto& e : table)
    if (scan == scan_for_char(e.key)) {
      word = e.word;
      return true;
    }
  return false;
}

// Alt with a character key: scan code only; the digit row and - = have codes of their own.
uint16_t alt_char_word(uint8_t c) {
  uint8_t scan = scan_for_char(c);
  if (scan >= 0x02 && scan <= 0x0D) return uint16_t((scan - 0x02 + 0x78) << 8);
  return uint16_t(scan << 8);
}

// Named keys with Shift, Ctrl and Alt. Shift does not change the grey navigation keys.
struct Named { const char* name; uint16_t plain, shift, ctrl, alt; };
const Named NAMED[] = {
    {"F1", 0x3B00, 0x5400, 0x5E00, 0x6800},   {"F2", 0x3C00, 0x5500, 0x5F00, 0x6900},
    {"F3", 0x3D00, 0x5600, 0x6000, 0x6A00},   {"F4", 0x3E00, 0x5700, 0x6100, 0x6B00},
    {"F5", 0x3F00, 0x5800, 0x6200, 0x6C00},   {"F6", 0x4000, 0x5900, 0x6300, 0x6D00},
    {"F7", 0x4100, 0x5A00, 0x6400, 0x6E00},   {"F8", 0x4200, 0x5B00, 0x6500, 0x6F00},
    {"F9", 0x4300, 0x5C00, 0x6600, 0x7000},   {"F10", 0x4400, 0x5D00, 0x6700, 0x7100},
    {"F11", 0x8500, 0x8700, 0x8900, 0x8B00},  {"F12", 0x8600, 0x8800, 0x8A00, 0x8C00},
    {"Enter", 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00}, {"Esc", 0x011B, 0x011B, 0x011B, 0x0100},
    {"Tab", 0x0F09, 0x0F00, 0x9400, 0xA500},  {"Backspace", 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {"Up", 0x4800, 0x4800, 0x8D00, 0x9800},   {"Down", 0x5000, 0x5000, 0x9100, 0xA000},
    {"Left", 0x4B00, 0x4B00, 0x7300, 0x9B00}, {"Right", 0x4D00, 0x4D00, 0x7400, 0x9D00},
    {"Home", 0x4700, 0x4700, 0x7700, 0x9700}, {"End", 0x4F00, 0x4F00, 0x7500, 0x9F00},
    {"PgUp", 0x4900, 0x4900, 0x8400, 0x9900}, {"PgDn", 0x5100, 0x5100, 0x7600, 0xA100},
    {"Ins", 0x5200, 0x5200, 0x9200, 0xA200},  {"Del", 0x5300, 0x5300, 0x9300, 0xA300},
    {"Space", 0x3920, 0x3920, 0x3920, 0x3920},
};

bool ieq(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
  return i == a.size() && !b[i];
}
}  // namespace

uint16_t key_word_for_char(uint8_t ch) { return uint16_t(scan_for_char(ch) << 8 | ch); }

bool key_word_from_name(const std::string& name, uint16_t& word) {
  if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
    if (name.size() > 6) return false;
    unsigned v = 0;
    for (size_t i = 2; i < name.size(); ++i) {
      if (!std::isxdigit((unsigned char)name[i])) return false;
      v = v * 16 + unsigned(std::isdigit((unsigned char)name[i]) ? name[i] - '0'
                                                                  : std::tolower(name[i]) - 'a' + 10);
    }
    word = uint16_t(v);
    return true;
  }
  int mod = 0;  // 0 plain, 1 shift, 2 ctrl, 3 alt
  std::string rest = name;
  static const char* prefixes[] = {"Shift+", "Ctrl+", "Alt+"};
  for (int m = 0; m < 3; ++m) {
    std::string p = prefixes[m];
    if (rest.size() > p.size() && ieq(rest.substr(0, p.size()), p.c_str())) {
      mod = m + 1;
      rest = rest.substr(p.size());
      break;
    }
  }
  for (const auto& n : NAMED)
    if (ieq(rest, n.name)) {
      const uint16_t v[] = {n.plain, n.shift, n.ctrl, n.alt};
      word = v[mod];
      return true;
    }
  if (rest.size() != 1) return false;
  uint8_t c = uint8_t(rest[0]);
  if (c < 0x20 || c > 0x7E) return false;
  uint8_t scan = scan_for_char(c);
  switch (mod) {
    case 0: word = uint16_t(scan << 8 | c); break;
    case 1: word = uint16_t(scan << 8 | shifted_char(c)); break;
    case 2: return ctrl_char_word(c, word);
    default: word = alt_char_word(c); break;
  }
  return true;
}

void push_key(uint16_t word) { g_keys.push_back(word); }
void clear_keys() { g_keys.clear(); }
size_t keys_waiting() { return g_keys.size(); }

namespace {
// A program that was asked to close goes on to its end by itself (it ends the screen
// and the run), so a key poll then does not end the run at once; a run that waits in
// vain still ends, at the headless backend's minute.
void end_if_no_input_left() {
  if (g_keys.empty() && backend().input_exhausted() && !close_requested()) {
    std::fprintf(stderr, "patchkit: the program waits for input and the script is used up\n");
    halt(EXIT_USED_UP);
  }
}
}  // namespace

bool key_pressed() {
  backend().poll_input();
  if (!g_keys.empty()) return true;
  end_if_no_input_left();
  backend().wait_input(10);
  return !g_keys.empty();
}

uint16_t read_key_word() {
  while (g_keys.empty()) {
    backend().poll_input();
    end_if_no_input_left();
    if (g_keys.empty()) backend().wait_input(20);
  }
  uint16_t w = g_keys.front();
  g_keys.pop_front();
  return w;
}

}  // namespace pc
