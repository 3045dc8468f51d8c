#pragma once
// A measured start from a COMTRADE record: its configuration (.cfg) and its data (.dat,
// ASCII or binary), the current channel's samples scaled to primary amperes and taken as
// the RMS over each cycle of the record's line frequency.
#include <optional>
#include <string>
#include <string_view>

#include "errors/error_or.h"
#include "study/comtrade_config.h"
#include "study/measured_start.h"

namespace ovcurve {

// The current of analog channel `channel` of `config` in the data file `dat` (named
// `datName`, read within kMostRecordBytes), cycle by cycle. Every refusal names the data file
// and the line and column (ASCII) or the sample (binary), and what was expected.
ErrorOr<MeasuredStart> ReadComtradeData(const ComtradeConfig& config, std::size_t channel,
                                        std::string_view dat, const std::string& datName);

// The configuration, the channel it picks (CurrentChannel) and the data, in one.
ErrorOr<MeasuredStart> ParseComtradeRecord(std::string_view cfg, const std::string& cfgName,
                                           std::string_view dat, const std::string& datName,
                                           const std::optional<std::string>& channel);

}  // namespace ovcurve
