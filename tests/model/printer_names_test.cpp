// The one vocabulary of printer names: each printout has its row, and every word the command
// lines have taken for one still names it and no other.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/print_job.h"

namespace ovcurve {
namespace {

TEST(PrinterNames, EachPrintoutByItsWordsAndNoOtherWord) {
  const struct {
    PrinterType printer;
    std::set<std::string> words;  // the word first
    const char* title;
  } printouts[] = {
      {PrinterType::EpsonIbm, {"epson", "ibm", "1"}, "Epson/IBM"},
      {PrinterType::LaserJet, {"laserjet", "2"}, "HP LaserJet"},
      {PrinterType::Ke, {"ke", "3"}, "K&E 11x17"},
  };
  ASSERT_EQ(kPrinterNames.size(), std::size(printouts));
  for (std::size_t i = 0; i < std::size(printouts); ++i) {
    const auto& printout = printouts[i];
    SCOPED_TRACE(printout.title);
    // In the P menu's order, its key the row's place.
    EXPECT_EQ(kPrinterNames[i].printer, printout.printer);
    EXPECT_EQ(kPrinterNames[i].menuKey, static_cast<char>('1' + i));
    EXPECT_EQ(&NameOf(printout.printer), &kPrinterNames[i]);
    EXPECT_EQ(printout.words.count(kPrinterNames[i].word), 1u);
    EXPECT_STREQ(kPrinterNames[i].title, printout.title);
    for (const std::string& word : printout.words) EXPECT_EQ(PrinterNamed(word), printout.printer);
  }
  for (const char* word : {"", "Epson", "EPSON", "4", "0", "escp", "pcl", "laser", "k&e", " ke"})
    EXPECT_EQ(PrinterNamed(word), std::nullopt) << "'" << word << "'";
  PrintJob job;
  job.printer = PrinterType::LaserJet;
  EXPECT_EQ(JobTitle(job, "MOTOR1.OV1"), "MOTOR1.OV1, HP LaserJet");
  EXPECT_EQ(JobTitle(job, ""), "unsaved settings, HP LaserJet");
}

}  // namespace
}  // namespace ovcurve
