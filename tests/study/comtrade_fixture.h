#pragma once
// Small COMTRADE records written by the tests: a configuration's text and its data file's
// bytes, ASCII or binary, for a current whose RMS steps from cycle to cycle.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace ovcurve::testing {

// The waveform: a sine whose RMS over cycle k is rms[k], sampled `perCycle` times a cycle.
inline std::vector<double> SteppedSine(const std::vector<double>& rms, int perCycle) {
  std::vector<double> samples;
  for (double r : rms)
    for (int n = 0; n < perCycle; ++n)
      samples.push_back(r * std::numbers::sqrt2 *
                        std::sin(2 * std::numbers::pi * n / perCycle + 0.3));
  samples.push_back(0);  // the first sample of the next cycle closes the last one
  return samples;
}

// 1999, ASCII, 60 Hz at 960 Hz (16 samples a cycle): IA stored as the CT's secondary (200/5 A,
// 0.01 A a step), a voltage, one digital channel.
inline std::string AsciiConfig1999(std::size_t samples) {
  return "Pump P-101,relay 7,1999\r\n"
         "3,2A,1D\r\n"
         "1,IA,A,motor,A,0.01,0,0,-32767,32767,200,5,S\r\n"
         "2,VA,A,motor,V,1,0,0,-32767,32767,1,1,P\r\n"
         "1,trip,,,0\r\n"
         "60\r\n"
         "1\r\n"
         "960," +
         std::to_string(samples) +
         "\r\n"
         "01/02/2024,10:00:00.000000\r\n"
         "01/02/2024,10:00:00.500000\r\n"
         "ASCII\r\n"
         "1\r\n";
}

// Its data: primary amperes = 0.01 x stored x 200 / 5.
inline std::string AsciiData(const std::vector<double>& primaryAmps) {
  std::string dat;
  for (std::size_t i = 0; i < primaryAmps.size(); ++i)
    dat += std::to_string(i + 1) + "," + std::to_string(i * 1041) + "," +
           std::to_string(std::lround(primaryAmps[i] / 0.4)) + ",230,0\r\n";
  return dat;
}

// 2013, binary of `type` (BINARY, BINARY32 or FLOAT32), 50 Hz, no fixed rates: the
// timestamps (microseconds) give the times, one sample a millisecond. A voltage first, then
// IB in kA (0.001 kA a step), primary values; two digital channels in one word.
inline std::string BinaryConfig2013(const std::string& type, std::size_t samples) {
  return "Pump P-101,relay 7,2013\n"
         "4,2A,2D\n"
         "1,VB,B,motor,kV,0.01,0,0,-32767,32767,11,0.11,P\n"
         "2,IB,B,motor,kA,0.001,0,0,-32767,32767,200,5,P\n"
         "1,trip,,,0\n"
         "2,run,,,1\n"
         "50\n"
         "0\n"
         "0," +
         std::to_string(samples) +
         "\n"
         ",\n"
         "02/01/2024,10:00:00.000000000\n" +
         type +
         "\n"
         "1\n"
         "+1h00,0\n"
         "0,0\n";
}

// Its data: stored = primary amperes (0.001 kA a step).
inline std::string BinaryData(const std::string& type, const std::vector<double>& primaryAmps) {
  std::string dat;
  const auto put = [&](std::uint32_t v, int bytes) {
    for (int b = 0; b < bytes; ++b) dat += static_cast<char>((v >> (8 * b)) & 0xff);
  };
  for (std::size_t i = 0; i < primaryAmps.size(); ++i) {
    put(static_cast<std::uint32_t>(i + 1), 4);
    put(static_cast<std::uint32_t>(i * 1000), 4);
    const long stored = std::lround(primaryAmps[i]);
    for (long analog : {2300L, stored}) {
      if (type == "BINARY") {
        put(static_cast<std::uint32_t>(static_cast<std::int16_t>(analog)) & 0xffff, 2);
      } else if (type == "BINARY32") {
        put(static_cast<std::uint32_t>(static_cast<std::int32_t>(analog)), 4);
      } else {
        const float f = static_cast<float>(
            type == "FLOAT32" && analog == stored ? primaryAmps[i] : static_cast<double>(analog));
        std::uint32_t raw = 0;
        std::memcpy(&raw, &f, sizeof raw);
        put(raw, 4);
      }
    }
    put(0x0002, 2);  // the run contact closed
  }
  return dat;
}

}  // namespace ovcurve::testing
