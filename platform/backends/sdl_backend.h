// The window backend: an SDL2 window that shows the emulated screen (see render.h),
// scaled to the window in the picture's shape with black bars (see view.h), any size;
// Alt+Enter switches full screen. It draws only when the picture changes (video
// generation, cursor, mouse pointer, blink phase, window exposed or resized), and then
// only the window pixels of the part that changed.
// Input: SDL keys and text become BIOS key words in the keyboard buffer (15 at most,
// as the BIOS buffer; further keys are dropped).
// The pointer, seamless (the default): outside a drag the driver's pointer is on the
// picture pixel under the system's pointer, whose cursor is hidden over the picture
// while the driver's pointer shows; leaving the window leaves it at the edge. In a drag
// (a button held, or the driver's pointer hidden on the graphics screen, as the drag
// editors hide it) the system's pointer is held (relative mode) and its motion becomes
// mickeys, one per picture pixel, through the driver's speed; when the drag ends the
// system's pointer is put where the driver's is. Where the system cannot hold it, its
// motion counts as it comes. A pointer the program moves takes the system's along.
// A click shorter than a poll (press and release taken in together) keeps its button
// down until the next poll, so that the program sees it.
// The pointer, captured (--mouse capture): the system's pointer is captured while the
// window has focus, its relative motion becoming mickeys; Ctrl+F10 releases it (the
// title says so), a click in the window or Ctrl+F10 again captures it. When the system
// refuses relative motion, standard error says so and the window is seamless.
// Closing the window calls pc::request_quit at the next keyboard or mouse poll.
// Polls that find nothing wait on SDL_WaitEventTimeout, so an idle program sleeps; once
// nothing has happened for a quarter second, keyboard and mouse polls wait two frames
// (still returning at the first event, and at the blink phases), other polls as asked.
// Without a display (SDL finds only drivers that show nothing) no window opens.
#pragma once
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/machine.h"

namespace pc {

// The window of the options' scale, fullscreen, mouse and aspect; nullptr with a
// message in `error` when no window can be opened.
std::unique_ptr<Backend> make_sdl_backend(const MachineOptions& options, std::string& error);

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
