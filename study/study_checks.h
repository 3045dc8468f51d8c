#pragma once
// The checks of a motor study (docs/study.md): whether the relay's settings let the motor
// start, protect it when stalled and at its thermal limits, coordinate with the device
// upstream and protect what they should.
#include <optional>
#include <string>
#include <vector>

#include "model/protection_settings.h"
#include "study/study.h"

namespace ovcurve {

enum class CheckVerdict { Pass, Fail, Skipped };
// "pass", "fail", "skipped".
const char* CheckVerdictName(CheckVerdict verdict);

struct CheckResult {
  std::string name;  // "start", "inrush", "stall", "thermal-limit", "upstream:NAME", ...
  CheckVerdict verdict = CheckVerdict::Skipped;
  // How far the check stands from its rule where it stands closest: seconds (amperes for
  // inrush); zero or more passes (inrush: more than zero). Nothing when skipped or when the
  // relay does not trip where it must.
  // record:NAME: the thermal capacity left, a fraction of the curve's thermal constant.
  std::optional<double> margin;
  std::optional<double> atAmps;  // the current of that closest point
  std::string detail;            // the reason in words, or why it was skipped
};

// The checks in the order docs/study.md lists them, a device's after the motor's, in the
// study's order of devices (the `points` of each already read into its curve). The settings
// are ones the trip arithmetic can use (analysis/settings_check.h).
std::vector<CheckResult> RunStudyChecks(const Study& study, const ProtectionSettings& settings);

// Whether every check passed or was skipped.
bool AllPassed(const std::vector<CheckResult>& results);

// A check's margin and current as the table shows them, rounded for reading ("1.2 s", "40 A",
// "600 A"), "-" where there is none.
std::string CheckMarginText(const CheckResult& result);
std::string CheckAtText(const CheckResult& result);

// The results as a table for reading (numbers rounded), and as JSON for scripts (numbers
// exact): {"title", "settings", "fla", "ct", "checks": [{"name", "verdict", "margin", "at_amps",
// "at_secondary_amps", "detail"}]}; with a CT's two ratings, the currents on its secondary too.
std::string StudyTable(const Study& study, const std::vector<CheckResult>& results);
std::string StudyJson(const Study& study, const std::vector<CheckResult>& results);

}  // namespace ovcurve
