// The emulated video adapter: an 80x25 text page (character and attribute per cell,
// a cursor, the blink/intensity switch of video BIOS call 1003h) and a 640x350
// 16-colour graphics mode with two pages. Setting a mode clears it. The adapter that
// detection reports is a setting of the machine (VGA unless a test or option says not).
// Every change bumps `generation`, so a backend knows when to draw the screen again.
#pragma once
#include <cstdint>
#include <string>

namespace pc {

enum class Adapter { vga, ega, ega64, egamono, cga, mcga, herc };

// Parses "vga", "ega", ... ; false for an unknown name.
bool adapter_from_name(const std::string& name, Adapter& out);

struct TextCell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
};

constexpr int TEXT_ROWS = 25, TEXT_COLS = 80;
constexpr int GFX_W = 640, GFX_H = 350;

struct Video {
  Adapter adapter = Adapter::vga;
  bool graphics = false;                 // false: text mode 3 (80x25 colour)
  TextCell text[TEXT_ROWS][TEXT_COLS];   // [row][col], both from 0
  int cursor_row = 0, cursor_col = 0;    // from 0
  bool cursor_hidden = false;
  bool blink = true;                     // true: attribute bit 7 blinks; false: bright background
  uint8_t pages[2][GFX_H][GFX_W] = {};   // colour numbers 0..15
  int visual_page = 0, active_page = 0;
  uint64_t generation = 0;

  // Mode 3: blank cells in attribute 07, cursor home, blinking on (a mode set programs
  // the attribute controller afresh, as the BIOS does).
  void set_text_mode();
  void set_graphics_mode();              // 640x350x16: both pages cleared to colour 0
  void touch() { ++generation; }
  // The cell at 1-based (row, col); out-of-range positions are ignored by put/get.
  void put(int row, int col, uint8_t ch, uint8_t attr);
  TextCell get(int row, int col) const;
  // The text page as 25 lines of UTF-8 (code page 437 shown as Unicode), each ending in '\n'.
  std::string text_as_utf8() const;
};

Video& video();

// Video BIOS interrupt 10h, AX = 1003h: BL = 0 switches the text screen to 16 background
// colours (attribute bit 7 brightens the background), BL = 1 back to blinking. Other
// values of BL are ignored, as the BIOS does.
void video_bios_set_blink(uint8_t bl);

// Unicode code point of a code page 437 byte (0 shows as a blank).
uint32_t cp437_to_unicode(uint8_t ch);
// Code page 437 byte for a Unicode code point; 0 when it has none.
uint8_t unicode_to_cp437(uint32_t cp);

}  // namespace pc
