// Any bytes as a relay test's results file. The reader takes the file or refuses it with a
// reason that names it; whatever it takes has positive finite currents and times, and its
// answer as JSON parses, its CSV has one line a shot, and the table ends with the count.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "analysis/test_results.h"
#include "tests/analysis/json_reader.h"
#include "tests/support/example_settings.h"

namespace {

using namespace ovcurve;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "results file: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto shots = ReadResults(text, "R.csv");
  if (!shots) {
    if (!shots.Reason().starts_with("R.csv")) Fail("a refusal that does not name the file");
    return 0;
  }
  const ProtectionSettings settings = testing::SecondExample();
  const MotorScale scale{134, 200, 5};
  const Tolerances tolerances{};
  const double window = NoTripWindow(settings, MotorPhase::Running, tolerances);
  std::vector<CheckedShot> checked;
  for (const ResultShot& shot : *shots) {
    if (!(shot.current.value > 0) || !std::isfinite(shot.current.value)) Fail("a current");
    if (shot.measured == Measured::Trip && !(shot.seconds >= 0 && std::isfinite(shot.seconds)))
      Fail("a measured time");
    const auto multiple = MultipleOf(shot.current, scale);
    if (!multiple) continue;
    const TripResult trip = TripAt(settings, MotorPhase::Running, static_cast<float>(*multiple));
    checked.push_back(CheckShot(shot, trip, BandOf(trip, tolerances, window)));
  }
  if (!testing::JsonReader(CheckJson(checked)).Read()) Fail("the JSON does not parse");
  const std::string csv = CheckCsv(checked);
  std::size_t lines = 0;
  for (char c : csv) lines += c == '\n';
  // A quoted name or note may hold no line break: the reader takes one line a shot.
  if (lines != checked.size() + 1) Fail("the CSV is not one line a shot");
  if (!CheckTable(checked).ends_with(" not tested\n")) Fail("the table's count");
  return 0;
}
