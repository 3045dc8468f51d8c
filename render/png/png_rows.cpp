#include "render/png/png_rows.h"

#include <png.h>

#include <cmath>
#include <csetjmp>
#include <vector>

namespace ovcurve {

struct PngRows::State {
  png_structp png = nullptr;
  png_infop info = nullptr;
  WriteFn write;
  void* closure;
  int width;
  bool failed = false;
  std::string problem;
  std::vector<png_byte> row;
};

namespace {

void OnError(png_structp png, png_const_charp message) {
  auto* s = static_cast<PngRows::State*>(png_get_error_ptr(png));
  if (s->problem.empty()) s->problem = message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, png_size_t size) {
  auto* s = static_cast<PngRows::State*>(png_get_io_ptr(png));
  if (!s->write(s->closure, data, size)) png_error(png, "the file could not be written");
}

void OnFlush(png_structp) {}

// The calls that may fail inside libpng, each behind its own setjmp (no C++ object lives
// across a longjmp here).
bool Start(PngRows::State* s, int width, int height, png_uint_32 pixelsPerMetre) {
  if (setjmp(png_jmpbuf(s->png))) return false;
  png_set_write_fn(s->png, s, OnWrite, OnFlush);
  png_set_IHDR(s->png, s->info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
               8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color_16 white{};
  white.gray = white.red = white.green = white.blue = 255;
  png_set_bKGD(s->png, s->info, &white);
  if (pixelsPerMetre > 0)
    png_set_pHYs(s->png, s->info, pixelsPerMetre, pixelsPerMetre, PNG_RESOLUTION_METER);
  png_write_info(s->png, s->info);
  return true;
}

bool WriteRow(PngRows::State* s) {
  if (setjmp(png_jmpbuf(s->png))) return false;
  png_write_row(s->png, s->row.data());
  return true;
}

bool Finish(PngRows::State* s) {
  if (setjmp(png_jmpbuf(s->png))) return false;
  png_write_end(s->png, s->info);
  return true;
}

}  // namespace

namespace {

// PNG keeps resolution in pixels per metre, a whole number: 300 dpi is 11811.
png_uint_32 PixelsPerMetre(double dotsPerInch) {
  constexpr double kMetresPerInch = 0.0254;
  const double perMetre = std::nearbyint(dotsPerInch / kMetresPerInch);  // ties to even
  if (!(perMetre >= 1 && perMetre <= 1e9)) return 0;  // none for a resolution out of reach
  return static_cast<png_uint_32>(perMetre);
}

}  // namespace

PngRows::PngRows(int width, int height, double dotsPerInch, WriteFn write, void* closure)
    : state_(std::make_unique<State>()) {
  State* s = state_.get();
  s->write = write;
  s->closure = closure;
  s->width = width;
  s->row.resize(static_cast<std::size_t>(width) * 3);
  s->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, s, OnError, OnWarning);
  if (s->png) s->info = png_create_info_struct(s->png);
  s->failed = !s->png || !s->info || !Start(s, width, height, PixelsPerMetre(dotsPerInch));
  if (s->failed && s->problem.empty()) s->problem = "cannot start a PNG image";
}

PngRows::~PngRows() { png_destroy_write_struct(&state_->png, &state_->info); }

bool PngRows::Row(const std::uint32_t* pixels) {
  State* s = state_.get();
  if (s->failed) return false;
  for (int x = 0; x < s->width; ++x) {
    const std::uint32_t p = pixels[x];
    s->row[3 * static_cast<std::size_t>(x)] = static_cast<png_byte>(p >> 16);
    s->row[3 * static_cast<std::size_t>(x) + 1] = static_cast<png_byte>(p >> 8);
    s->row[3 * static_cast<std::size_t>(x) + 2] = static_cast<png_byte>(p);
  }
  s->failed = !WriteRow(s);
  return !s->failed;
}

bool PngRows::End() {
  State* s = state_.get();
  if (!s->failed) s->failed = !Finish(s);
  return !s->failed;
}

const std::string& PngRows::Problem() const { return state_->problem; }

}  // namespace ovcurve
