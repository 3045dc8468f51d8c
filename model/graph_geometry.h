#pragma once
// The screen graph's mappings from currents and times to pixel offsets, measured from the
// bottom-left corner of the plotting area with Y upwards.
#include <cstdint>
#include <optional>

#include "exact/log10.h"
#include "model/display_mode.h"

namespace ovcurve {

// X offset of a current in multiples of FLA: 0.1 is 0, 1 is 96, 100 is 288. Not clipped.
// Nothing when the current has no logarithm or its offset does not fit 16 bits.
std::optional<std::int16_t> TryCurrentToX(const DisplayMode& d, float current);
// Y offset of a time in seconds: 0.01 s is 0, 1 s is 192 in VGA. Not clipped. Nothing when
// the time has no logarithm or its offset does not fit 16 bits.
std::optional<std::int16_t> TryTimeToY(const DisplayMode& d, float time);

// The same for arguments known to be in reach (positive and finite); an argument without an
// offset gives kNoOffset, which lies far outside every plotting area.
std::int16_t CurrentToX(const DisplayMode& d, float current);
std::int16_t TimeToY(const DisplayMode& d, float time);
constexpr std::int16_t kNoOffset = INT16_MIN;

// The time at the top edge of the screen graph, held in single precision: about 634.0 s in
// VGA, 571.7 s in EGA and 530.9 s in CGA. Infinity for a geometry without decades.
float GraphTopTime(const DisplayMode& d);

}  // namespace ovcurve
