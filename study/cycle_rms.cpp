#include "study/cycle_rms.h"

#include <cmath>
#include <string>

namespace ovcurve {
namespace {

// A sample that falls on a cycle's end by the sampling rate's arithmetic may land a rounding
// error before it; this much of a cycle counts it as the next cycle's first.
constexpr double kCycleEdgeSlack = 1e-9;

}  // namespace

ErrorOr<void> CycleRms::CloseCycle() {
  if (samples_ < kLeastSamplesPerCycle)
    return Failure("only " + std::to_string(samples_) + " sample(s) in the cycle from " +
                   std::to_string(cycle_ / lineHz_) + " s: RMS needs at least " +
                   std::to_string(kLeastSamplesPerCycle) +
                   " samples a cycle of the line frequency");
  cycles_.push_back({cycle_ / lineHz_, 1 / lineHz_, std::sqrt(sumOfSquares_ / samples_)});
  sumOfSquares_ = 0;
  samples_ = 0;
  return {};
}

ErrorOr<void> CycleRms::Add(double seconds, double amps) {
  if (!std::isfinite(seconds) || !std::isfinite(amps)) return Failure("not a finite value");
  if (!started_) {
    started_ = true;
    first_ = last_ = seconds;
  } else if (!(seconds > last_)) {
    return Failure("its time does not rise from the sample before");
  }
  last_ = seconds;
  const double cycle = std::floor((seconds - first_) * lineHz_ + kCycleEdgeSlack);
  if (cycle > cycle_ + 1) return Failure("no sample for over a cycle before it");
  if (cycle == cycle_ + 1) {
    if (auto closed = CloseCycle(); !closed) return closed;
    cycle_ = cycle;
  }
  sumOfSquares_ += amps * amps;
  ++samples_;
  return {};
}

}  // namespace ovcurve
