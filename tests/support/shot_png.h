// A reader of the headless backend's `shot` pictures: 640x350 palette PNGs, read as one
// colour number a pixel.
#pragma once
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

// Rows are indexed by y first, then x; in a palette picture each byte is an index into palette.
struct Png {
  bool ok = false;
  png_uint_32 w = 0, h = 0;
  int depth = 0, color_type = 0;
  std::vector<png_color> palette;
  std::vector<std::vector<uint8_t>> rows;   // one byte a pixel
};

inline Png read_png(const std::string& path) {
  Png r;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return r;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports a fatal error by longjmp to this point, where setjmp then returns nonzero.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    r.ok = false;
    return r;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  png_get_IHDR(png, info, &r.w, &r.h, &r.depth, &r.color_type, nullptr, nullptr, nullptr);
  png_colorp pal = nullptr;
  int n = 0;
  // The entries are copied because pal points into memory that png_destroy_read_struct frees.
  if (png_get_PLTE(png, info, &pal, &n)) r.palette.assign(pal, pal + n);
  png_set_packing(png);
  png_read_update_info(png, info);
  r.rows.assign(r.h, std::vector<uint8_t>(r.w));
  std::vector<png_bytep> ptrs;
  // All rows have their final size by now, so the pointers collected here stay valid while libpng
  // fills them.
  for (auto& row : r.rows) ptrs.push_back(row.data());
  png_read_image(png, ptrs.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  r.ok = true;
  return r;
}

}  // namespace testsupport
