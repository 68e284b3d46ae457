/*
 * Turns the emulated video state into a full picture of colour numbers, one byte per pixel. A full
 * render goes either through the text path, which walks the cells and paints each glyph, or
 * through the graphics path, which copies the visual page and lays the arrow on top. The blink
 * path reuses the text walk with a filter, so a partial redraw paints a cell exactly as a full one
 * would. Screen and mouse state are read afresh on each call; the caller supplies the blink phase
 * and keeps the picture between calls.
 */
#include "platform/backends/render.h"

#include "platform/mouse.h"

#include <algorithm>

#if __has_include("platform/fonts/fonts.h")
#include "platform/fonts/fonts.h"
#define PATCHKIT_HAVE_FONT14 1
#endif

namespace pc {

const uint8_t EGA_PALETTE[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};

const uint8_t* font14() {
#ifdef PATCHKIT_HAVE_FONT14
  return FONT14_DATA;
#else
  // With all-zero glyphs, text cells show only their background, yet the cursor underline still
  // appears because it does not come from the glyph.
  static const uint8_t blank[256 * 14] = {};  // until the font tables are built
  return blank;
#endif
}

namespace {

constexpr int CELL_W = 8, CELL_H = 14;

// The arrow pointer: 'X' outline (colour 0), 'O' body (colour 15), the tip at (0, 0).
const char* const ARROW[] = {
    "X",          "XX",         "XOX",        "XOOX",       "XOOOX",
    "XOOOOX",     "XOOOOOX",    "XOOOOOOX",   "XOOOOOOOX",  "XOOOOOOOOX",
    "XOOOOOXXXXX", "XOOXOOX",   "XOX XOOX",   "XX  XOOX",   "X    XOOX",
    "     XOOX",  "      XX"};

bool cursor_visible(const Video& v) {
  return !v.cursor_hidden && v.cursor_row >= 0 && v.cursor_row < TEXT_ROWS &&
         v.cursor_col >= 0 && v.cursor_col < TEXT_COLS;
}

bool pointer_shown(MouseState& m) {
  m = mouse_state();
  return m.installed && m.hide_counter == 0;
}

void draw_cell(Picture& out, int row, int col, TextCell c, bool blink_mode, bool text_on,
               bool cursor) {
  uint8_t fg = c.attr & 0x0F;
  // Attribute 0x9E gives foreground 14; in blink mode its background is 1 and the character
  // blinks, otherwise the background is 9.
  uint8_t bg = blink_mode ? (c.attr >> 4) & 0x07 : c.attr >> 4;
  bool hidden = blink_mode && (c.attr & 0x80) && !text_on;
  const uint8_t* glyph = font14() + CELL_H * c.ch;
  for (int r = 0; r < CELL_H; ++r) {
    uint8_t bits = hidden ? 0 : glyph[r];
    // Applied after the hidden test, so the cursor stays visible on a character in its dark half.
    if (cursor && r >= CELL_H - 2) bits = 0xFF;
    uint8_t* p = &out.px[row * CELL_H + r][col * CELL_W];
    for (int x = 0; x < CELL_W; ++x) p[x] = (bits & (0x80 >> x)) ? fg : bg;
  }
}

// Draws the text cells for which `which(row, col, cell)` holds.
template <class Which>
void render_text(Picture& out, BlinkPhase phase, Which which) {
  const Video& v = video();
  bool cursor = cursor_visible(v) && phase.cursor_on;
  MouseState m;
  // Row and column -1 match no cell, so without a shown pointer nothing is inverted.
  int prow = -1, pcol = -1;
  if (pointer_shown(m)) {
    prow = std::clamp(m.y / 8, 0, TEXT_ROWS - 1);
    pcol = std::clamp(m.x / 8, 0, TEXT_COLS - 1);
  }
  for (int row = 0; row < TEXT_ROWS; ++row)
    for (int col = 0; col < TEXT_COLS; ++col) {
      // A copy, so the pointer's inversion never reaches the text page: 0x1F becomes 0x60, and bit
      // 7 is always cleared, which keeps the pointer's cell from blinking out.
      TextCell c = v.text[row][col];
      if (!which(row, col, c)) continue;
      // the driver's text pointer: keeps the character, inverts the colours' low bits
      if (row == prow && col == pcol) c.attr = uint8_t((c.attr & 0x77) ^ 0x77);
      draw_cell(out, row, col, c, v.blink, phase.text_on,
                cursor && row == v.cursor_row && col == v.cursor_col);
    }
}

void render_graphics(Picture& out) {
  const Video& v = video();
  const auto& page = v.pages[v.visual_page & 1];
  for (int y = 0; y < GFX_H; ++y)
    for (int x = 0; x < GFX_W; ++x) out.px[y][x] = page[y][x] & 0x0F;
  MouseState m;
  if (!pointer_shown(m)) return;
  for (int r = 0; r < int(sizeof ARROW / sizeof *ARROW); ++r)
    for (int i = 0; ARROW[r][i]; ++i) {
      // Clipped pixel by pixel, since near the right or bottom edge part of the arrow falls
      // outside the picture.
      int x = m.x + i, y = m.y + r;
      if (x < 0 || x >= GFX_W || y < 0 || y >= GFX_H || ARROW[r][i] == ' ') continue;
      out.px[y][x] = ARROW[r][i] == 'X' ? 0 : 15;
    }
}

}  // namespace

BlinkPhase blink_phase_at(uint64_t ms) {
  BlinkPhase p;
  // At 250 ms, 250 / 240 = 1 is odd, so blinking text is hidden, while 250 / 120 = 2 is even, so
  // the cursor shows.
  p.text_on = (ms / TEXT_BLINK_MS) % 2 == 0;
  p.cursor_on = (ms / CURSOR_BLINK_MS) % 2 == 0;
  return p;
}

void render_screen(Picture& out, BlinkPhase phase) {
  if (video().graphics)
    render_graphics(out);
  else
    render_text(out, phase, [](int, int, TextCell) { return true; });
}

bool render_blinking(Picture& out, BlinkPhase phase, BlinkPhase was, int& x0, int& x1, int& y0,
                     int& y1) {
  const Video& v = video();
  if (v.graphics) return false;
  // An inverted, empty box: the first blinking cell sets all four sides, and r1 still at -1
  // afterwards means none was found.
  int r0 = TEXT_ROWS, r1 = -1, c0 = TEXT_COLS, c1 = -1;
  const bool cursor = cursor_visible(v) && phase.cursor_on != was.cursor_on;
  const bool cells = v.blink && phase.text_on != was.text_on;
  // The filter also gathers the box, so one walk both redraws the cells and measures them.
  render_text(out, phase, [&](int row, int col, TextCell c) {
    const bool blinks = (cells && (c.attr & 0x80)) ||
                        (cursor && row == v.cursor_row && col == v.cursor_col);
    if (blinks) {
      r0 = std::min(r0, row);
      r1 = std::max(r1, row);
      c0 = std::min(c0, col);
      c1 = std::max(c1, col);
    }
    return blinks;
  });
  if (r1 < 0) return false;   // nothing blinks
  // Both ends are inclusive: the cell at row 24, column 79 alone gives x 632 to 639 and y 336 to
  // 349.
  x0 = c0 * CELL_W;
  x1 = c1 * CELL_W + CELL_W - 1;
  y0 = r0 * CELL_H;
  y1 = r1 * CELL_H + CELL_H - 1;
  return true;
}

bool screen_blinks() {
  const Video& v = video();
  if (v.graphics) return false;
  if (cursor_visible(v)) return true;
  if (!v.blink) return false;
  for (const auto& row : v.text)
    for (const auto& c : row)
      if (c.attr & 0x80) return true;
  return false;
}

}  // namespace pc
