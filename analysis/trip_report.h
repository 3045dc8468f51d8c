#pragma once
// Trip times as a text table, CSV or JSON.
#include <optional>
#include <string>
#include <vector>

#include "analysis/trip_times.h"

namespace ovcurve {

// One point of the report: the trip times, and the current in amperes and at the current
// transformer's secondary when those are known (single precision, as the program holds
// currents).
struct TripRow {
  TripResult trip;
  std::optional<float> amps;
  std::optional<float> secondary;
};

// Columns aligned for reading; "-" where an element does not trip or a value is not known.
std::string TripTable(const std::vector<TripRow>& rows);
// Header current,amps,secondary,first,seconds,thermal,ioc,jam,underload; an empty field
// where the JSON has null.
std::string TripCsv(const std::vector<TripRow>& rows);
// An array with one object per point: {"current", "amps", "secondary", "first", "seconds",
// "elements": {"thermal", "ioc", "jam", "underload"}}, null for no trip or no value.
std::string TripJson(const std::vector<TripRow>& rows);

}  // namespace ovcurve
