#pragma once
// The drawn curve's features as data files: CSV and JSON for coordination software, and a
// vector log-log plot (SVG) with the screen's decades and grid.
#include <optional>
#include <string>
#include <vector>

#include "analysis/curve_features.h"

namespace ovcurve {

// Currents in multiples of FLA, or in amperes when the motor's full load amps are given.
// Amperes are held in single precision, like every current of the program.
struct CurrentUnit {
  std::optional<double> fullLoadAmps;
  float Of(float multiple) const;
};

// Header current,time,element; one row per point, consecutive rows of one element forming
// its line.
std::string CurveCsv(const std::vector<CurveFeature>& features, const CurrentUnit& unit);
// [{"element": NAME, "points": [[current, time], ...]}, ...]
std::string CurveJson(const std::vector<CurveFeature>& features, const CurrentUnit& unit);
// The VGA screen's graph: three decades of current from 0.1 x FLA, 0.01 s up to the
// screen's top time, 96 units a decade each way, the same grid lines, clipped to the graph.
std::string CurveSvg(const std::vector<CurveFeature>& features, const CurrentUnit& unit,
                     const std::string& title);

}  // namespace ovcurve
