// --printer NAME.pdf|NAME.png puts each job's pages in files; --pdf keeps each job's PDF
// beside any other printer. The jobs of one run never overwrite each other.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/run_program.h"

namespace ovcurve {
namespace {

using testing::ReadWholeFile;
using testing::RunProgram;
using testing::TempDir;
using testing::WriteFileBytes;

// Two LaserJet printouts in one session.
const char kTwoJobs[] = "1{Esc}P2{Enter}P2{Enter}X";

bool IsPdf(const std::string& path) { return ReadWholeFile(path).rfind("%PDF-", 0) == 0; }

TEST(PrinterPages, APdfOrPngPrinterWritesEachJobsPagesUnderItsOwnName) {
  TempDir dir;
  const auto pdf =
      RunProgram(dir.path(), {"--headless", "--keys", kTwoJobs, "--printer", "job.pdf"});
  EXPECT_EQ(pdf.status, 0) << pdf.errors;
  EXPECT_TRUE(IsPdf(dir.File("job.pdf")));
  EXPECT_TRUE(IsPdf(dir.File("job-2.pdf")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("job-3.pdf")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("PRINT001.PRN"))) << "the pages are the job";

  // The pages are those render makes of the job's bytes.
  ASSERT_EQ(
      RunProgram(dir.path(), {"--headless", "--keys", "1{Esc}P2{Enter}X", "--printer", "bytes.prn"})
          .status,
      0);
  ASSERT_EQ(RunProgram(dir.path(), {"render", "bytes.prn", "-o", "rendered.png"}).status, 0);
  const auto png = RunProgram(dir.path(), {"--headless", "--keys", kTwoJobs, "--printer=job.png"});
  EXPECT_EQ(png.status, 0) << png.errors;
  for (const char* page : {"job-page-1.png", "job-2-page-1.png"})
    EXPECT_EQ(ReadWholeFile(dir.File(page)), ReadWholeFile(dir.File("rendered-page-1.png")))
        << page;

  // A spooler's command line that ends in such a name still gets the printer's bytes.
  const auto spooled =
      RunProgram(dir.path(), {"--headless", "--keys", "1{Esc}P2{Enter}X", "--printer",
                              "|/usr/bin/dd of=spooled.pdf status=none"});
  EXPECT_EQ(spooled.status, 0) << spooled.errors;
  EXPECT_EQ(ReadWholeFile(dir.File("spooled.pdf")), ReadWholeFile(dir.File("bytes.prn")));

  // Pages that cannot be written are a printer fault on the screen, and say why.
  const auto lost = RunProgram(dir.path(), {"--headless", "--keys", "1{Esc}P2{Enter}X", "--printer",
                                            "no/such/folder/job.pdf", "--events", "events.jsonl"});
  EXPECT_EQ(lost.status, 0);
  EXPECT_NE(ReadWholeFile(dir.File("events.jsonl")).find("\"error\":25"), std::string::npos);
  EXPECT_NE(lost.errors.find("no/such/folder/job.pdf"), std::string::npos) << lost.errors;
}

TEST(PrinterPages, PdfKeepsEachJobsPagesBesideTheBytes) {
  TempDir dir;
  WriteFileBytes(dir.File("PRINT001.PDF"), "an earlier run's");
  const auto run = RunProgram(
      dir.path(), {"--headless", "--keys", kTwoJobs, "--printer", "printer.bin", "--pdf"});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(ReadWholeFile(dir.File("PRINT001.PDF")), "an earlier run's") << "never overwritten";
  EXPECT_TRUE(IsPdf(dir.File("PRINT002.PDF")));
  EXPECT_TRUE(IsPdf(dir.File("PRINT003.PDF")));

  // The printer got every byte, as without --pdf.
  TempDir plain;
  ASSERT_EQ(RunProgram(plain.path(), {"--headless", "--keys", kTwoJobs, "--printer", "printer.bin"})
                .status,
            0);
  EXPECT_EQ(ReadWholeFile(dir.File("printer.bin")), ReadWholeFile(plain.File("printer.bin")));
  EXPECT_FALSE(ReadWholeFile(dir.File("printer.bin")).empty());

  // The default job files have their PDFs already: --pdf adds none.
  TempDir standard;
  ASSERT_EQ(RunProgram(standard.path(), {"--headless", "--keys", kTwoJobs, "--pdf"}).status, 0);
  EXPECT_TRUE(IsPdf(standard.File("PRINT001.PDF")));
  EXPECT_TRUE(IsPdf(standard.File("PRINT002.PDF")));
  EXPECT_FALSE(std::filesystem::exists(standard.File("PRINT003.PDF")));
}

}  // namespace
}  // namespace ovcurve
