// The sheets' canvases: one drawing as SVG that XML parsers take whatever its text holds, with
// aligned text placed by the PDF's own metrics, and the same drawing as a PDF whose text reads
// back in every face.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "sheet/face_metrics.h"
#include "sheet/pdf_canvas.h"
#include "sheet/svg_canvas.h"
#include "tests/support/file_bytes.h"
#include "tests/support/python_run.h"
#include "tests/support/temp_dir.h"

namespace ovcurve {
namespace {

using testing::ReadWholeFile;
using testing::RunPython;
using testing::TempDir;
using testing::WriteFileBytes;

// Text that no canvas may pass on as it is: control bytes, a byte that is not UTF-8, a
// character XML 1.0 refuses, and XML's markup.
const std::string kHostile = "A\x01<b>&\"\xFF\xEF\xBF\xBE\x1b]0;x\x07";
const std::string kHostileShown = "A?<b>&\"???]0;x?";

// A drawing with a line in each face, dashed and filled paths and a clip.
void Drawing(SheetCanvas& c) {
  c.SetTypeSize(10);
  const Face faces[] = {Face::Courier, Face::CourierBold, Face::Helvetica, Face::HelveticaBold};
  double y = 40;
  for (Face f : faces) {
    c.SetFace(f);
    c.Text(300, y, "Right aligned 123", 1);
    y += 14;
  }
  c.SetFace(Face::Courier);
  c.Text(20, y, kHostile);
  c.Save();
  c.ClipTo(10, 10, 100, 100);
  c.ClipTo(50, 50, 100, 100);
  const double dash[] = {4, 2.5};
  c.SetDash(dash);
  c.SetColor({1, 0, 0});
  c.MoveTo(0, 0);
  c.LineTo(200, 200);
  c.Stroke();
  c.Restore();
  c.Rectangle(20, 200, 10, 10);
  c.Fill();
}

constexpr SheetExtent kSize{400, 300};

TEST(SheetCanvas, SvgParsesAndPlacesAlignedTextByThePdfMetrics) {
  TempDir dir;
  const std::string svg = SvgSheet("Title " + kHostile, kSize, Drawing);
  WriteFileBytes(dir.File("s.svg"), svg);
  std::string printed;
  ASSERT_TRUE(RunPython(dir,
                        "import sys, xml.etree.ElementTree as ET\n"
                        "ns = '{http://www.w3.org/2000/svg}'\n"
                        "root = ET.parse(sys.argv[1]).getroot()\n"
                        "print(root.find(ns + 'title').text)\n"
                        "for t in root.iter(ns + 'text'):\n"
                        "    print(t.get('x'), t.get('font-weight'), t.text)\n"
                        "clips = root.findall(ns + 'clipPath')\n"
                        "print(len(clips), clips[-1][0].get('x'), clips[-1][0].get('width'))\n",
                        {dir.File("s.svg")}, printed))
      << printed;
  FaceMetrics metrics;
  std::string expected = "Title " + kHostileShown + "\n";
  const Face faces[] = {Face::Courier, Face::CourierBold, Face::Helvetica, Face::HelveticaBold};
  for (Face f : faces) {
    char x[32];
    std::snprintf(x, sizeof x, "%.2f", 300 - metrics.Width(f, 10, "Right aligned 123"));
    std::string shown = x;
    while (shown.back() == '0') shown.pop_back();
    if (shown.back() == '.') shown.pop_back();
    expected += shown + (IsBold(f) ? " bold" : " None") + " Right aligned 123\n";
  }
  expected += "20 None " + kHostileShown + "\n";
  // The second clip is the intersection of both.
  expected += "2 50 60\n";
  EXPECT_EQ(printed, expected);
  // Courier's advance is the fixed one; Helvetica's is its own.
  EXPECT_DOUBLE_EQ(metrics.Width(Face::Courier, 10, "abc"), 3 * kFixedAdvance * 10);
  EXPECT_DOUBLE_EQ(metrics.Width(Face::Helvetica, 10, "A"), 6.67);
  EXPECT_EQ(svg, SvgSheet("Title " + kHostile, kSize, Drawing));
}

TEST(SheetCanvas, PdfTextReadsBackInEveryFace) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  TempDir dir;
  const std::string pdf = dir.File("s.pdf");
  const auto bytes = PdfSheetBytes(pdf, "Title", kSize, Drawing);
  ASSERT_TRUE(bytes.HasValue());
  const std::string first = *bytes;
  testing::WriteFileBytes(pdf, first);
  for (const char* font : {"/Courier", "/Courier-Bold", "/Helvetica", "/Helvetica-Bold"})
    EXPECT_NE(first.find(std::string("/BaseFont ") + font + "\n"), std::string::npos) << font;
  ASSERT_EQ(std::system(("pdftotext -layout -enc UTF-8 " + pdf + " " + pdf + ".txt").c_str()), 0);
  const std::string text = ReadWholeFile(pdf + ".txt");
  std::size_t lines = 0;
  for (auto at = text.find("Right aligned 123"); at != std::string::npos;
       at = text.find("Right aligned 123", at + 1))
    ++lines;
  EXPECT_EQ(lines, 4u) << text;
  EXPECT_NE(text.find("A?<b>&\"??"), std::string::npos) << text;
  EXPECT_TRUE(first == *PdfSheetBytes(pdf, "Title", kSize, Drawing));
}

}  // namespace
}  // namespace ovcurve
