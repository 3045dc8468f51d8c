#pragma once
// The RMS current over each cycle of the line frequency, from a waveform's samples: what
// a relay's overcurrent and thermal elements answer to, where the samples themselves swing
// through zero twice a cycle.
#include <cstddef>

#include "errors/error_or.h"
#include "study/measured_start.h"

namespace ovcurve {

// Fewer samples than this over a cycle give no RMS worth the name (a sine sampled at four
// points a cycle already gives its RMS exactly; two can both fall on its zeros).
constexpr int kLeastSamplesPerCycle = 4;

class CycleRms {
 public:
  explicit CycleRms(double lineHz) : lineHz_(lineHz) {}

  // The next sample: its time (s, rising from sample to sample) and its value (A). The reason
  // (with no place: the caller names the sample) when the times do not rise, when a cycle is
  // left without a sample, or when a cycle had fewer than kLeastSamplesPerCycle.
  ErrorOr<void> Add(double seconds, double amps);

  // The cycles the samples covered whole, each timed from the first sample; the samples after
  // the last whole cycle are left out.
  MeasuredStart Finish() && { return std::move(cycles_); }

 private:
  ErrorOr<void> CloseCycle();

  double lineHz_;
  bool started_ = false;
  double first_ = 0, last_ = 0;
  double cycle_ = 0;  // the open cycle's number from the first sample
  double sumOfSquares_ = 0;
  int samples_ = 0;
  MeasuredStart cycles_;
};

}  // namespace ovcurve
