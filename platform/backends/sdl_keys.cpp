// SDL keys to BIOS key words, through the key names of pc::key_word_from_name. Alt takes
// precedence over Ctrl, Ctrl over Shift, as with the BIOS. For character keys only the
// left Alt counts: the right one is AltGr on many layouts and types characters.
#include "platform/backends/sdl_backend.h"

#include "platform/keyboard.h"
#include "platform/video.h"

#include <SDL.h>

namespace pc {

namespace {

struct KeyName {
  SDL_Keycode sym;
  const char* name;
};

const KeyName NAMED_KEYS[] = {
    {SDLK_F1, "F1"},   {SDLK_F2, "F2"},   {SDLK_F3, "F3"},   {SDLK_F4, "F4"},
    {SDLK_F5, "F5"},   {SDLK_F6, "F6"},   {SDLK_F7, "F7"},   {SDLK_F8, "F8"},
    {SDLK_F9, "F9"},   {SDLK_F10, "F10"}, {SDLK_F11, "F11"}, {SDLK_F12, "F12"},
    {SDLK_RETURN, "Enter"}, {SDLK_KP_ENTER, "Enter"}, {SDLK_ESCAPE, "Esc"},
    {SDLK_TAB, "Tab"}, {SDLK_BACKSPACE, "Backspace"},
    {SDLK_UP, "Up"},   {SDLK_DOWN, "Down"}, {SDLK_LEFT, "Left"}, {SDLK_RIGHT, "Right"},
    {SDLK_HOME, "Home"}, {SDLK_END, "End"}, {SDLK_PAGEUP, "PgUp"}, {SDLK_PAGEDOWN, "PgDn"},
    {SDLK_INSERT, "Ins"}, {SDLK_DELETE, "Del"},
};

// The keypad without Num Lock moves the cursor.
const KeyName KEYPAD_KEYS[] = {
    {SDLK_KP_8, "Up"},   {SDLK_KP_2, "Down"}, {SDLK_KP_4, "Left"}, {SDLK_KP_6, "Right"},
    {SDLK_KP_7, "Home"}, {SDLK_KP_1, "End"},  {SDLK_KP_9, "PgUp"}, {SDLK_KP_3, "PgDn"},
    {SDLK_KP_0, "Ins"},  {SDLK_KP_PERIOD, "Del"},
};

const char* find(const KeyName* table, size_t n, SDL_Keycode sym) {
  for (size_t i = 0; i < n; ++i)
    if (table[i].sym == sym) return table[i].name;
  return nullptr;
}

std::string prefix(bool alt, bool ctrl, bool shift) {
  return alt ? "Alt+" : ctrl ? "Ctrl+" : shift ? "Shift+" : "";
}

}  // namespace

bool key_word_for_sdl_key(int sym, KeyMods m, uint16_t& word) {
  bool alt = m.left_alt || m.right_alt;
  const char* name = find(NAMED_KEYS, std::size(NAMED_KEYS), sym);
  if (!name && !m.num_lock) name = find(KEYPAD_KEYS, std::size(KEYPAD_KEYS), sym);
  if (name) return key_word_from_name(prefix(alt, m.ctrl, m.shift) + name, word);
  if (!(m.ctrl || m.left_alt) || sym < 0x20 || sym > 0x7E) return false;
  std::string key = sym == ' ' ? "Space" : std::string(1, char(sym));
  return key_word_from_name(prefix(m.left_alt, m.ctrl, false) + key, word);
}

int sdl_keycode_from_name(const char* name) { return SDL_GetKeyFromName(name); }

bool key_word_for_text(uint32_t code_point, uint16_t& word) {
  uint8_t ch = unicode_to_cp437(code_point);
  if (ch < 0x20) return false;
  word = key_word_for_char(ch);
  return true;
}

}  // namespace pc
