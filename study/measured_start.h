#pragma once
// A measured motor start as the record check reads it: the RMS current over successive
// stretches of time (a cycle of the line frequency, or the time from one CSV row to the
// next), in primary amperes, and the bounds every record file is read within.
#include <cstddef>
#include <vector>

namespace ovcurve {

struct RecordSpan {
  double start = 0;    // s from the record's first sample
  double seconds = 0;  // how long the current held, above 0
  double amps = 0;     // RMS, primary amperes, 0 or more
};

using MeasuredStart = std::vector<RecordSpan>;

// The largest record file read (a CSV, a COMTRADE .dat), and the most samples taken from it: a
// minute at 64 kHz, or ten minutes of a relay's waveform capture at 100 samples a cycle.
// Nothing is reserved from what a file states before its bytes are there.
constexpr std::size_t kMostRecordBytes = 64u << 20;
constexpr std::size_t kMostRecordSamples = 4'000'000;

}  // namespace ovcurve
