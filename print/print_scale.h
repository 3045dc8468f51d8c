#pragma once
// The scale the Epson/IBM and LaserJet printouts are drawn at.

namespace ovcurve {

// The print dialog accepts only 0.75 to 1.75 inches per decade; any other value (there is
// no other way to get one) is held to that range so the raster stays bounded.
inline float UsablePrintScale(float scale) {
  if (!(scale >= 0.75f)) return 0.75f;  // NaN too
  if (scale > 1.75f) return 1.75f;
  return scale;
}

}  // namespace ovcurve
