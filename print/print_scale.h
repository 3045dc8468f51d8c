#pragma once
// The scale the Epson/IBM and LaserJet printouts are drawn at.
#include "model/print_job.h"
#include "model/settings_table.h"

namespace ovcurve {

// The print dialog accepts only its field's range of inches per decade; any other value
// (there is no other way to get one) is held to that range so the raster stays bounded.
inline float UsablePrintScale(float scale) {
  const float lowest = PrintScale(kScaleField.lowest), highest = PrintScale(kScaleField.highest);
  if (!(scale >= lowest)) return lowest;  // NaN too
  if (scale > highest) return highest;
  return scale;
}

}  // namespace ovcurve
