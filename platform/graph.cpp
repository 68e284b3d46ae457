// The graphics library on the video adapter's graphics pages. Every drawing call works
// in the coordinates of the current viewport (origin at its top left), draws on the
// active page, skips pixels off the screen, and with clipping on also those outside the
// viewport. Colours are taken modulo 16. After drawing it bumps the adapter's
// generation so that a window shows the change.
//
// Choices of this library:
//  - the surface is always 640x350x16 with two pages, whatever driver and mode were asked
//    for; INITGRAPH accepts the EGA, EGA64 and VGA drivers (and 0, detect), any other
//    driver comes back as -2 (not detected) and the adapter stays in text mode;
//  - SETVIEWPORT with corners off the screen or crossed keeps the previous viewport;
//  - SETFILLSTYLE: pattern 0 fills with colour 0, every other pattern fills solid;
//  - an image block is 4 bytes (width - 1 and height - 1, 16 bits little-endian each)
//    followed by one byte per pixel, row by row; PUTIMAGE ignores a block that is shorter
//    than its header says and draws with copy (0), xor (1), or (2), and (3) or not (4);
//  - GETIMAGE reads the active page and gives colour 0 for pixels off the screen;
//  - text is drawn pixel by pixel, so a character half outside the viewport is cut.
#include "platform/graph.h"

#include <algorithm>
#include <cstdlib>

#include "platform/fonts/fonts.h"
#include "platform/video.h"

namespace pc {

namespace {

struct Viewport {
  int x1 = 0, y1 = 0, x2 = GFX_W - 1, y2 = GFX_H - 1;
  bool clip = true;
};

struct GraphState {
  int driver = 0, mode = EGAHI;
  Viewport vp;
  int color = 15;
  int fill_pattern = 1, fill_color = 15;
  int cp_x = 0, cp_y = 0;                // current position, viewport coordinates
  int just_h = 0, just_v = 2;            // left, top
  int register_result = 0;
};
GraphState g;

void defaults() {
  g.vp = Viewport{};
  g.color = 15;
  g.fill_pattern = 1;
  g.fill_color = 15;
  g.cp_x = g.cp_y = 0;
  g.just_h = 0;
  g.just_v = 2;
}

uint8_t* active_page() { return &video().pages[video().active_page][0][0]; }

// Plots one pixel given in viewport coordinates, honouring clipping and the screen.
void plot(int x, int y, int color) {
  int ax = g.vp.x1 + x, ay = g.vp.y1 + y;
  if (g.vp.clip && (ax < g.vp.x1 || ax > g.vp.x2 || ay < g.vp.y1 || ay > g.vp.y2)) return;
  if (ax < 0 || ax >= GFX_W || ay < 0 || ay >= GFX_H) return;
  active_page()[ay * GFX_W + ax] = uint8_t(color & 15);
}

int read_pixel(int x, int y) {
  int ax = g.vp.x1 + x, ay = g.vp.y1 + y;
  if (ax < 0 || ax >= GFX_W || ay < 0 || ay >= GFX_H) return 0;
  return active_page()[ay * GFX_W + ax];
}

// Bresenham's line, both end points included, one pixel per step of the major axis.
void draw_line(int x1, int y1, int x2, int y2, int color) {
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    plot(x1, y1, color);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x1 += sx; }
    if (e2 <= dx) { err += dx; y1 += sy; }
  }
}

void fill_rect(int x1, int y1, int x2, int y2, int color) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Only the part that can be on the screen is walked.
  int lo_x = std::max(x1, -g.vp.x1), hi_x = std::min(x2, GFX_W - 1 - g.vp.x1);
  int lo_y = std::max(y1, -g.vp.y1), hi_y = std::min(y2, GFX_H - 1 - g.vp.y1);
  for (int y = lo_y; y <= hi_y; ++y)
    for (int x = lo_x; x <= hi_x; ++x) plot(x, y, color);
}

uint8_t combine(uint8_t old, uint8_t src, int op) {
  switch (op) {
    case 1: return uint8_t((old ^ src) & 15);
    case 2: return uint8_t((old | src) & 15);
    case 3: return uint8_t(old & src & 15);
    case 4: return uint8_t(~src & 15);
    default: return uint8_t(src & 15);
  }
}

}  // namespace

void DETECTGRAPH(int& driver, int& mode) {
  static const struct { Adapter a; int driver, mode; } table[] = {
      {Adapter::vga, VGA, 2},         // VGAHI
      {Adapter::ega, EGA, EGAHI},
      {Adapter::ega64, EGA64, 1},     // EGA64HI
      {Adapter::egamono, EGAMONO, 3}, // EGAMONOHI
      {Adapter::cga, CGA, 4},         // CGAHI
      {Adapter::mcga, MCGA, 5},       // MCGAHI
      {Adapter::herc, HERCMONO, 0},   // HERCMONOHI
  };
  for (const auto& e : table)
    if (e.a == video().adapter) {
      driver = e.driver;
      mode = e.mode;
      return;
    }
  driver = -2;
  mode = 0;
}

int REGISTERBGIDRIVER() { return g.register_result; }
void set_register_driver_result(int result) { g.register_result = result; }

void INITGRAPH(int& driver, int& mode, const std::string& path) {
  if (driver == 0) DETECTGRAPH(driver, mode);
  if (driver != EGA && driver != EGA64 && driver != VGA) {
    driver = -2;
    return;
  }
  g.driver = driver;
  g.mode = mode;
  video().set_graphics_mode();
  defaults();
}

void RESTORECRTMODE() { video().set_text_mode(); }

void CLOSEGRAPH() {
  if (video().graphics) video().set_text_mode();
  defaults();
}

int GETGRAPHMODE() { return g.mode; }

void SETGRAPHMODE(int mode) {
  g.mode = mode;
  video().set_graphics_mode();
  defaults();
}

void SETVISUALPAGE(int page) {
  if (page < 0 || page > 1) return;
  video().visual_page = page;
  video().touch();
}

void SETACTIVEPAGE(int page) {
  if (page < 0 || page > 1) return;
  video().active_page = page;
}

void SETVIEWPORT(int x1, int y1, int x2, int y2, bool clip) {
  if (x1 < 0 || y1 < 0 || x2 >= GFX_W || y2 >= GFX_H || x1 > x2 || y1 > y2) return;
  g.vp = Viewport{x1, y1, x2, y2, clip};
  g.cp_x = g.cp_y = 0;
}

void CLEARVIEWPORT() {
  const Viewport& v = g.vp;
  for (int y = v.y1; y <= v.y2; ++y)
    std::fill_n(active_page() + y * GFX_W + v.x1, v.x2 - v.x1 + 1, uint8_t(0));
  g.cp_x = g.cp_y = 0;
  video().touch();
}

int GETMAXX() { return GFX_W - 1; }
int GETMAXY() { return GFX_H - 1; }

void SETCOLOR(int color) { g.color = color & 15; }
int GETCOLOR() { return g.color; }

void LINE(int x1, int y1, int x2, int y2) {
  draw_line(x1, y1, x2, y2, g.color);
  video().touch();
}

void MOVETO(int x, int y) {
  g.cp_x = x;
  g.cp_y = y;
}

void LINETO(int x, int y) {
  draw_line(g.cp_x, g.cp_y, x, y, g.color);
  g.cp_x = x;
  g.cp_y = y;
  video().touch();
}

void RECTANGLE(int x1, int y1, int x2, int y2) {
  draw_line(x1, y1, x2, y1, g.color);
  draw_line(x2, y1, x2, y2, g.color);
  draw_line(x2, y2, x1, y2, g.color);
  draw_line(x1, y2, x1, y1, g.color);
  video().touch();
}

void SETFILLSTYLE(int pattern, int color) {
  g.fill_pattern = pattern;
  g.fill_color = color & 15;
}

void BAR(int x1, int y1, int x2, int y2) {
  fill_rect(x1, y1, x2, y2, g.fill_pattern == 0 ? 0 : g.fill_color);
  video().touch();
}

void PUTPIXEL(int x, int y, int color) {
  plot(x, y, color);
  video().touch();
}

int GETPIXEL(int x, int y) { return read_pixel(x, y); }

void SETTEXTJUSTIFY(int horiz, int vert) {
  if (horiz >= 0 && horiz <= 2) g.just_h = horiz;
  if (vert >= 0 && vert <= 2) g.just_v = vert;
}

void OUTTEXTXY(int x, int y, const std::string& text) {
  int width = 8 * int(text.size());
  if (g.just_h == 1) x -= width / 2;
  if (g.just_h == 2) x -= width;
  if (g.just_v == 0) y -= FONT8_ROWS - 1;   // bottom: the text ends on row y
  if (g.just_v == 1) y -= FONT8_ROWS / 2;
  for (size_t k = 0; k < text.size(); ++k) {
    const uint8_t* glyph = FONT8_DATA + FONT8_ROWS * uint8_t(text[k]);
    int left = x + 8 * int(k);
    for (int r = 0; r < FONT8_ROWS; ++r)
      for (int b = 0; b < 8; ++b)
        if (glyph[r] & (0x80 >> b)) plot(left + b, y + r, g.color);
  }
  video().touch();
}

unsigned IMAGESIZE(int x1, int y1, int x2, int y2) {
  unsigned w = unsigned(std::abs(x2 - x1)) + 1, h = unsigned(std::abs(y2 - y1)) + 1;
  return 4 + w * h;
}

void GETIMAGE(int x1, int y1, int x2, int y2, std::vector<uint8_t>& buf) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  int w = x2 - x1 + 1, h = y2 - y1 + 1;
  buf.assign(IMAGESIZE(x1, y1, x2, y2), 0);
  buf[0] = uint8_t((w - 1) & 0xFF);
  buf[1] = uint8_t((w - 1) >> 8);
  buf[2] = uint8_t((h - 1) & 0xFF);
  buf[3] = uint8_t((h - 1) >> 8);
  size_t i = 4;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) buf[i++] = uint8_t(read_pixel(x, y));
}

void PUTIMAGE(int x, int y, const std::vector<uint8_t>& buf, int op) {
  if (buf.size() < 4) return;
  size_t w = size_t(buf[0] | buf[1] << 8) + 1, h = size_t(buf[2] | buf[3] << 8) + 1;
  if (buf.size() < 4 + w * h) return;
  size_t i = 4;
  for (size_t r = 0; r < h; ++r)
    for (size_t c = 0; c < w; ++c, ++i) {
      int px = x + int(c), py = y + int(r);
      plot(px, py, combine(uint8_t(read_pixel(px, py)), buf[i], op));
    }
  video().touch();
}

}  // namespace pc
