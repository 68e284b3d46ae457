/*
 * Puts the emulated screen on disk in two forms. save_screen_png renders a picture and passes it
 * to write_png, which packs the pixels before write_png_rows drives libpng. save_text_page asks
 * video() for the text and writes it itself.
 */
#include "platform/backends/screen_files.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace pc {

namespace {

// Call this straight after the failing call, since a later library call may change errno.
std::string system_error(const std::string& path) { return path + ": " + std::strerror(errno); }

// libpng reports errors by a long jump; nothing in this function owns resources that
// the jump would skip (the rows are built before, the file is closed after).
bool write_png_rows(FILE* f, png_bytep* rows, std::string& error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // An error in a later libpng call lands here with a nonzero value, so this must come before
  // png_init_io.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, GFX_W, GFX_H, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i)
    palette[i] = png_color{EGA_PALETTE[i][0], EGA_PALETTE[i][1], EGA_PALETTE[i][2]};
  // The palette has to be set before png_write_info, which writes the chunks that precede the
  // image data.
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool write_png(const std::string& path, const Picture& picture, std::string& error) {
  // two pixels a byte, the left one in the high nibble
  std::vector<png_byte> packed(size_t(GFX_H) * GFX_W / 2);
  std::vector<png_bytep> rows(GFX_H);
  for (int y = 0; y < GFX_H; ++y) {
    png_bytep row = &packed[size_t(y) * GFX_W / 2];
    // Colours 1 and 15 become 0x1F; the masks keep a larger value out of its neighbour's nibble.
    for (int x = 0; x < GFX_W; x += 2)
      row[x / 2] = png_byte((picture.px[y][x] & 0x0F) << 4 | (picture.px[y][x + 1] & 0x0F));
    rows[y] = row;
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = system_error(path);
    return false;
  }
  bool ok = write_png_rows(f, rows.data(), error);
  // Closing flushes what stdio still holds, so a full disk may show up only here.
  if (std::fclose(f) != 0) ok = false;
  if (!ok) error = path + ": the PNG file could not be written";
  return ok;
}

bool save_screen_png(const std::string& path, std::string& error) {
  // One byte a pixel makes 224000 bytes, hence the heap and not the stack.
  auto picture = std::make_unique<Picture>();
  render_screen(*picture, BlinkPhase{});
  return write_png(path, *picture, error);
}

bool save_text_page(const std::string& path, std::string& error) {
  std::string text = video().text_as_utf8();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = system_error(path);
    return false;
  }
  // An empty text counts as written, 0 bytes of 0.
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if (std::fclose(f) != 0) ok = false;
  if (!ok) error = path + ": the text could not be written";
  return ok;
}

}  // namespace pc
