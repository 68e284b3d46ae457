// The window backend: an SDL2 window that shows the emulated screen (see render.h),
// scaled to the window with the aspect kept, redrawn only when the picture changes
// (video generation, cursor, mouse pointer, blink phase, window exposed).
// Input: SDL keys and text become BIOS key words in the keyboard buffer (15 at most,
// as the BIOS buffer; further keys are dropped). The system pointer is captured while
// the window has focus, its relative motion becoming mickeys (one mickey per pixel of
// the emulated screen); Ctrl+F10 releases it (the title says so), a click in the window
// or Ctrl+F10 again captures it. Closing the window calls pc::request_quit.
// Polls that find nothing wait on SDL_WaitEventTimeout, so an idle program sleeps; once
// nothing has happened for a quarter second, keyboard and mouse polls wait two frames
// (still returning at the first event, and at the blink phases), other polls as asked.
#pragma once
#include <memory>
#include <string>

#include "platform/backend.h"

namespace pc {

// nullptr with a message in `error` when no window can be opened.
std::unique_ptr<Backend> make_sdl_backend(int scale, bool fullscreen, std::string& error);

// The modifiers of a key press that matter for its key word.
struct KeyMods {
  bool shift = false, ctrl = false, left_alt = false, right_alt = false, num_lock = false;
};
// The key word for an SDL key press (`sym` an SDL_Keycode), or false when the key has
// none of its own (printable characters without Ctrl or Alt come from text input).
bool key_word_for_sdl_key(int sym, KeyMods mods, uint16_t& word);
// The SDL_Keycode of an SDL key name ("F1", "Keypad 8", "A"); 0 for none.
int sdl_keycode_from_name(const char* name);
// The key word for a character of SDL text input; false when no key types it.
bool key_word_for_text(uint32_t code_point, uint16_t& word);

}  // namespace pc
