#pragma once
// The report's table of shots as lines of fixed-width text, so that the columns line up in
// any fixed-width face and read back as they were set: a header, then each shot's lines (its
// purpose wrapped in the last column), kept together so that a page never splits a shot.
#include <cstddef>
#include <string>
#include <vector>

#include "test_report/relay_test_report.h"

namespace ovcurve {

struct ShotTable {
  std::string header;
  std::vector<std::vector<std::string>> shots;  // the lines of each shot
  std::string note;  // what "none" in the expected column means, when a shot has it
};

// The narrowest line `width` may ask for: every column but the purpose, and a few characters
// of it.
std::size_t LeastShotTableWidth(const RelayTestReport& report);

// Lines of at most `width` characters (at least LeastShotTableWidth): the shot's line in the
// results file (its number in the plan on a form), x FLA, amperes, secondary amperes when the
// transformer is known, the element expected to trip first ("none"), the expected, earliest
// and latest seconds, the measured seconds ("none" for no trip, "-" for not made), the error
// in percent, the verdict, the purpose. A form has lines to write on instead of the measured
// time, error and verdict.
ShotTable MakeShotTable(const RelayTestReport& report, std::size_t width);

// The shots each page holds (their indices), in order: as many whole shots as `linesPerPage`
// lines take (a shot longer than a page alone on one), then the `closingLines` that follow the
// last shot (the verdict, the signatures) on the last page, or on a page of their own when
// they do not fit there. Always at least one page.
std::vector<std::vector<std::size_t>> ShotPages(const ShotTable& table, std::size_t linesPerPage,
                                                std::size_t closingLines);

// `text` broken at blanks into lines of at most `width` characters; a word longer than that
// is cut. Always at least one line.
std::vector<std::string> WrapWords(const std::string& text, std::size_t width);

}  // namespace ovcurve
