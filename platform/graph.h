// The graphics library of the emulated PC, drawing on the video adapter's graphics
// pages: 640x350, 16 colours, two pages. Pixel-exact: Bresenham lines one pixel wide,
// rectangles and bars with both corners included, viewports relative to their top left
// with clipping, image save and restore, and a default 8x8 text font.
// Driver codes: 3 EGA, 9 VGA (others as the adapter detection reports them).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

constexpr int CGA = 1, MCGA = 2, EGA = 3, EGA64 = 4, EGAMONO = 5, HERCMONO = 7, VGA = 9;
constexpr int EGAHI = 1;   // graphics mode 1 of the EGA/VGA driver: 640x350x16

void DETECTGRAPH(int& driver, int& mode);   // from the machine's adapter setting
int REGISTERBGIDRIVER();                    // the linked-in EGA/VGA driver; >= 0 on success
void set_register_driver_result(int result);  // tests: what REGISTERBGIDRIVER returns
void INITGRAPH(int& driver, int& mode, const std::string& path);
void RESTORECRTMODE();                      // back to the text mode
void CLOSEGRAPH();
int GETGRAPHMODE();
void SETGRAPHMODE(int mode);                // screen cleared to 0, viewport the whole screen
void SETVISUALPAGE(int page);
void SETACTIVEPAGE(int page);
void SETVIEWPORT(int x1, int y1, int x2, int y2, bool clip);
void CLEARVIEWPORT();
int GETMAXX();                              // 639
int GETMAXY();                              // 349
void SETCOLOR(int color);
int GETCOLOR();
void LINE(int x1, int y1, int x2, int y2);
void MOVETO(int x, int y);
void LINETO(int x, int y);
void RECTANGLE(int x1, int y1, int x2, int y2);
void SETFILLSTYLE(int pattern, int color);  // pattern 1: solid
void BAR(int x1, int y1, int x2, int y2);
void PUTPIXEL(int x, int y, int color);
int GETPIXEL(int x, int y);
void SETTEXTJUSTIFY(int horiz, int vert);   // (0, 2): left, top
void OUTTEXTXY(int x, int y, const std::string& text);
unsigned IMAGESIZE(int x1, int y1, int x2, int y2);
void GETIMAGE(int x1, int y1, int x2, int y2, std::vector<uint8_t>& buf);
void PUTIMAGE(int x, int y, const std::vector<uint8_t>& buf, int op);  // op 0: copy

}  // namespace pc
