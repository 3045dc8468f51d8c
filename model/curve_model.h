#pragma once
// The relay's time-current characteristic as arithmetic on the settings: the I²t constant
// and the ten characteristic points. Draws nothing and touches no device.
#include "model/curve_points.h"
#include "model/protection_settings.h"

namespace ovcurve {

// Fills points 1 to 10 for a graph whose top edge is at topTime seconds; returns the
// thermal constant K = LRC² x stall time (single precision).
float ComputeCurvePoints(const ProtectionSettings& settings, float topTime, CurvePoints& points);

// Time of the I²t curve t = K / I² at a current, rounded to single precision as the points
// are.
float ThermalTime(float thermalConstant, float current);

// The current at which the trip curve crosses time t.
float TripCurrentAt(float thermalConstant, const CurvePoints& points, float t);

}  // namespace ovcurve
