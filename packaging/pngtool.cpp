// pngtool: the pictures' helper, outside the program. Compares two PNGs by their pixels
// (so that another PNG encoder or zlib cannot make a same picture differ), and makes the
// desktop icon from a screenshot by cutting out a rectangle and scaling it to a square.
//
//   pngtool same A.png B.png                   exit 0 when both show the same pixels
//   pngtool icon SHOT.png OUT.png X Y W H SIZE  the W x H rectangle at (X, Y) as SIZE x SIZE
//
// Exit codes: 0 same / written, 1 the pixels differ, 2 a file cannot be read or written
// or the arguments are wrong.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Rgb {
  int width = 0, height = 0;
  std::vector<uint8_t> px;   // 3 bytes a pixel, row after row
  const uint8_t* at(int x, int y) const { return &px[(size_t(y) * width + x) * 3]; }
};

bool read_rgb(const char* path, Rgb& out) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path)) {
    std::fprintf(stderr, "pngtool: %s: %s\n", path, img.message);
    return false;
  }
  img.format = PNG_FORMAT_RGB;
  out.width = int(img.width);
  out.height = int(img.height);
  out.px.resize(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, out.px.data(), 0, nullptr)) {
    std::fprintf(stderr, "pngtool: %s: %s\n", path, img.message);
    return false;
  }
  return true;
}

bool write_rgb(const char* path, const Rgb& in) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = png_uint_32(in.width);
  img.height = png_uint_32(in.height);
  img.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&img, path, 0, in.px.data(), 0, nullptr)) {
    std::fprintf(stderr, "pngtool: %s: %s\n", path, img.message);
    return false;
  }
  return true;
}

int same(const char* a, const char* b) {
  Rgb x, y;
  if (!read_rgb(a, x) || !read_rgb(b, y)) return 2;
  if (x.width != y.width || x.height != y.height) {
    std::fprintf(stderr, "pngtool: %s is %dx%d, %s is %dx%d\n", a, x.width, x.height, b,
                 y.width, y.height);
    return 1;
  }
  long differ = 0;
  int fx = -1, fy = -1;
  for (int row = 0; row < x.height; ++row)
    for (int col = 0; col < x.width; ++col)
      if (std::memcmp(x.at(col, row), y.at(col, row), 3) != 0 && differ++ == 0) {
        fx = col;
        fy = row;
      }
  if (differ == 0) return 0;
  std::fprintf(stderr, "pngtool: %s and %s differ in %ld pixels, the first at (%d, %d)\n", a,
               b, differ, fx, fy);
  return 1;
}

// Each pixel of the square is the mean of the screen pixels that fall on it.
int icon(const char* shot, const char* out, int x0, int y0, int w, int h, int size) {
  Rgb s;
  if (!read_rgb(shot, s)) return 2;
  if (x0 < 0 || y0 < 0 || w < 1 || h < 1 || size < 1 || size > 1024 || x0 + w > s.width ||
      y0 + h > s.height) {
    std::fprintf(stderr, "pngtool: the rectangle is not inside %s (%dx%d)\n", shot, s.width,
                 s.height);
    return 2;
  }
  Rgb o;
  o.width = o.height = size;
  o.px.resize(size_t(size) * size * 3);
  for (int oy = 0; oy < size; ++oy)
    for (int ox = 0; ox < size; ++ox) {
      const int xa = x0 + ox * w / size, xb = x0 + std::max((ox + 1) * w / size, ox * w / size + 1);
      const int ya = y0 + oy * h / size, yb = y0 + std::max((oy + 1) * h / size, oy * h / size + 1);
      unsigned sum[3] = {0, 0, 0}, n = 0;
      for (int y = ya; y < yb; ++y)
        for (int x = xa; x < xb; ++x, ++n)
          for (int c = 0; c < 3; ++c) sum[c] += s.at(x, y)[c];
      for (int c = 0; c < 3; ++c) o.px[(size_t(oy) * size + ox) * 3 + c] = uint8_t(sum[c] / n);
    }
  return write_rgb(out, o) ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string cmd = argc > 1 ? argv[1] : "";
  if (cmd == "same" && argc == 4) return same(argv[2], argv[3]);
  if (cmd == "icon" && argc == 9)
    return icon(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]),
                std::atoi(argv[7]), std::atoi(argv[8]));
  std::fprintf(stderr,
               "usage: pngtool same A.png B.png\n"
               "       pngtool icon SHOT.png OUT.png X Y W H SIZE\n");
  return 2;
}
