// The BIOS keyboard: a buffer of key words, scan code in the high byte and character
// in the low byte (F1 = 0x3B00, Enter = 0x1C0D, Esc = 0x011B). Polling pumps the backend
// and waits a little when nothing is there, so wait loops do not keep a core busy.
#pragma once
#include <cstdint>
#include <string>

namespace pc {

bool key_pressed();          // a key word is waiting (polls the input devices)
uint16_t read_key_word();    // waits for the next key word and takes it
void push_key(uint16_t word);  // backends and scripts put keys here
void clear_keys();
size_t keys_waiting();

// Key words of named keys.
namespace keys {
constexpr uint16_t F1 = 0x3B00, F2 = 0x3C00, F3 = 0x3D00, F4 = 0x3E00, F5 = 0x3F00,
                   F6 = 0x4000, F7 = 0x4100, F8 = 0x4200, F9 = 0x4300, F10 = 0x4400,
                   F11 = 0x8500, F12 = 0x8600;
constexpr uint16_t ENTER = 0x1C0D, ESC = 0x011B, TAB = 0x0F09, SHIFT_TAB = 0x0F00,
                   BACKSPACE = 0x0E08, SPACE = 0x3920;
constexpr uint16_t UP = 0x4800, DOWN = 0x5000, LEFT = 0x4B00, RIGHT = 0x4D00,
                   HOME = 0x4700, END = 0x4F00, PGUP = 0x4900, PGDN = 0x5100,
                   INS = 0x5200, DEL = 0x5300;
constexpr uint16_t CTRL_LEFT = 0x7300, CTRL_RIGHT = 0x7400, CTRL_END = 0x7500,
                   CTRL_HOME = 0x7700, PAD_ENTER = 0xE00D, ALT_B = 0x3000;
// The edit screens' history: undo (Ctrl+Z, Alt+Backspace) and redo (Ctrl+Y).
constexpr uint16_t CTRL_Z = 0x2C1A, CTRL_Y = 0x1519, ALT_BACKSPACE = 0x0E00;
// The tone screen's exploration: mutate, blend (ALT_B), hill-climb and the amount window.
constexpr uint16_t ALT_M = 0x3200, ALT_H = 0x2300, ALT_X = 0x2D00;
// Live sending on the edit screens (Alt+L); the held note is Space.
constexpr uint16_t ALT_L = 0x2600;
// The character byte (low byte) of keys that carry one, as menus and prompts report it.
constexpr uint8_t CH_BACKSPACE = 0x08, CH_TAB = 0x09, CH_CTRL_ENTER = 0x0A, CH_ENTER = 0x0D,
                  CH_CTRL_Y = 0x19, CH_ESC = 0x1B;
// The scan code (high byte) of a key word.
constexpr uint8_t scan_of(uint16_t word) { return uint8_t(word >> 8); }
}  // namespace keys

// The key word of a key name as scripts write it ("F1", "Enter", "Shift+Tab",
// "Ctrl+Left", "Alt+X", "a", "0x3B00"); false for a name that is not a key.
bool key_word_from_name(const std::string& name, uint16_t& word);
// The key word the BIOS gives for a printable character typed without modifiers.
uint16_t key_word_for_char(uint8_t ch);

}  // namespace pc
