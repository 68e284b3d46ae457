// GRAFTEXT: see graftext.h. The two tables live in the platform's font library; a glyph
// row that would lie beyond the end of one of them (a LINES too large for the table) is
// drawn as background instead of reading past the table.
#include "screens/graftext.h"

#include "platform/fonts/fonts.h"
#include "platform/video.h"

namespace ptk {

const uint8_t* const FONT8 = pc::FONT8_DATA;
const uint8_t* const FONT14 = pc::FONT14_DATA;

namespace {
// Size of FNT when it is one of our tables, 0 when it is not (then the caller vouches).
size_t known_size(const uint8_t* fnt) {
  if (fnt == pc::FONT8_DATA) return sizeof pc::FONT8_DATA;
  if (fnt == pc::FONT14_DATA) return sizeof pc::FONT14_DATA;
  return 0;
}
}  // namespace

void GTXTSOL(uint16_t GDX, uint16_t GDY, uint16_t BACKGND, uint16_t COLOR, uint16_t LINES,
             const uint8_t* FNT, const std::string& ST) {
  if (!FNT || ST.empty() || LINES == 0) return;
  pc::Video& v = pc::video();
  auto& page = v.pages[v.visual_page];
  const size_t limit = known_size(FNT);
  const uint8_t fg = uint8_t(COLOR & 15), bg = uint8_t(BACKGND & 15);
  const long left0 = long(GDX / 8) * 8;
  for (size_t k = 0; k < ST.size(); ++k) {
    long left = left0 + 8 * long(k);
    if (left >= pc::GFX_W) break;
    size_t glyph = size_t(LINES) * uint8_t(ST[k]);
    for (long r = 0; r < LINES; ++r) {
      long y = long(GDY) + r;
      if (y >= pc::GFX_H) break;
      size_t at = glyph + size_t(r);
      uint8_t bits = (limit == 0 || at < limit) ? FNT[at] : 0;
      for (int b = 0; b < 8; ++b) page[y][left + b] = (bits & (0x80 >> b)) ? fg : bg;
    }
  }
  v.touch();
}

}  // namespace ptk
