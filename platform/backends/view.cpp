#include "platform/backends/view.h"

#include <algorithm>
#include <cstring>

namespace pc {

ViewRect fit_picture(int w, int h, Aspect aspect) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  // the shape as a fraction: width sw to height sh
  const int64_t sw = aspect == Aspect::square ? GFX_W : 4, sh = aspect == Aspect::square ? GFX_H : 3;
  ViewRect v;
  if (int64_t(w) * sh > int64_t(h) * sw) {   // wider than the shape: bars left and right
    v.h = h;
    v.w = int(std::max<int64_t>(1, (int64_t(h) * sw + sh / 2) / sh));
  } else {
    v.w = w;
    v.h = int(std::max<int64_t>(1, (int64_t(w) * sh + sw / 2) / sw));
  }
  v.x = (w - v.w) / 2;
  v.y = (h - v.h) / 2;
  return v;
}

void window_to_picture(const ViewRect& v, int wx, int wy, int& px, int& py) {
  // the picture pixel under the window pixel's middle
  px = std::clamp(int(((int64_t(wx) - v.x) * 2 + 1) * GFX_W / (2 * v.w)), 0, GFX_W - 1);
  py = std::clamp(int(((int64_t(wy) - v.y) * 2 + 1) * GFX_H / (2 * v.h)), 0, GFX_H - 1);
}

void picture_to_window(const ViewRect& v, int px, int py, int& wx, int& wy) {
  wx = v.x + int((int64_t(px) * 2 + 1) * v.w / (2 * GFX_W));
  wy = v.y + int((int64_t(py) * 2 + 1) * v.h / (2 * GFX_H));
}

std::vector<Tap> make_taps(int src, int dst) {
  std::vector<Tap> taps(size_t(std::max(dst, 0)));
  for (int o = 0; o < dst; ++o) {
    Tap& t = taps[size_t(o)];
    if (dst < src) {   // smaller than the picture: the nearest pixel
      t.src = uint16_t(std::min<int64_t>(src - 1, (int64_t(o) * 2 + 1) * src / (2 * dst)));
      continue;
    }
    // window pixel o covers [o*src, (o+1)*src) in units of 1/dst picture pixel
    const int64_t a = int64_t(o) * src, b = a + src, i = a / dst, edge = (i + 1) * dst;
    t.src = uint16_t(i);
    if (b > edge && i + 1 < src) t.next = uint8_t(std::min<int64_t>(255, (b - edge) * 256 / src));
  }
  return taps;
}

namespace {
uint32_t blend(uint32_t a, uint32_t b, unsigned w) {   // w/256 of b
  const uint32_t rb = ((a & 0xFF00FF) * (256 - w) + (b & 0xFF00FF) * w) >> 8 & 0xFF00FF;
  const uint32_t g = ((a & 0x00FF00) * (256 - w) + (b & 0x00FF00) * w) >> 8 & 0x00FF00;
  return rb | g;
}

void scale_row(const uint8_t* row, const uint32_t rgb[16], const std::vector<Tap>& tx, int x0,
               int x1, uint32_t* out) {
  for (int x = x0; x < x1; ++x) {
    const Tap t = tx[size_t(x)];
    const uint32_t c = rgb[row[t.src] & 0x0F];
    out[x - x0] = t.next ? blend(c, rgb[row[t.src + 1] & 0x0F], t.next) : c;
  }
}
}  // namespace

void scale_picture(const Picture& pic, const uint32_t rgb[16], const std::vector<Tap>& tx,
                   const std::vector<Tap>& ty, int x0, int x1, int y0, int y1, uint32_t* out,
                   int pitch) {
  if (x1 <= x0 || y1 <= y0) return;
  // each picture row that is read scaled once, then the window rows copied or blended
  const size_t w = size_t(x1 - x0);
  const int first = ty[size_t(y0)].src, last = std::min(GFX_H - 1, ty[size_t(y1 - 1)].src + 1);
  std::vector<uint32_t> rows(size_t(last - first + 1) * w);
  for (int r = first; r <= last; ++r) scale_row(pic.px[r], rgb, tx, x0, x1, &rows[size_t(r - first) * w]);
  for (int y = y0; y < y1; ++y) {
    const Tap t = ty[size_t(y)];
    const uint32_t* a = &rows[size_t(t.src - first) * w];
    uint32_t* dst = out + size_t(y - y0) * size_t(pitch);
    if (!t.next) {
      std::memcpy(dst, a, sizeof(uint32_t) * w);
      continue;
    }
    const uint32_t* b = a + w;
    for (size_t x = 0; x < w; ++x) dst[x] = blend(a[x], b[x], t.next);
  }
}

bool taps_reading(const std::vector<Tap>& taps, int lo, int hi, int& first, int& last) {
  first = -1;
  last = -1;
  for (int o = 0; o < int(taps.size()); ++o) {
    const Tap t = taps[size_t(o)];
    const int end = t.src + (t.next ? 1 : 0);
    if (t.src > hi) break;
    if (end < lo) continue;
    if (first < 0) first = o;
    last = o;
  }
  return first >= 0;
}

}  // namespace pc
