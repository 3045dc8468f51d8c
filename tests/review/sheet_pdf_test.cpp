// The review sheet's PDF: its text in the standard Courier, named and not embedded, and the
// same bytes whatever fonts the machine has and whenever it is drawn; file names outside
// ASCII in the fonts' own encoding.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/protection_settings.h"
#include "settings_file/settings_record.h"
#include "sheet/sheet_text.h"
#include "tests/support/example_settings.h"
#include "tests/support/run_program.h"

namespace ovcurve {
namespace {

using testing::ReadWholeFile;
using testing::RunProgram;
using testing::TempDir;
using testing::WriteFileBytes;

// The worked examples as FIRST.OV1 and SECOND.OV1, and a font configuration that has no fonts.
struct SheetFiles {
  SheetFiles() {
    ProtectionSettings first;
    SetDefaultSettings(first);
    WriteFileBytes(dir.File("FIRST.OV1"), EncodeSettingsFile(first));
    WriteFileBytes(dir.File("SECOND.OV1"), EncodeSettingsFile(testing::SecondExample()));
    WriteFileBytes(dir.File("empty.conf"), "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
  }
  // The sheet of `asFound` and `asLeft` as `out` makes it with the environment variable
  // `name` set to `value` (or unset for none) in the program's run alone.
  std::string Sheet(const std::string& out, const char* name = "SOURCE_DATE_EPOCH",
                    const char* value = nullptr, const std::string& asFound = "FIRST.OV1",
                    const std::string& asLeft = "SECOND.OV1") const {
    const auto r = RunProgram(dir.path(), {"compare", asFound, asLeft, "-o", out}, [=] {
      unsetenv("SOURCE_DATE_EPOCH");
      if (value) setenv(name, value, 1);
    });
    EXPECT_EQ(r.status, 1) << r.errors;  // the two files differ
    return ReadWholeFile(dir.File(out));
  }
  TempDir dir;
};

TEST(ReviewSheetPdf, SameFilesGiveTheSamePdfWhateverTheFontConfiguration) {
  SheetFiles files;
  const std::string plain = files.Sheet("plain.pdf");
  ASSERT_FALSE(plain.empty());
  EXPECT_TRUE(plain == files.Sheet("again.pdf"));
  EXPECT_TRUE(plain ==
              files.Sheet("nofonts.pdf", "FONTCONFIG_FILE", files.dir.File("empty.conf").c_str()));
  EXPECT_NE(plain.find("/BaseFont /Courier"), std::string::npos);
  EXPECT_EQ(plain.find("/FontFile"), std::string::npos);
  EXPECT_EQ(plain.find("/CreationDate"), std::string::npos);
  // libhpdf writes the title's "/" as its octal escape.
  for (const char* info :
       {"/Creator (ovcurve)", "/Producer (ovcurve ", "/Title (Review: FIRST.OV1 \\057 SECOND.OV1)"})
    EXPECT_NE(plain.find(info), std::string::npos) << info;
  // The sheet takes its date where the printouts do.
  EXPECT_NE(files.Sheet("dated.pdf", "SOURCE_DATE_EPOCH", "1766448000")
                .find("/CreationDate (D:20251223000000Z"),
            std::string::npos);
}

// A name in UTF-8 is shown in the letters it spells, in Courier's single-byte encoding.
TEST(ReviewSheetPdf, FileNamesOutsideAsciiKeepTheirLetters) {
  SheetFiles files;
  WriteFileBytes(files.dir.File("CAFÉ.OV1"), ReadWholeFile(files.dir.File("SECOND.OV1")));
  files.Sheet("accents.pdf", "SOURCE_DATE_EPOCH", nullptr, "FIRST.OV1", "CAFÉ.OV1");
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  const std::string pdf = files.dir.File("accents.pdf"), txt = pdf + ".txt";
  ASSERT_EQ(std::system(("pdftotext -enc UTF-8 " + pdf + " " + txt).c_str()), 0);
  EXPECT_NE(ReadWholeFile(txt).find("As left: CAFÉ.OV1"), std::string::npos) << ReadWholeFile(txt);
}

// A name that is not UTF-8 (a file from another system) still gives a sheet in either format,
// the name's stray byte shown as "?".
TEST(ReviewSheetPdf, FileNamesThatAreNotUtf8GiveASheetInEitherFormat) {
  SheetFiles files;
  WriteFileBytes(files.dir.File("OLD\xFF.OV1"), ReadWholeFile(files.dir.File("SECOND.OV1")));
  for (const char* out : {"stray.pdf", "stray.png"})
    EXPECT_FALSE(files.Sheet(out, "SOURCE_DATE_EPOCH", nullptr, "FIRST.OV1", "OLD\xFF.OV1").empty())
        << out;
}

// Both canvases show the same stand-in where a character cannot be shown: the PDF's fonts
// lack many characters, cairo's lack none, and neither takes control characters or bytes
// that are not UTF-8.
TEST(ReviewSheetPdf, TextInEachCanvassEncoding) {
  const struct {
    std::string utf8, winAnsi, shownUtf8;
  } cases[] = {
      {"Setting 7) Jam (%)", "Setting 7) Jam (%)", "Setting 7) Jam (%)"},  // ASCII as it is
      // Latin-1 letters at their own codes
      {"CAF\xC3\x89 \xC2\xB5s", "CAF\xC9 \xB5s", "CAF\xC3\x89 \xC2\xB5s"},
      // WinAnsi's own 0x80 to 0x9F
      {"\xE2\x82\xAC \xE2\x80\x94 \xC5\x93", "\x80 \x97 \x9C",
       "\xE2\x82\xAC \xE2\x80\x94 \xC5\x93"},
      // characters WinAnsi lacks, one "?" each
      {"\xE6\x97\xA5 \xF0\x9F\x98\x80", "? ?", "\xE6\x97\xA5 \xF0\x9F\x98\x80"},
      {"A\tB\x7F\xC2\x85", "A?B??", "A?B??"},         // control characters, the C1 one in UTF-8 too
      {"\xFF\xC3 \xC3", "?? ?", "?? ?"},              // bytes no sequence starts with, cut short
      {"\xC0\xAF \xED\xA0\x80", "?? ???", "?? ???"},  // an overlong form and a surrogate
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WinAnsiText(c.utf8), c.winAnsi) << c.utf8;
    EXPECT_EQ(ShownUtf8Text(c.utf8), c.shownUtf8) << c.utf8;
  }
}

// The sheet is drawn in memory and written whole to its output: no temporary file in TMPDIR,
// which a killed run would leave for ever, and none needed for the standard output.
TEST(ReviewSheetPdf, TheSheetReachesItsOutputThroughNoTemporaryFile) {
  SheetFiles files;
  const std::string temporaries = files.dir.File("tmp");
  std::filesystem::create_directory(temporaries);
  for (const char* out : {"sheet.pdf", "sheet.png"}) {
    EXPECT_FALSE(files.Sheet(out, "TMPDIR", temporaries.c_str()).empty()) << out;
    EXPECT_TRUE(std::filesystem::is_empty(temporaries)) << out;
  }
  const std::string piped = files.dir.File("piped.pdf");
  const auto r =
      RunProgram(files.dir.path(), {"compare", "FIRST.OV1", "SECOND.OV1", "-o", "-"}, [&piped] {
        setenv("TMPDIR", "/no/such/folder", 1);
        if (!std::freopen(piped.c_str(), "wb", stdout)) _exit(125);
      });
  EXPECT_EQ(r.status, 1) << r.errors;
  EXPECT_EQ(ReadWholeFile(piped), files.Sheet("same.pdf")) << "the same sheet either way";
}

}  // namespace
}  // namespace ovcurve
