// Draws the program's icon at build time: the relay's protection curve for the start-up
// settings on a log-log grid, the picture the program is about.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "model/curve_model.h"
#include "model/protection_settings.h"

namespace {

constexpr int kSize = 128;  // pixels each way; desktops scale it down well
// Other sizes draw the same picture scaled: the web page's manifest wants 192 and 512.
constexpr long kLargestSize = 1024;
constexpr double kMargin = 8;  // keeps the curve clear of the rounded corners
// Across, 0.5 to 50 multiples of FLA; up, 0.1 to 1000 seconds: the start-up curve's thermal
// segment, its ultimate trip and its instantaneous overcurrent all show.
constexpr double kLowCurrent = 0.5, kCurrentDecades = 2;
constexpr double kLowTime = 0.1, kTimeDecades = 4;

double X(double multiple) {
  return kMargin + std::log10(multiple / kLowCurrent) / kCurrentDecades * (kSize - 2 * kMargin);
}
double Y(double seconds) {
  return kSize - kMargin - std::log10(seconds / kLowTime) / kTimeDecades * (kSize - 2 * kMargin);
}

}  // namespace

int main(int argc, char** argv) {
  long size = kSize;
  if (argc == 3) {
    char* end = nullptr;
    size = std::strtol(argv[2], &end, 10);
    if (*end != '\0' || size < 16 || size > kLargestSize) size = 0;
  }
  if ((argc != 2 && argc != 3) || size == 0) {
    std::fprintf(stderr, "usage: make_icon OUT.png [PIXELS, 16 to %ld]\n", kLargestSize);
    return 64;
  }
  ovcurve::ProtectionSettings settings;
  ovcurve::SetDefaultSettings(settings);
  ovcurve::CurvePoints points;
  const double k = ovcurve::ComputeCurvePoints(settings, 1000.0f, points);

  const int pixels = static_cast<int>(size);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels, pixels);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, static_cast<double>(pixels) / kSize, static_cast<double>(pixels) / kSize);
  // Paper with rounded corners.
  const double r = 16;
  cairo_new_sub_path(cr);
  cairo_arc(cr, kSize - r, r, r, -M_PI / 2, 0);
  cairo_arc(cr, kSize - r, kSize - r, r, 0, M_PI / 2);
  cairo_arc(cr, r, kSize - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  // The decade lines.
  cairo_set_source_rgb(cr, 0.55, 0.55, 0.7);
  cairo_set_line_width(cr, 2);
  for (double v : {1.0, 10.0}) {
    cairo_move_to(cr, X(v), kMargin);
    cairo_line_to(cr, X(v), kSize - kMargin);
  }
  for (double v : {1.0, 10.0, 100.0}) {
    cairo_move_to(cr, kMargin, Y(v));
    cairo_line_to(cr, kSize - kMargin, Y(v));
  }
  cairo_stroke(cr);
  // The curve: the ultimate trip vertical, the thermal segment t = K / I², the instantaneous
  // overcurrent vertical down to its delay.
  const double utc = settings.ultimateTripCurrent * 1.05;
  const double ioc = settings.instOvercurrent;
  cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
  cairo_set_line_width(cr, 6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, X(utc), kMargin);
  for (double i = utc; i <= ioc; i *= 1.02) cairo_line_to(cr, X(i), Y(std::fmax(k / (i * i), 0.1)));
  cairo_line_to(cr, X(ioc), Y(std::fmax(k / (ioc * ioc), 0.1)));
  cairo_line_to(cr, X(ioc), Y(0.1));
  cairo_line_to(cr, kSize - kMargin, Y(0.1));
  cairo_stroke(cr);
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(surface, argv[1]);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "make_icon: cannot write %s: %s\n", argv[1],
                 cairo_status_to_string(status));
    return 1;
  }
  return 0;
}
