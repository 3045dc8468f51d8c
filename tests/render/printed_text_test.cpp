// Printed text on the rendered pages: PDF text in the standard Courier at the printer's pitch,
// the same bytes whatever fonts the machine has, and text on PNG pages with no font at all.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/png_writer_loader.h"
#include "model/protection_settings.h"
#include "render/escp_interpreter.h"
#include "render/page_writer.h"
#include "settings_file/settings_record.h"
#include "tests/support/pdf_words.h"
#include "tests/support/run_program.h"

namespace ovcurve {
namespace {

using ovcurve::testing::ReadWholeFile;
using ovcurve::testing::RunProgram;
using ovcurve::testing::TempDir;

bool Have(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// An environment variable set for the scope of a test, as it was before afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Dark pixels of a page image in the box of `w` by `h` pixels at (x0, y0).
int DarkPixels(cairo_surface_t* image, int x0, int y0, int w, int h) {
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  int dark = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      dark += (*reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x) & 0xff) < 128;
  return dark;
}

// The word boxes pdftotext finds on the first page, as "word xMin xMax" lines.
std::string WordBoxes(const std::string& pdf) {
  std::string out;
  for (const testing::PdfWord& w : testing::PdfWords(pdf)) {
    char box[200];
    std::snprintf(box, sizeof box, "%s %.2f %.2f\n", w.text.c_str(), w.xMin, w.xMax);
    out += box;
  }
  return out;
}

// Courier is named, not embedded: every reader has it, and nothing of this machine's fonts
// goes into the file. Its advance is 600/1000 em, so a word of n letters at 12 points is
// n * 7.2 points wide and starts on its cell: 10 characters per inch.
TEST(PrintedText, PdfTextIsTheStandardCourierAtTenCharactersPerInch) {
  const PrintedJob job = InterpretEscP("Pickup 1234\r\n");
  const std::string path = ::testing::TempDir() + "courier.pdf";
  const auto written = WritePdf(job.pages, path);
  ASSERT_TRUE(written) << written.Reason();
  const std::string pdf = ReadWholeFile(path);
  EXPECT_NE(pdf.find("/BaseFont /Courier"), std::string::npos);
  EXPECT_EQ(pdf.find("/FontFile"), std::string::npos);
  EXPECT_EQ(pdf.find("/CreationDate"), std::string::npos);
  if (!Have("pdftotext")) GTEST_SKIP() << "no pdftotext";
  const double left = 72.0 * job.pages[0].text[0].x;
  char expected[200];
  std::snprintf(expected, sizeof expected, "Pickup %.2f %.2f\n1234 %.2f %.2f\n", left,
                left + 6 * 7.2, left + 7 * 7.2, left + 11 * 7.2);
  EXPECT_EQ(WordBoxes(path), expected);
}

// A character Courier has no glyph for (a box-drawing line) is drawn from the screen's font
// in its cell, beside the Courier text.
TEST(PrintedText, PdfDrawsCharactersCourierLacksInTheirCells) {
  if (!Have("pdftoppm")) GTEST_SKIP() << "no pdftoppm";
  const PrintedJob job = InterpretEscP("\xc4\xc4 A\r\n");
  const std::string pdf = ::testing::TempDir() + "lacks.pdf";
  const auto written = WritePdf(job.pages, pdf);
  ASSERT_TRUE(written) << written.Reason();
  const std::string prefix = ::testing::TempDir() + "lacks";
  ASSERT_EQ(std::system(
                ("pdftoppm -r 360 -x 0 -y 0 -W 3060 -H 1080 -png -singlefile " + pdf + " " + prefix)
                    .c_str()),
            0);
  cairo_surface_t* png = cairo_image_surface_create_from_png((prefix + ".png").c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  const TextRun& run = job.pages[0].text[0];
  // Ink in the cell of each character, 360 pixels to the inch (the top 3 inches only).
  const auto inkInCell = [&](int cell) {
    return DarkPixels(png, static_cast<int>((run.x + cell * run.pitch) * 360) + 1,
                      static_cast<int>((run.baseline - 0.15) * 360), 34, 75);
  };
  EXPECT_GT(inkInCell(0), 0);
  EXPECT_GT(inkInCell(1), 0);
  EXPECT_EQ(inkInCell(2), 0);
  EXPECT_GT(inkInCell(3), 0);
  cairo_surface_destroy(png);
}

// The same job is the same file wherever it is written: with no fonts configured at all,
// with the machine's own configuration, and again; SOURCE_DATE_EPOCH alone sets a date.
TEST(PrintedText, SameJobGivesTheSamePdfWhateverTheFontConfiguration) {
  TempDir dir;
  ProtectionSettings s;
  SetDefaultSettings(s);
  std::ofstream(dir.File("DEF.OV1"), std::ios::binary) << EncodeSettingsFile(s);
  std::ofstream(dir.File("empty.conf")) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  const auto print = [&](const std::string& out) {
    const auto r = RunProgram(dir.path(), {"print", "DEF.OV1", "--printer", "laserjet", "-o", out});
    EXPECT_EQ(r.status, 0) << r.errors;
    return ReadWholeFile(dir.File(out));
  };
  std::string plain, again, noFonts, dated;
  {
    ScopedEnv epoch("SOURCE_DATE_EPOCH", std::nullopt);
    plain = print("plain.pdf");
    again = print("again.pdf");
    ScopedEnv fonts("FONTCONFIG_FILE", dir.File("empty.conf"));
    noFonts = print("nofonts.pdf");
  }
  {
    ScopedEnv epoch("SOURCE_DATE_EPOCH", "1766448000");  // 2025-12-23 00:00:00 UTC
    dated = print("dated.pdf");
  }
  ASSERT_FALSE(plain.empty());
  EXPECT_TRUE(plain == again);
  EXPECT_TRUE(plain == noFonts);
  EXPECT_EQ(plain.find("/CreationDate"), std::string::npos);
  EXPECT_NE(dated.find("/CreationDate (D:20251223000000Z"), std::string::npos);
}

// PNG pages carry their text without any font: the glyphs of the screen's font, scaled to
// the cell, ink where a letter stands and none where a space does.
TEST(PrintedText, PngTextComesOutWithoutAFont) {
  const PrintedJob job = InterpretEscP("I  I\r\n");
  const std::string path = ::testing::TempDir() + "text.png";
  const auto written = WritePngs(job.pages, path, 300, OpenPngPages);
  ASSERT_TRUE(written) << written.Reason();
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  const TextRun& run = job.pages[0].text[0];
  const auto inkInCell = [&](int cell) {
    return DarkPixels(png, static_cast<int>((run.x + cell * run.pitch) * 300),
                      static_cast<int>((run.baseline - 1.0 / 6) * 300), 30, 50);
  };
  EXPECT_GT(inkInCell(0), 0);
  EXPECT_EQ(inkInCell(1), 0);
  EXPECT_EQ(inkInCell(2), 0);
  EXPECT_GT(inkInCell(3), 0);
  cairo_surface_destroy(png);
}

}  // namespace
}  // namespace ovcurve
