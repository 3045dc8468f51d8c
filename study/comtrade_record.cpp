#include "study/comtrade_record.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "study/cycle_rms.h"
#include "study/text_cells.h"

namespace ovcurve {
namespace {

// The values a binary data file marks a sample missing with, and the timestamp it marks
// missing (2013); ASCII files leave the field empty, or (1999) write 99999.
constexpr std::int32_t kMissing16 = -32768;
constexpr std::int32_t kMissing32 = INT32_MIN;
constexpr std::uint32_t kMissingTimestamp = 0xffffffffu;
constexpr double kMissingAscii1999 = 99999;
// DOS's end-of-file byte, which old recorders leave at the end of an ASCII data file.
constexpr char kDosEndOfFile = '\x1a';
constexpr double kMicroseconds = 1e-6;

// Where each sample falls in time, from the rates or from its timestamp.
class SampleClock {
 public:
  explicit SampleClock(const ComtradeConfig& config) : config_(config) {}

  // The time of sample `index` (0-based) with `timestamp`, or nothing when the times come
  // from timestamps and it has none.
  std::optional<double> At(std::int64_t index, std::optional<double> timestamp) {
    if (!config_.FixedRates()) {
      if (!timestamp) return std::nullopt;
      return *timestamp * config_.timeMultiplier * kMicroseconds;
    }
    while (index >= config_.rates[rate_].lastSample) {
      const ComtradeRate& done = config_.rates[rate_];
      base_ += static_cast<double>(done.lastSample - first_) / done.hz;
      first_ = done.lastSample;
      ++rate_;
    }
    return base_ + static_cast<double>(index - first_) / config_.rates[rate_].hz;
  }

 private:
  const ComtradeConfig& config_;
  std::size_t rate_ = 0;
  std::int64_t first_ = 0;  // the first sample of the current rate
  double base_ = 0;         // its time
};

struct Channel {
  double multiplier, offset, skew, toPrimaryAmps;
};

Channel ChannelOf(const ComtradeConfig& config, std::size_t channel) {
  const ComtradeAnalog& a = config.analog[channel];
  const double ratio = a.storedAsSecondary ? a.primary / a.secondary : 1.0;
  return {a.multiplier, a.offset, a.skewSeconds, AmperesPerUnit(a.unit).value_or(1.0) * ratio};
}

std::uint32_t Little32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

ErrorOr<MeasuredStart> Finish(CycleRms&& rms, const std::string& datName) {
  MeasuredStart cycles = std::move(rms).Finish();
  if (cycles.empty())
    return Failure(datName + ": no whole cycle of the line frequency: expected a longer record");
  return cycles;
}

ErrorOr<MeasuredStart> ReadAscii(const ComtradeConfig& config, std::size_t channel,
                                 std::string_view dat, const std::string& datName) {
  const Channel c = ChannelOf(config, channel);
  const std::size_t fields = 2 + config.analog.size() + config.digitalChannels;
  const std::int64_t samples = config.Samples();
  SampleClock clock(config);
  CycleRms rms(config.lineHz);
  TextLines lines(dat);
  std::string_view line;
  std::int64_t index = 0;
  while (lines.Next(line)) {
    if (IsBlank(line) || line == std::string_view(&kDosEndOfFile, 1)) continue;
    const auto at = [&](int column, const std::string& what) {
      return Failure(PlaceText(datName, lines.Number(), column) + what);
    };
    if (index == samples)
      return at(1, "expected the end of the file: its .cfg states " + std::to_string(samples) +
                       " samples");
    const std::vector<TextCell> cells = SplitCells(line);
    if (cells.size() != fields)
      return at(1, "expected " + std::to_string(fields) +
                       " fields: n, timestamp, each analog and each digital channel");
    std::optional<double> timestamp;
    if (!cells[1].text.empty()) {
      timestamp = ReadDecimal(cells[1].text);
      if (!timestamp || *timestamp < 0)
        return at(cells[1].column, "expected the sample's timestamp, a count of microseconds");
    }
    const auto time = clock.At(index, timestamp);
    if (!time)
      return at(cells[1].column, "expected the sample's timestamp: the .cfg has no fixed rates");
    const TextCell& value = cells[2 + channel];
    const auto stored = ReadDecimal(value.text);
    if (!stored) return at(value.column, "expected the channel's value, a number");
    if (config.revision == 1999 && *stored == kMissingAscii1999)
      return at(value.column, "the channel's value is missing (99999)");
    const double amps = (c.multiplier * *stored + c.offset) * c.toPrimaryAmps;
    if (auto added = rms.Add(*time + c.skew, amps); !added)
      return at(value.column, "sample " + std::to_string(index + 1) + ": " + added.Reason());
    ++index;
  }
  if (index < samples)
    return Failure(PlaceText(datName, lines.Number() < 1 ? 1 : lines.Number(), 1) +
                   "the file ends after " + std::to_string(index) + " samples; its .cfg states " +
                   std::to_string(samples));
  return Finish(std::move(rms), datName);
}

ErrorOr<MeasuredStart> ReadBinary(const ComtradeConfig& config, std::size_t channel,
                                  std::string_view dat, const std::string& datName) {
  const Channel c = ChannelOf(config, channel);
  const std::size_t width = config.fileType == ComtradeFileType::Binary ? 2 : 4;
  const std::size_t digitalWords = (config.digitalChannels + 15) / 16;
  // At most 8 + 10000 × 4 + 625 × 2 bytes a sample, times at most kMostRecordSamples: well
  // within 64 bits.
  const std::size_t record = 8 + config.analog.size() * width + 2 * digitalWords;
  const std::size_t samples = static_cast<std::size_t>(config.Samples());
  if (dat.size() != samples * record)
    return Failure(datName + ": expected " + std::to_string(samples) + " samples of " +
                   std::to_string(record) + " bytes (" + std::to_string(samples * record) +
                   " bytes) as its .cfg states, not " + std::to_string(dat.size()) + " bytes");
  SampleClock clock(config);
  CycleRms rms(config.lineHz);
  const auto* bytes = reinterpret_cast<const unsigned char*>(dat.data());
  for (std::size_t i = 0; i < samples; ++i) {
    const unsigned char* sample = bytes + i * record;
    const auto at = [&](const std::string& what) {
      return Failure(datName + ": sample " + std::to_string(i + 1) + ": " + what);
    };
    const std::uint32_t stamp = Little32(sample + 4);
    const std::optional<double> timestamp = config.revision == 2013 && stamp == kMissingTimestamp
                                                ? std::nullopt
                                                : std::optional<double>(static_cast<double>(stamp));
    const auto time = clock.At(static_cast<std::int64_t>(i), timestamp);
    if (!time) return at("expected its timestamp: the .cfg has no fixed rates");
    const unsigned char* value = sample + 8 + channel * width;
    double stored = 0;
    switch (config.fileType) {
      case ComtradeFileType::Binary: {
        const auto v =
            static_cast<std::int16_t>(static_cast<std::uint16_t>(value[0] | value[1] << 8));
        if (v == kMissing16) return at("the channel's value is missing (0x8000)");
        stored = v;
        break;
      }
      case ComtradeFileType::Binary32: {
        const auto v = static_cast<std::int32_t>(Little32(value));
        if (v == kMissing32) return at("the channel's value is missing (0x80000000)");
        stored = v;
        break;
      }
      case ComtradeFileType::Float32: {
        const std::uint32_t raw = Little32(value);
        float v = 0;
        std::memcpy(&v, &raw, sizeof v);
        if (!std::isfinite(v)) return at("expected the channel's value, a finite number");
        stored = v;
        break;
      }
      case ComtradeFileType::Ascii: break;
    }
    const double amps = (c.multiplier * stored + c.offset) * c.toPrimaryAmps;
    if (auto added = rms.Add(*time + c.skew, amps); !added) return at(added.Reason());
  }
  return Finish(std::move(rms), datName);
}

}  // namespace

ErrorOr<MeasuredStart> ReadComtradeData(const ComtradeConfig& config, std::size_t channel,
                                        std::string_view dat, const std::string& datName) {
  if (dat.size() > kMostRecordBytes)
    return Failure(datName + ": a record's data file is at most " +
                   std::to_string(kMostRecordBytes) + " bytes");
  if (channel >= config.analog.size() || config.rates.empty())
    return Failure(datName + ": no such channel");
  if (config.fileType == ComtradeFileType::Ascii) return ReadAscii(config, channel, dat, datName);
  return ReadBinary(config, channel, dat, datName);
}

ErrorOr<MeasuredStart> ParseComtradeRecord(std::string_view cfg, const std::string& cfgName,
                                           std::string_view dat, const std::string& datName,
                                           const std::optional<std::string>& channel) {
  auto config = ParseComtradeConfig(cfg, cfgName);
  if (!config) return Failure(config.Error());
  auto index = CurrentChannel(*config, channel, cfgName);
  if (!index) return Failure(index.Error());
  return ReadComtradeData(*config, *index, dat, datName);
}

}  // namespace ovcurve
