#pragma once
// A study file and every file it names, read from the disk within their bounds: the relay's
// settings, the devices' curve tables and the measured starts (CSV, or a COMTRADE .cfg and its
// .dat); then its checks.
#include <string>

#include "errors/error_or.h"
#include "study/study_inputs.h"

namespace ovcurve {

// The study at `path` run; a refusal names the file, the line and the column where it went
// wrong (a file the study names that cannot be read: the study's line that names it).
ErrorOr<StudyRun> RunStudyFile(const std::string& path);

}  // namespace ovcurve
