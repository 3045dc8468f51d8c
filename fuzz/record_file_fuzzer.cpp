// Any bytes as a measured start: a CSV, or a COMTRADE configuration and its data file (the
// input's first byte picks which; for COMTRADE the next two give the configuration's length,
// the rest is the data). The record is taken or refused with a reason that names its file;
// whatever is taken is stretches of positive finite length, rising in time, with finite
// currents of 0 or more, and the record check answers for it with finite numbers.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "study/comtrade_record.h"
#include "study/record_check.h"
#include "study/record_csv.h"
#include "tests/support/example_settings.h"

namespace {

using namespace ovcurve;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "record file: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool comtrade = data[0] & 1;
  // Bit 1 names the channel: the CSV's column "ia", or COMTRADE's "IA" (or its index 2).
  std::optional<std::string> channel;
  if (data[0] & 2) channel = comtrade ? ((data[0] & 4) ? "2" : "IA") : "ia";
  ErrorOr<MeasuredStart> start = Failure("");
  if (comtrade) {
    if (bytes.size() < 2) return 0;
    const std::size_t cfgSize = static_cast<unsigned char>(bytes[0]) |
                                static_cast<std::size_t>(static_cast<unsigned char>(bytes[1])) << 8;
    const std::string_view rest = bytes.substr(2);
    const std::string_view cfg = rest.substr(0, cfgSize);
    const std::string_view dat = rest.substr(cfg.size());
    start = ParseComtradeRecord(cfg, "r.cfg", dat, "r.dat", channel);
    if (!start && !start.Reason().starts_with("r.cfg") && !start.Reason().starts_with("r.dat"))
      Fail("a refusal that does not name the configuration or the data");
  } else {
    start = ParseCsvRecord(bytes, "r.csv", channel);
    if (!start && !start.Reason().starts_with("r.csv:"))
      Fail("a refusal that does not name the file");
  }
  if (!start) return 0;
  if (start->empty()) Fail("a record without a stretch");
  double end = -1;
  for (const RecordSpan& span : *start) {
    if (!std::isfinite(span.start) || !(span.seconds > 0) || !std::isfinite(span.seconds))
      Fail("a stretch's time");
    if (!(span.amps >= 0) || !std::isfinite(span.amps)) Fail("a stretch's current");
    if (span.start < end - 1e-9 * std::fabs(end)) Fail("stretches out of order");
    end = span.start + span.seconds;
  }
  Study study;
  study.motor.fla = 100;
  study.motor.lockedRotor = 6;
  study.motor.accelerationTime = 8;
  StudyRecord record;
  record.name = "r";
  record.start = *std::move(start);
  const CheckResult r = RecordCheck(study, record, testing::StartUpSettings());
  if ((r.margin && !std::isfinite(*r.margin)) || (r.atAmps && !std::isfinite(*r.atAmps)))
    Fail("the check's numbers");
  return 0;
}
