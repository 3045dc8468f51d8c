#pragma once
// A COMTRADE record's configuration (.cfg), revisions 1999 and 2013: its channels, line
// frequency, sampling rates and the form of its data file; what a measured start needs from
// it to read its current channel.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors/error_or.h"

namespace ovcurve {

// The most channels a configuration may declare (analog and digital together).
constexpr std::size_t kMostComtradeChannels = 10000;
// The most sampling rates it may list.
constexpr std::size_t kMostComtradeRates = 1000;
// The largest configuration read.
constexpr std::size_t kMostComtradeConfigBytes = 1 << 20;

enum class ComtradeFileType { Ascii, Binary, Binary32, Float32 };

struct ComtradeAnalog {
  std::string id;                     // ch_id, blanks around it left out
  std::string unit;                   // uu: "A", "kA", "V", ...
  double multiplier = 1, offset = 0;  // a, b: a value is a × stored + b
  double skewSeconds = 0;             // the channel's sampling after the record's times
  double primary = 1, secondary = 1;  // the transformer's ratio, primary over secondary
  bool storedAsSecondary = false;     // PS = S: the values are the transformer's secondary
  int line = 0;                       // of the .cfg, for messages
};

struct ComtradeRate {
  double hz = 0;                // 0: the data file's timestamps give the times
  std::int64_t lastSample = 0;  // endsamp: the number of the last sample at this rate
};

struct ComtradeConfig {
  int revision = 0;  // 1999 or 2013
  std::size_t digitalChannels = 0;
  std::vector<ComtradeAnalog> analog;
  double lineHz = 0;
  std::vector<ComtradeRate> rates;  // at least one; a single one of 0 Hz without fixed rates
  ComtradeFileType fileType = ComtradeFileType::Ascii;
  double timeMultiplier = 1;  // the data file's timestamps are microseconds × this

  std::int64_t Samples() const { return rates.back().lastSample; }
  bool FixedRates() const;  // every rate above 0 Hz: the times come from the rates
};

// The configuration in `text` (of the file `name`). Every refusal names the file, the line
// and the column, and what was expected there.
ErrorOr<ComtradeConfig> ParseComtradeConfig(std::string_view text, const std::string& name);

// A unit's factor to amperes ("A" 1, "kA" 1000, "mA" 0.001), or nothing when it is not a
// current's.
std::optional<double> AmperesPerUnit(std::string_view unit);

// The analog channel of the current a record reads: the one whose ch_id (or failing that,
// index) is `channel`, or the first in a unit of current. The refusal names the file and the
// line of the first analog channel.
ErrorOr<std::size_t> CurrentChannel(const ComtradeConfig& config,
                                    const std::optional<std::string>& channel,
                                    const std::string& name);

}  // namespace ovcurve
