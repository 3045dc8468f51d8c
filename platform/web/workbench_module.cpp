// The workbench's program in the page: a WebAssembly module of its own beside the screen's,
// loaded when a panel is first opened, that answers the panels with the code of the command
// line (workbench/). It reads the folder's files through the page, which keeps them.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "analysis/json_text.h"
#include "analysis/test_results.h"
#include "errors/error_or.h"
#include "settings_file/settings_record.h"
#include "study/measured_start.h"
#include "study/study_file.h"
#include "workbench/workbench_answers.h"

namespace {

using namespace ovcurve;

// The length the page gives for a file larger than asked (-1 for a file it does not have).
constexpr int kTooLarge = -2;

// The functions in JavaScript: the C++ formatter would break them.
// clang-format off
EM_JS(char*, ovwb_read_file, (const char* name, int most, int* length), {
  const bytes = Module.readFolderFile(UTF8ToString(name));
  if (!bytes) { HEAP32[length >> 2] = -1; return 0; }
  if (bytes.length > most) { HEAP32[length >> 2] = -2; return 0; }
  const copy = _malloc(bytes.length + 1);
  HEAPU8.set(bytes, copy);
  HEAP32[length >> 2] = bytes.length;
  return copy;
});
// clang-format on

// A file of the page's folder, at most `most` bytes of it when `cut`, else refused beyond.
ErrorOr<std::string> FolderFile(const std::string& name, int most, bool cut) {
  int length = 0;
  char* bytes = ovwb_read_file(name.c_str(), cut ? 1 << 30 : most, &length);
  if (!bytes)
    return Failure("cannot read " + name + ": " +
                   (length == kTooLarge
                        ? "it is larger than " + std::to_string(most) + " bytes"
                        : std::string("there is no such file in the page's folder")));
  std::string text(bytes, static_cast<std::size_t>(length));
  std::free(bytes);
  if (cut && text.size() > static_cast<std::size_t>(most))
    text.resize(static_cast<std::size_t>(most));
  return text;
}

ErrorOr<std::string> SettingsFile(const std::string& name) {
  return FolderFile(name, kSettingsFileBytes, true);
}

ErrorOr<std::string> StudyFile(const std::string& name) {
  return FolderFile(name, static_cast<int>(kMostStudyFileBytes), false);
}

// A measured start's file (a CSV, a COMTRADE configuration or its data), as large as the
// command line reads one.
ErrorOr<std::string> RecordFile(const std::string& name) {
  return FolderFile(name, static_cast<int>(kMostRecordBytes), false);
}

// The answer as the page takes it: text of the C heap, which the page frees.
char* Answer(const std::string& json) {
  char* text = static_cast<char*>(std::malloc(json.size() + 1));
  if (text) std::memcpy(text, json.c_str(), json.size() + 1);
  return text;
}

std::string ErrorJson(const std::string& reason) { return "{\"error\": " + JsonText(reason) + "}"; }

TestFields Fields(const char* fla, const char* ct, const char* tolerances, const char* phase) {
  return {fla, ct, tolerances, phase};
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* ovcurve_settings(const char* name) {
  const auto bytes = SettingsFile(name);
  return Answer(bytes ? SettingsAnswer(name, *bytes) : ErrorJson(bytes.Reason()));
}

EMSCRIPTEN_KEEPALIVE char* ovcurve_plan(const char* name, const char* fla, const char* ct,
                                        const char* tolerances, const char* phase) {
  const auto bytes = SettingsFile(name);
  return Answer(bytes ? PlanAnswer(name, *bytes, Fields(fla, ct, tolerances, phase))
                      : ErrorJson(bytes.Reason()));
}

EMSCRIPTEN_KEEPALIVE char* ovcurve_check(const char* name, const char* results, const char* fla,
                                         const char* ct, const char* tolerances,
                                         const char* phase) {
  const auto bytes = SettingsFile(name);
  if (!bytes) return Answer(ErrorJson(bytes.Reason()));
  const auto shots = FolderFile(results, static_cast<int>(kMostResultBytes), false);
  if (!shots) return Answer(ErrorJson(shots.Reason()));
  return Answer(CheckAnswer(name, *bytes, results, *shots, Fields(fla, ct, tolerances, phase)));
}

EMSCRIPTEN_KEEPALIVE char* ovcurve_study(const char* name, const char* date, const char* paper) {
  const auto text = StudyFile(name);
  if (!text) return Answer(ErrorJson(text.Reason()));
  return Answer(StudyAnswer(name, *text, StudyFile, RecordFile,
                            [](std::string& path) { return SettingsFile(path); }, {date, paper}));
}

EMSCRIPTEN_KEEPALIVE char* ovcurve_report(const char* asFound, const char* asLeft,
                                          const char* results, const char* study, const char* fla,
                                          const char* ct, const char* tolerances, const char* phase,
                                          const char* date, const char* paper) {
  NamedBytes found{asFound, ""}, left{asLeft, ""}, shots{results, ""};
  for (NamedBytes* settings : {&found, &left}) {
    if (settings->name.empty()) continue;
    auto bytes = SettingsFile(settings->name);
    if (!bytes) return Answer(ErrorJson(bytes.Reason()));
    settings->bytes = *std::move(bytes);
  }
  auto text = FolderFile(results, static_cast<int>(kMostResultBytes), false);
  if (!text) return Answer(ErrorJson(text.Reason()));
  shots.bytes = *std::move(text);
  return Answer(ReportAnswer(found, left, shots, {study, StudyFile},
                             Fields(fla, ct, tolerances, phase), {date, paper}));
}

}  // extern "C"
