// The entry point of libovcurve_png.so, the module that holds cairo and everything it brings
// in (pixman, fontconfig, freetype, the X libraries), so that runs writing no PNG never load
// them.
#include "render/png/png_page_writer.h"

extern "C" __attribute__((visibility("default"))) ovcurve::PngPages* ovcurve_open_png_pages(
    const std::string* path, double dpi) {
  return new ovcurve::PngPageWriter(*path, dpi);
}
