#pragma once
// The review sheet of a relay's settings before and after a visit: both protection curves on
// one true-scale log-log graph, the twelve settings side by side with the changed ones
// marked, the two files and a line to sign. US Letter, drawn by review/drawing/ on the
// sheets' canvases (sheet/): PDF in the standard Courier, or PNG.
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

}  // namespace ovcurve
