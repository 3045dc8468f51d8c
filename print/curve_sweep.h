#pragma once
// The sweep the Epson/IBM and LaserJet printouts share: from 1000 s at the top of the graph
// down to 0.01 s, one dot row at a time, each row carrying the grid, the trip curve, the
// locked-rotor cross and the jam and underload features. What differs between the two
// printers is named in a SweepDescription; how rows reach the paper is the printer's
// SweepRaster.
#include <span>

#include "model/protection_settings.h"

namespace ovcurve {

struct SweepDescription {
  // Hundredths of a decade of time per dot row at one inch per decade: 100/72 for the
  // Epson/IBM's 72 rows per inch (8-dot bands at 8/72 inch), 100/150 for the LaserJet's
  // 150 dots per inch.
  float rowStepAtOneInch;
  // Dots across one decade of current at one inch per decade: the printer's dots per inch
  // across (120 in Epson/IBM double density, 150 in the LaserJet's raster).
  double dotsPerDecade;
  // Rows above and below the stall time that the locked-rotor cross's upright reaches:
  // about an eighth of an inch at 72 rows per inch (9.1), a little less at 150 (13.1).
  double stallArmRows;
  // Half widths in dots of the cross bar and of the delay features' start and run bars,
  // chosen per printer so that each bar is about as wide on paper at 120 as at 150 dots
  // per inch (19, 13 and 19 dots on the Epson/IBM; 27, 17 and 27 on the LaserJet).
  int stallBarHalfWidth;
  int startBarHalfWidth;
  int runBarHalfWidth;
  // The Epson/IBM printout leaves out a jam feature at 0.1 x FLA or less, as both leave
  // out such an underload; the LaserJet printout has always drawn the jam feature at any
  // current (at the left edge for so small a one), and pages printed before stay the same.
  bool jamNeedsCurrentAboveTenth;
};

// The two printers, field by field as above.
inline constexpr SweepDescription kEpsonIbmSweep{1.3888888f, 120.0, 9.1, 9, 6, 9, true};
inline constexpr SweepDescription kLaserJetSweep{0.6666667f, 150.0, 13.1, 13, 8, 13, false};

// The rows of one printer's graph. The sweep draws into the current row; EndRow moves on
// to the next.
class SweepRaster {
 public:
  // Dots across the raster.
  virtual int Columns() const = 0;
  // Sets dots `from` to `to` of the current row, those on the raster; nothing when either
  // end is kNoPosition.
  virtual void Set(int from, int to) = 0;
  // Sets one dot at each of `columns` in the current row, those on the raster: the grid's
  // uprights, in one call a row rather than one a column.
  virtual void SetEach(std::span<const int> columns) = 0;
  // Makes the current row a full grid line for `gridValue` seconds, labelled as the
  // printer labels it.
  virtual void GridRow(float gridValue) = 0;
  virtual void EndRow() = 0;

 protected:
  ~SweepRaster() = default;
};

// Sweeps the graph of `settings` at `scale` inches per decade into `raster`, from the top
// row to the last one above 0.01 s; the bottom edge is the caller's.
void SweepCurve(const SweepDescription& printer, const ProtectionSettings& settings, float scale,
                SweepRaster& raster);

}  // namespace ovcurve
