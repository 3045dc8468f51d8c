#pragma once
// What the page's workbench asks of a settings file, a relay test and a motor study, answered
// by the code of `show`, `trip`, `test check` and `study`, in their JSON and CSV: each answer
// is one JSON object, {"error": REASON} when the question cannot be answered.
#include <string>
#include <string_view>

#include "study/study_inputs.h"

namespace ovcurve {

// A relay test's conditions as the panel's fields hold them, in the words of the command
// line's options: --fla, --ct, --tolerance (several, separated by blanks) and --phase.
// Empty fields leave the command line's defaults.
struct TestFields {
  std::string fla, ct, tolerances, phase;
};

// {"file", "settings": show's JSON, "rows": [{"key", "label", "value", "unit", "warning"}],
//  "warnings": [the lines show writes to the standard error]}.
std::string SettingsAnswer(const std::string& name, std::string_view bytes);

// {"plan": trip's JSON of its test plan, "csv": trip's CSV of it (the results template),
//  "table": trip's table}.
std::string PlanAnswer(const std::string& name, std::string_view bytes, const TestFields& fields);

// {"shots": test check's JSON, "csv": its CSV, "all_pass"}.
std::string CheckAnswer(const std::string& name, std::string_view bytes,
                        const std::string& resultsName, std::string_view results,
                        const TestFields& fields);

// How the study sheet is dated and on which paper ("letter", the default, or "a4").
struct SheetFields {
  std::string date, paper;
};

// {"study": study's JSON, "table": its table, "all_pass", "svg": the study sheet as
// `study -o SHEET.svg` draws it, "pdf": the same sheet's PDF operators
// (sheet/recorded_canvas.h)}, the files it names read by the readers: the devices' tables by
// `readTable`, the measured starts by `readRecord` (within kMostRecordBytes, as the command
// line reads them), the relay's settings by `readSettings`.
std::string StudyAnswer(const std::string& path, const std::string& text,
                        const TableReader& readTable, const TableReader& readRecord,
                        const SettingsReader& readSettings, const SheetFields& sheet);

// A settings file by its name and bytes.
struct NamedBytes {
  std::string name;
  std::string bytes;
};

// The study a report names (none when `name` is empty), read by `read` as `test report
// --study` reads it.
struct NamedStudy {
  std::string name;
  TableReader read;
};

// {"pdf": the PDF operators of `test report`'s pages (sheet/recorded_canvas.h), "verdict"}
// for the settings as found (and as left, when named), the results file and the study (when
// named: its title, motor and CT, and its full load amps and CT where `fields` has none),
// under the conditions of `fields`, dated `sheet.date` (blank when empty).
std::string ReportAnswer(const NamedBytes& asFound, const NamedBytes& asLeft,
                         const NamedBytes& results, const NamedStudy& study,
                         const TestFields& fields, const SheetFields& sheet);

}  // namespace ovcurve
