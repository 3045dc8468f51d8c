// Random, mangled and truncated byte streams: the interpreters must end, keep every mark on
// its sheet and never fail (the sanitizer build checks the arithmetic on the way).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "app/png_writer_loader.h"
#include "render/page_writer.h"
#include "render/printer_language.h"
#include "tests/render/page_probe.h"
#include "tests/render/printer_streams.h"

namespace ovcurve {
namespace {

// Checks in the page's own units that each dot run has a size and lies on the sheet. A failed
// ASSERT leaves only this function, so Feed still goes on to its next reading of the same bytes.
void ExpectSound(const PrintedJob& job) {
  EXPECT_LE(job.pages.size(), 1001u);
  for (const auto& page : job.pages) {
    // Adding 0.5 before the cast rounds to the nearest unit, so a product that falls a hair short
    // of a whole number does not lose the sheet's last unit.
    const long long right = static_cast<long long>(page.width * page.unitsX + 0.5);
    const long long bottom = static_cast<long long>(page.height * page.unitsY + 0.5);
    for (const auto& d : test::DotRuns(page)) {
      ASSERT_GE(d.x, 0);
      ASSERT_GE(d.y, 0);
      ASSERT_GT(d.width, 0);
      ASSERT_GT(d.height, 0);
      ASSERT_LE(d.x + d.width, right);
      ASSERT_LE(d.y + d.height, bottom);
    }
  }
}

// Each stream is read as both languages whatever it was built for, then once with no language
// named.
void Feed(const std::string& bytes) {
  ExpectSound(InterpretPrinterStream(bytes, PrinterLanguage::EscP));
  ExpectSound(InterpretPrinterStream(bytes, PrinterLanguage::Pcl));
  ExpectSound(InterpretPrinterStream(bytes));
}

// Bytes drawn mostly from what the two languages are made of.
std::string RandomStream(std::mt19937& random, std::size_t length) {
  // ESC stands here four times so that it is drawn four times as often as a byte listed once. The
  // text holds no zero byte; those come only from the arbitrary draws below.
  static const std::string alphabet =
      "\x1b\x1b\x1b\x1b*&()%EALKYZ@J3!$\\bprtlacWMYXRFSBCDHV0123456789+-.\r\n\x0c\x08\x09\x0f"
      "\x12 abcxyz\xff\x80";
  std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
  std::uniform_int_distribution<int> any(0, 255);
  std::uniform_int_distribution<int> coin(0, 3);
  std::string s;
  for (std::size_t i = 0; i < length; ++i)
    s.push_back(coin(random) == 0 ? static_cast<char>(any(random))
                                  : alphabet[static_cast<std::size_t>(pick(random))]);
  return s;
}

TEST(InterpreterFuzz, RandomStreams) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<std::size_t> length(0, 3000);
  for (int i = 0; i < 400; ++i) Feed(RandomStream(random, length(random)));
}

TEST(InterpreterFuzz, TruncatedAndMangledPrintouts) {
  std::string laserjet = test::LaserJetPrologue();
  // The fill byte is row * 37 cut to eight bits, so row 7 gives 259 - 256 = 3 and the twelve rows
  // all differ.
  for (int row = 0; row < 12; ++row)
    laserjet += test::LaserJetRow("        1000", std::string(57, static_cast<char>(row * 37)));
  // The literal is split after \x1b because E is a hex digit and would be read as part of the
  // escape.
  laserjet += test::LaserJetEpilogue() +
              "0.1\r\n\x1b"
              "E\r\n";
  const std::string epson = test::EpsonFrame(40, 20) + "text\r\n\x0c";
  std::mt19937 random(7);
  for (const std::string& stream : {laserjet, epson}) {
    // The cuts run from the empty stream to the whole one, both included.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) Feed(stream.substr(0, cut));
    for (int i = 0; i < 300; ++i) {
      std::string mangled = stream;
      std::uniform_int_distribution<std::size_t> at(0, mangled.size() - 1);
      std::uniform_int_distribution<int> any(0, 255);
      // Positions may repeat and a draw may equal the old byte, so at most four bytes change.
      for (int k = 0; k < 4; ++k) mangled[at(random)] = static_cast<char>(any(random));
      Feed(mangled);
    }
  }
}

// Counts, positions and sizes at their extremes.
TEST(InterpreterFuzz, ExtremeParameters) {
  const std::string cases[] = {
      "\x1bL\xff\xff",  // 65535 columns promised, none sent
      std::string("\x1b*\x27\xff\xff") + std::string(100, '\xff'),  // a 24-pin mode
      "\x1b"
      "A\xff\r\n\x1bJ\xff\x1bj\xff\x1b$\xff\xff"
      "x",
      "\x1b*p-99999999999999999999Y\x1b*p+99999999999999999999X*",
      "\x1b*b999999999W\x1b&l99999999999E\x1b&a-1e400R",
      "\x1b*t600R\x1b*r1A\x1b*b2M\x1b*b3W\x80\xff\x1b*b3M\x1b*b4W\xff\xff\xff\xff",
      "\x1b&l0C" + std::string(5000, '\n') + "\x1b&l48D" + std::string(5000, '\n'),
      std::string(3000, '\x0c'),
      "\x1b&u7200D\x1b*p7200X\x1b*c7200a7200bP\x1b*c0P",
  };
  for (const auto& c : cases) Feed(c);
  // A rendering of an extreme page still completes.
  const PrintedJob job = InterpretPrinterStream(cases[8], PrinterLanguage::Pcl);
  const auto written = WritePngs(job.pages, testing::TempDir() + "extreme.png", 20, OpenPngPages);
  EXPECT_TRUE(written) << written.Reason();
}

}  // namespace
}  // namespace ovcurve
