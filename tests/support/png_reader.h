// A reader of the PNG files the headless backend writes (`shot`): the size, the colour
// type, the palette and one byte a pixel (the palette index of a palette picture).
#pragma once
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct Png {
  bool ok = false;
  png_uint_32 w = 0, h = 0;
  int depth = 0, color_type = 0;
  std::vector<png_color> palette;
  std::vector<std::vector<uint8_t>> rows;   // one byte a pixel
  uint8_t at(int x, int y) const { return rows[size_t(y)][size_t(x)]; }
};

// The picture in `path`; ok is false when it cannot be read as a PNG.
Png read_png(const std::string& path);

}  // namespace testsupport
