#pragma once
// The check of a measured start (docs/study.md, `record:NAME`): whether the relay, set as it
// is, would have let the recorded start run to its end, and how much of the thermal
// capacity the start used, estimated under the I²t model the curve is drawn from.
#include "model/protection_settings.h"
#include "study/study.h"
#include "study/study_checks.h"

namespace ovcurve {

// The check of `record` (its start already read). Its margin is the thermal capacity left
// below 1 / (1 + start_margin), a fraction of the curve's thermal constant; none when the
// instantaneous or the jam element's delay runs out during the start.
CheckResult RecordCheck(const Study& study, const StudyRecord& record,
                        const ProtectionSettings& settings);

}  // namespace ovcurve
