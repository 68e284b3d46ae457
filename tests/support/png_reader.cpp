/*
 * Decodes a PNG file into memory through libpng, keeping palette indexes as they are instead of
 * turning them into colours. A file that does not open and an error raised by libpng both come
 * back as a Png with ok false.
 */
#include "support/png_reader.h"

#include <csetjmp>
#include <cstdio>

namespace testsupport {

Png read_png(const std::string& path) {
  Png r;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return r;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return Png{};
  }
  png_init_io(png, f);
  png_read_info(png, info);
  png_get_IHDR(png, info, &r.w, &r.h, &r.depth, &r.color_type, nullptr, nullptr, nullptr);
  png_colorp pal = nullptr;
  int n = 0;
  if (png_get_PLTE(png, info, &pal, &n)) r.palette.assign(pal, pal + n);
  // Must precede png_read_update_info: 1, 2 and 4-bit pixels then take a byte each.
  png_set_packing(png);
  png_read_update_info(png, info);
  r.rows.assign(r.h, std::vector<uint8_t>(r.w));
  std::vector<png_bytep> ptrs;
  for (auto& row : r.rows) ptrs.push_back(row.data());
  png_read_image(png, ptrs.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  r.ok = true;
  return r;
}

}  // namespace testsupport
