// Any bytes as a study file, read as `ovcurve study` reads it: from a folder that also holds
// the relay's settings, a fuse's curve table and measured starts (a CSV and a COMTRADE pair)
// for it to name. The study is taken or refused with a reason that names a file; whatever is
// taken runs every check, each with a verdict and finite numbers, and its table ends each
// check with a line and its JSON parses, the same twice.
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/study_files.h"
#include "settings_file/settings_record.h"
#include "study/study_checks.h"
#include "tests/analysis/json_reader.h"
#include "tests/study/comtrade_fixture.h"
#include "tests/support/example_settings.h"

namespace {

using namespace ovcurve;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "study file: %s\n", what);
  std::abort();
}

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The folder of the study and its files, made once for the whole run.
const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ovcurve-study-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) Fail("no temporary folder");
    Write(pattern + "/MOTOR.OV1", EncodeSettingsFile(testing::StartUpSettings()));
    Write(pattern + "/fuse.csv", "amperes,min,max\n300,400,800\n1000,5,10\n5000,0.5,1\n");
    Write(pattern + "/start.csv", "t,I\n0,600\n4,550\n7,90\n9,90\n");
    const auto wave = testing::SteppedSine({600, 600, 600, 100, 100}, 16);
    Write(pattern + "/r.cfg", testing::AsciiConfig1999(wave.size()));
    Write(pattern + "/r.dat", testing::AsciiData(wave));
    return pattern;
  }();
  return folder;
}

bool Finite(const std::optional<double>& v) { return !v || std::isfinite(*v); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = Folder() + "/study.toml";
  Write(path, std::string(reinterpret_cast<const char*>(data), size));
  const auto loaded = RunStudyFile(path);
  if (!loaded) {
    if (!loaded.Reason().starts_with(Folder() + "/")) Fail("a refusal that names no file");
    return 0;
  }
  const auto& results = loaded->results;
  for (const CheckResult& r : results)
    if (r.name.empty() || r.detail.empty() || !Finite(r.margin) || !Finite(r.atAmps))
      Fail("a check without its name, its detail or finite numbers");
  const std::string json = StudyJson(loaded->study, results);
  const auto read = testing::JsonReader(json).Read();
  if (!read) Fail("the JSON does not parse");
  if ((*read)["checks"].items.size() != results.size()) Fail("the JSON's checks");
  if (StudyJson(loaded->study, RunStudyChecks(loaded->study, loaded->settings)) != json)
    Fail("the same study gives other JSON");
  if (!StudyTable(loaded->study, results).ends_with("\n")) Fail("the table's last line");
  return 0;
}
