#pragma once
// The colours the screen shows.
#include <cstdint>

namespace ovcurve {

// The standard 16-colour palette as 0xRRGGBB.
extern const std::uint32_t kPalette[16];

// The colour that the two-colour mode shows for every non-black colour.
constexpr int kCgaForeground = 15;

}  // namespace ovcurve
