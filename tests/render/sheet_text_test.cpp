// Characters printed for the widest sheet a printer has, on a sheet that leaves narrower:
// each run keeps the characters that fit, and a run wholly past the edge is dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/page_builder.h"

namespace ovcurve {
namespace {

TEST(SheetText, ANarrowerSheetKeepsWhatFitsOfEachRun) {
  PageBuilder sheet(600, 600, {{8.5, 11}, {11, 17}});
  const std::string line = "ABCDEFG";
  for (std::size_t i = 0; i < line.size(); ++i)  // 7.0 to 10.5 inches
    sheet.AddChar(7.0 + 0.5 * static_cast<double>(i), 1.0, 0.5, 12, line[i]);
  for (std::size_t i = 0; i < 3; ++i)  // 9.0 to 10.5: past the letter sheet
    sheet.AddChar(9.0 + 0.5 * static_cast<double>(i), 2.0, 0.5, 12, 'x');
  for (std::size_t i = 0; i < 3; ++i)  // all on it
    sheet.AddChar(1.0 + 0.1 * static_cast<double>(i), 3.0, 0.1, 12, 'y');
  const Page page = sheet.Finish(8.5, 11);
  ASSERT_EQ(page.text.size(), 2u);
  EXPECT_EQ(page.text[0].text, "ABC");  // 8.0 + 0.5 ends at the edge
  EXPECT_DOUBLE_EQ(page.text[0].x, 7.0);
  EXPECT_EQ(page.text[1].text, "yyy");
  EXPECT_DOUBLE_EQ(page.text[1].x, 1.0);
}

}  // namespace
}  // namespace ovcurve
