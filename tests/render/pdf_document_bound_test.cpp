// A PDF of any length in the memory of one page: each page's streams go to a scratch file as
// the page ends, deflated as libhpdf would deflate them at the save, and the whole document's
// compressed content is bounded. The memory itself is measured by bench/hostile_outputs.sh.
#include <gtest/gtest.h>
#include <hpdf.h>
#include <hpdf_objects.h>
#include <hpdf_pages.h>
#include <hpdf_streams.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <type_traits>

#include "render/page_writer.h"
#include "render/pdf_page_content.h"
#include "render/pdf_stream_store.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace ovcurve {
namespace {

using ovcurve::testing::ReadWholeFile;
using ovcurve::testing::RunProgram;
using ovcurve::testing::TempDir;
using ovcurve::testing::WriteFileBytes;

struct DocDeleter {
  void operator()(HPDF_Doc d) const { HPDF_Free(d); }
};
using Doc = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocDeleter>;

// What a tool prints for the PDF, or "" when the tool is missing or fails.
std::string ToolOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, n);
    if (::pclose(pipe) != 0) out.clear();
  }
  return out;
}

int PdfPages(const std::string& pdf) {
  const std::string info = ToolOutput("pdfinfo " + pdf);
  const auto at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// The bytes a stream gives when libhpdf writes it with `filter`.
std::string WrittenStream(HPDF_Doc doc, HPDF_Stream from, HPDF_UINT filter) {
  HPDF_Stream to = HPDF_MemStream_New(doc->mmgr, 0);
  std::string bytes;
  if (HPDF_Stream_WriteToStream(from, to, filter, nullptr) == HPDF_OK) {
    for (HPDF_UINT i = 0; i < HPDF_MemStream_GetBufCount(to); ++i) {
      HPDF_UINT length = 0;
      const HPDF_BYTE* buffer = HPDF_MemStream_GetBufPtr(to, i, &length);
      bytes.append(reinterpret_cast<const char*>(buffer), length);
    }
  }
  HPDF_Stream_Free(to);
  return bytes;
}

HPDF_Stream ContentOf(HPDF_Page page) { return static_cast<HPDF_PageAttr>(page->attr)->stream; }

// A page's content deflated while it is drawn, a piece at a time, is the stream libhpdf makes
// of the whole content at the save: the same text drawn on a page left to libhpdf gives it.
TEST(PdfPageContent, IsDeflatedAsLibhpdfDeflatesTheWholeContentAtTheSave) {
  TempDir dir;
  // No text, a few runs (one piece), and enough for many pieces.
  for (const int runs : {0, 3, 20000}) {
    SCOPED_TRACE(runs);
    Doc doc(HPDF_New(nullptr, nullptr));
    HPDF_SetCompressionMode(doc.get(), HPDF_COMP_ALL);
    HPDF_Font courier = HPDF_GetFont(doc.get(), "Courier", "WinAnsiEncoding");
    HPDF_Page drained = HPDF_AddPage(doc.get());
    HPDF_Page whole = HPDF_AddPage(doc.get());
    PdfStreamStore store;
    ASSERT_TRUE(store.Open(dir.File("x.pdf")).HasValue());
    PdfPageContent content(drained, store);
    for (int i = 0; i < runs; ++i) {
      const std::string text = "line " + std::to_string(i * 7919 % 100003);
      for (HPDF_Page page : {drained, whole}) {
        HPDF_Page_BeginText(page);
        HPDF_Page_SetFontAndSize(page, courier, 12);
        HPDF_Page_MoveTextPos(page, static_cast<HPDF_REAL>(i % 500),
                              static_cast<HPDF_REAL>(i % 700));
        HPDF_Page_ShowText(page, text.c_str());
        HPDF_Page_EndText(page);
      }
      ASSERT_TRUE(content.Drain());
    }
    ASSERT_TRUE(content.End());
    const std::string expected =
        WrittenStream(doc.get(), ContentOf(whole), HPDF_STREAM_FILTER_FLATE_DECODE);
    EXPECT_EQ(WrittenStream(doc.get(), ContentOf(drained), HPDF_STREAM_FILTER_NONE), expected);
    EXPECT_EQ(expected.empty(), runs == 0);
    EXPECT_EQ(store.Bytes(), expected.size());
  }
}

// A sheet of text that deflate cannot shrink much: lines of random letters.
Page TextSheet(int number, std::mt19937& random) {
  Page page;
  page.text.push_back({0.5, 0.5, 0.1, 12.0, "PAGE" + std::to_string(number)});
  for (int line = 0; line < 60; ++line) {
    std::string letters(100, ' ');
    for (char& c : letters) c = static_cast<char>('a' + random() % 26);
    page.text.push_back({0.25, 1.0 + line * 0.15, 0.08, 10.0, letters});
  }
  return page;
}

// A sheet of random dots, whose mask deflate cannot shrink.
Page DotSheet(int number, std::mt19937& random) {
  Page page = TextSheet(number, random);
  page.text.resize(1);
  page.width = 2;
  page.height = 2;
  page.unitsX = page.unitsY = 300;
  page.dots = DotBitmap(600, 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 600; x += 2)
      if (random() & 1) page.dots.Fill(x, y, x + 1, y + 1);
  return page;
}

// Past the whole document's bound the pages are refused with the reason, and the pages
// before it make a whole PDF: as many pages as were taken, each with its own text.
TEST(PdfDocumentBound, PagesPastTheBoundAreRefusedAndThoseBeforeAreWritten) {
  if (std::system("command -v pdfinfo >/dev/null && command -v pdftotext >/dev/null") != 0)
    GTEST_SKIP() << "no pdfinfo or pdftotext";
  struct Case {
    const char* name;
    Page (*sheet)(int, std::mt19937&);
  };
  constexpr std::uint64_t kBound = 256 * 1024;
  for (const Case& c : {Case{"text", TextSheet}, Case{"dots", DotSheet}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string pdf = dir.File("big.pdf");
    std::mt19937 random(7);
    PdfPageWriter writer(pdf, "", kBound);
    int taken = 0;
    while (taken < 1000 && writer.Add(c.sheet(taken + 1, random))) ++taken;
    EXPECT_EQ(writer.Limit(),
              "more than 262144 bytes of compressed page content in the PDF; the rest was not "
              "printed");
    ASSERT_TRUE(writer.Finish().HasValue());
    // The bound held within a page of it: a sheet here deflates to 5 KB to 40 KB.
    EXPECT_GT(taken, 4);
    EXPECT_LT(taken, 100);
    EXPECT_EQ(PdfPages(pdf), taken);
    const std::string last = ToolOutput("pdftotext -f " + std::to_string(taken) + " -l " +
                                        std::to_string(taken) + " " + pdf + " -");
    EXPECT_NE(last.find("PAGE" + std::to_string(taken)), std::string::npos) << last.substr(0, 200);
    // Nothing is left beside the PDF: the scratch file had no name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  }
}

// The program's own run with a large input: sheets of characters printed over one another,
// which libhpdf alone held at a megabyte and a half a sheet, are written whole, every page.
TEST(PdfDocumentBound, SheetsOfOverprintedTextAreWrittenWhole) {
  if (std::system("command -v pdfinfo >/dev/null") != 0) GTEST_SKIP() << "no pdfinfo";
  TempDir dir;
  std::string sheet(2 * 30000, '\r');
  for (std::size_t i = 0; i < sheet.size(); i += 2) sheet[i] = 'A';
  std::string stream = "\x1b@";
  for (int page = 0; page < 100; ++page) stream += sheet + "\x0c";
  WriteFileBytes(dir.File("t.prn"), stream);
  const auto r = RunProgram(dir.path(), {"render", "t.prn", "-o", "t.pdf"});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.errors, "");
  EXPECT_EQ(PdfPages(dir.File("t.pdf")), 100);
  const std::string pdf = ReadWholeFile(dir.File("t.pdf"));
  EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
}

}  // namespace
}  // namespace ovcurve
