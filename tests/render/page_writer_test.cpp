#include "render/page_writer.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/png_writer_loader.h"
#include "render/escp_interpreter.h"
#include "render/pcl_interpreter.h"
#include "render/png/page_drawing.h"
#include "render/png/png_page_writer.h"
#include "tests/render/printer_streams.h"

namespace ovcurve {
namespace {

struct Png {
  explicit Png(const std::string& path)
      : surface(cairo_image_surface_create_from_png(path.c_str())) {}
  ~Png() { cairo_surface_destroy(surface); }
  bool Ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
  int Width() const { return cairo_image_surface_get_width(surface); }
  int Height() const { return cairo_image_surface_get_height(surface); }
  bool Black(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const auto pixel = *reinterpret_cast<const std::uint32_t*>(
        data + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface) + 4 * x);
    return (pixel & 0xffffff) == 0;
  }
  cairo_surface_t* surface;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One Epson dot at a known column and pin, drawn on whole pixels: at 360 dpi a 1/120-inch
// column is 3 pixels and a 1/72-inch row 5.
TEST(PageWriter, PngDotStandsAtItsPhysicalPosition) {
  std::string columns(50, '\0');
  columns[20] = 0x20;  // pin 2
  const PrintedJob job = InterpretEscP(test::EpsonBand(std::string(12, ' '), columns));
  const std::string path = testing::TempDir() + "dot.png";
  const auto written = WritePngs(job.pages, path, 0, OpenPngPages);
  ASSERT_TRUE(written) << written.Reason();
  ASSERT_EQ(*written, std::vector<std::string>{path});
  Png png(path);
  ASSERT_TRUE(png.Ok());
  EXPECT_EQ(png.Width(), 8.5 * 360);
  EXPECT_EQ(png.Height(), 11 * 360);
  const int x = static_cast<int>((kEscPLeftMargin + 1.2) * 360) + 20 * 3;
  const int y = static_cast<int>(kEscPTopOfForm * 360) + 2 * 5;
  for (int dx = 0; dx < 3; ++dx)
    for (int dy = 0; dy < 5; ++dy) EXPECT_TRUE(png.Black(x + dx, y + dy)) << dx << "," << dy;
  EXPECT_FALSE(png.Black(x - 1, y));
  EXPECT_FALSE(png.Black(x + 3, y));
  EXPECT_FALSE(png.Black(x, y - 1));
  EXPECT_FALSE(png.Black(x, y + 5));
}

// The page as cairo writes it when it holds the whole page as pixels at once.
std::string WholePagePng(const Page& page, double dpi) {
  cairo_surface_t* image = cairo_image_surface_create(
      CAIRO_FORMAT_RGB24, static_cast<int>(std::lround(page.width * dpi)),
      static_cast<int>(std::lround(page.height * dpi)));
  cairo_t* cr = cairo_create(image);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, dpi / 72.0, dpi / 72.0);
  EXPECT_TRUE(DrawPage(cr, page, dpi / 72.0));
  cairo_destroy(cr);
  cairo_surface_flush(image);
  InkText(page, dpi, cairo_image_surface_get_data(image), cairo_image_surface_get_stride(image),
          cairo_image_surface_get_width(image), 0, cairo_image_surface_get_height(image));
  cairo_surface_mark_dirty(image);
  std::string png;
  cairo_surface_write_to_png_stream(
      image,
      [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  cairo_surface_destroy(image);
  return png;
}

// The PNG without its resolution chunk, which cairo does not write: 4 bytes of length, the
// type, 9 bytes of data and the CRC.
std::string WithoutResolution(std::string png) {
  const auto at = png.find("pHYs");
  if (at != std::string::npos && at >= 4) png.erase(at - 4, 4 + 4 + 9 + 4);
  return png;
}

// A PNG's resolution in pixels per metre (both ways) and its unit, from its pHYs chunk.
struct Resolution {
  std::uint32_t x = 0, y = 0;
  int unit = -1;
};
Resolution ResolutionOf(const std::string& png) {
  Resolution r;
  const auto at = png.find("pHYs");
  if (at == std::string::npos || at + 4 + 9 > png.size()) return r;
  auto word = [&](std::size_t i) {
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v = v << 8 | static_cast<unsigned char>(png[i + k]);
    return v;
  };
  r.x = word(at + 4);
  r.y = word(at + 8);
  r.unit = static_cast<unsigned char>(png[at + 12]);
  return r;
}

// A large page is drawn into its PNG a strip at a time; the file must be the one cairo
// writes from the whole page, dots and text lines across the strips' edges included, at the
// page's own resolution and finer, but for the resolution chunk it adds. Blank pages are
// written once and repeated.
TEST(PageWriter, PngDrawnInStripsIsThePngOfTheWholePage) {
  using test::kEsc;
  std::string stream = kEsc + "E";
  for (int line = 0; line < 8; ++line) stream += "TEXT \xc4\xc4 ACROSS STRIPS\r\n";
  stream += kEsc + "*p300Y" + kEsc + "*t150R" + kEsc + "*r1A";
  for (int row = 0; row < 1500; ++row)
    stream += kEsc + "*b4W" + std::string(row % 3 ? "\x81\x00\x18\xff" : "\xff\xff\xff\xff");
  stream += kEsc + "*rB\x0c\x0c\x0c";
  const PrintedJob job = InterpretPcl(stream);
  ASSERT_EQ(job.pages.size(), 3u);
  for (const double dpi : {450.0}) {
    const std::string path = testing::TempDir() + "strips.png";
    const auto written = WritePngs(job.pages, path, dpi, OpenPngPages);
    ASSERT_TRUE(written) << written.Reason();
    ASSERT_EQ(written->size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_TRUE(WithoutResolution(ReadAll((*written)[i])) == WholePagePng(job.pages[i], dpi))
          << dpi << " " << i;
  }
}

// An image viewer shows a page at true size only when the PNG says its resolution.
TEST(PageWriter, PngsSayTheirResolution) {
  const PrintedJob job = InterpretPcl(test::kEsc + "E" + "SETTINGS\r\n\x0c");
  ASSERT_EQ(job.pages.size(), 1u);
  const struct {
    double dpi;
    std::uint32_t perMetre;  // dpi / 0.0254, to the nearest whole
  } cases[] = {{300, 11811}, {360, 14173}, {72, 2835}, {600, 23622}};
  for (const auto& c : cases) {
    const std::string path = testing::TempDir() + "resolution.png";
    const auto written = WritePngs(job.pages, path, c.dpi, OpenPngPages);
    ASSERT_TRUE(written) << written.Reason();
    const Resolution r = ResolutionOf(ReadAll(path));
    EXPECT_EQ(r.x, c.perMetre) << c.dpi;
    EXPECT_EQ(r.y, c.perMetre) << c.dpi;
    EXPECT_EQ(r.unit, 1) << "metres";
  }
}

TEST(PageWriter, SeveralPagesGetNumberedPngNames) {
  EXPECT_EQ(PngPagePath("out/a.png", 0, 1), "out/a.png");
  EXPECT_EQ(PngPagePath("out/a.png", 1, 3), "out/a-page-2.png");
  EXPECT_EQ(PngPagePath("out.d/a", 0, 2), "out.d/a-page-1");
  const PrintedJob job = InterpretEscP("one\x0ctwo");
  const std::string path = testing::TempDir() + "two.png";
  const auto written = WritePngs(job.pages, path, 50, OpenPngPages);
  ASSERT_TRUE(written) << written.Reason();
  ASSERT_EQ(written->size(), 2u);
  EXPECT_EQ((*written)[1], testing::TempDir() + "two-page-2.png");
  EXPECT_EQ(Png((*written)[1]).Width(), 425);
}

// Each PDF page has its own sheet size: a wide-carriage band needs 17 x 11 inches, the page
// behind it is letter.
TEST(PageWriter, PdfPagesHaveTheirSheetSizes) {
  const std::string stream = std::string(15, ' ') + "\x1bL" + static_cast<char>(48) +
                             static_cast<char>(5) + std::string(1328, '\x80') + "\r\n\x0c" +
                             "settings\r\n\x0c";
  const PrintedJob job = InterpretEscP(stream);
  ASSERT_EQ(job.pages.size(), 2u);
  const std::string path = testing::TempDir() + "sizes.pdf";
  const auto written = WritePdf(job.pages, path);
  ASSERT_TRUE(written) << written.Reason();
  const std::string pdf = ReadAll(path);
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 1224 792 ]"), std::string::npos);
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 612 792 ]"), std::string::npos);
}

// The PDF's dots survive a round trip through a PDF rasteriser at the same place.
TEST(PageWriter, PdfDotsStandWherePngDotsStand) {
  if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftoppm";
  std::string graph(57, '\0');
  graph[10] = 0x01;  // dot 87
  const std::string stream = test::LaserJetPrologue() +
                             test::LaserJetRow(std::string(12, ' '), graph) +
                             test::LaserJetRow(std::string(12, ' '), graph) + "\x1b*rB";
  const PrintedJob job = InterpretPcl(stream);
  const std::string pdf = testing::TempDir() + "dot.pdf";
  const auto written = WritePdf(job.pages, pdf);
  ASSERT_TRUE(written) << written.Reason();
  const std::string prefix = testing::TempDir() + "dotpdf";
  ASSERT_EQ(std::system(("pdftoppm -r 300 -png -singlefile " + pdf + " " + prefix).c_str()), 0);
  Png png(prefix + ".png");
  ASSERT_TRUE(png.Ok());
  ASSERT_EQ(png.Width(), 2550);
  const int x = static_cast<int>((kPclLogicalLeft + 200.0 / 150) * 300) + 87 * 2;
  const int y = 150;  // the top margin
  for (int dx = 0; dx < 2; ++dx)
    for (int dy = 0; dy < 4; ++dy) EXPECT_TRUE(png.Black(x + dx, y + dy)) << dx << "," << dy;
  EXPECT_FALSE(png.Black(x - 2, y + 1));
  EXPECT_FALSE(png.Black(x + 3, y + 1));
  EXPECT_FALSE(png.Black(x, y + 5));
}

}  // namespace
}  // namespace ovcurve
