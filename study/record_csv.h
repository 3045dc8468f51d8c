#pragma once
// A measured start as CSV: one row a sample, its time in seconds and the RMS current in
// primary amperes (as a relay's start record or a meter's trend gives them), in the columns a
// first line of names picks (docs/study.md), or the first two.
#include <optional>
#include <string>
#include <string_view>

#include "errors/error_or.h"
#include "study/measured_start.h"

namespace ovcurve {

// The record in `text` (of the file `name`, read within kMostRecordBytes): each row's current
// holds from its time to the next row's. `channel` names the current's column in the line of
// names. Every refusal names the file, the line and the column.
ErrorOr<MeasuredStart> ParseCsvRecord(std::string_view text, const std::string& name,
                                      const std::optional<std::string>& channel);

}  // namespace ovcurve
