#pragma once
// The base-10 logarithm the screen graph and the printouts place currents and times by.
namespace ovcurve {

// ln(x) / ln(10) in double precision. Zero gives -infinity, a negative value or NaN gives
// NaN; callers that can meet such values test the result.
double Log10(float x);

}  // namespace ovcurve
