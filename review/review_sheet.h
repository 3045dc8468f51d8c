#pragma once
// The review sheet of a relay's settings before and after a visit: both protection curves on
// one true-scale log-log graph, the twelve settings side by side with the changed ones
// marked, the two files and a line to sign. US Letter, as PDF (libhpdf, in the standard
// Courier) or PNG (cairo), drawn in the module libovcurve_review.so.
#include <optional>
#include <string>

#include "model/protection_settings.h"

namespace ovcurve {

struct ReviewFile {
  std::string name;      // as given on the command line
  std::string modified;  // the file's modification time, as text
  ProtectionSettings settings;
};

struct ReviewSheet {
  ReviewFile asFound, asLeft;
  float scale = 1.25f;                 // inches per decade, as the printouts take it
  std::optional<double> fullLoadAmps;  // labels the current axis in amperes when given
};

enum class SheetFormat { Pdf, Png };

// Pixels per inch of the PNG sheet: fine enough to read the table's smallest type.
constexpr double kSheetPngDpi = 150;

}  // namespace ovcurve
