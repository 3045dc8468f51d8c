#pragma once
// The print dialog's figures as a command line gives them.
#include <cstdint>
#include <string_view>

#include "errors/error_or.h"
#include "model/settings_table.h"

namespace ovcurve {

// A figure given as text, as the field would hold it: digits with at most two decimals
// (".75", "25", "25.5"), in the field's range. A finer figure is refused rather than cut,
// since the field could never hold it. The reason reads after the field's name
// ("takes 0.75 to 1.75 inches per decade").
ErrorOr<std::int32_t> ParsePrintField(const PrintField& field, std::string_view text);

}  // namespace ovcurve
