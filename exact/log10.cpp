#include "exact/log10.h"

#include <cmath>

namespace ovcurve {

// The quotient of two natural logarithms, as the positions were always computed; std::log10
// may differ from it in the last bit, which can move a position that rounds at a half.
double Log10(float x) {
  static const double kLn10 = std::log(10.0);
  return std::log(static_cast<double>(x)) / kLn10;
}

}  // namespace ovcurve
