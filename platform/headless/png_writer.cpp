#include "platform/headless/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <string>

#include "platform/output_file/output_file.h"
#include "platform/palette.h"

namespace ovcurve {

namespace {

void ToFile(png_structp png, png_bytep data, png_size_t size) {
  auto* file = static_cast<OutputFile*>(png_get_io_ptr(png));
  if (!file->Write({reinterpret_cast<const char*>(data), size})) png_error(png, "write failed");
}

void NoFlush(png_structp) {}

// The libpng calls, behind their own setjmp: no C++ object lives across its longjmp.
bool Encode(png_structp png, png_infop info, const Framebuffer& screen, OutputFile& file) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &file, ToFile, NoFlush);
  const int w = screen.Width(), h = screen.Height();
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    palette[i].red = static_cast<png_byte>(kPalette[i] >> 16);
    palette[i].green = static_cast<png_byte>(kPalette[i] >> 8);
    palette[i].blue = static_cast<png_byte>(kPalette[i]);
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  const auto& pixels = screen.Pixels();
  for (int y = 0; y < h; ++y)
    png_write_row(png, const_cast<png_bytep>(&pixels[static_cast<std::size_t>(y) * w]));
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

ErrorOr<void> WriteScreenshotPng(const Framebuffer& screen, const std::string& path) {
  OutputFile file;
  if (!file.Open(path)) return Failure(file.Problem());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool encoded = png && info && Encode(png, info, screen, file);
  png_destroy_write_struct(&png, info ? &info : nullptr);
  // An unfinished file is abandoned, the target untouched.
  if (encoded && file.Commit()) return {};
  if (file.Failed()) return Failure(file.Problem());
  return Failure("cannot write " + path + ": the screen could not be encoded as a PNG");
}

ErrorOr<void> WriteScreenText(const Framebuffer& screen, const std::string& path) {
  return WriteWholeFile(path, screen.TextGridUtf8());
}

}  // namespace ovcurve
