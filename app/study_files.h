#pragma once
// A study file and every file it names, read within their bounds: the relay's settings, the
// devices' curve tables and the measured starts (CSV, or a COMTRADE .cfg and its .dat).
#include <string>

#include "errors/error_or.h"
#include "model/protection_settings.h"
#include "study/study.h"

namespace ovcurve {

struct LoadedStudy {
  Study study;                  // its devices' points and its records' starts read in
  ProtectionSettings settings;  // ones the trip arithmetic can use
};

// The study at `path`; a refusal names the file, the line and the column where it went wrong
// (a file the study names that cannot be read: the study's line that names it).
ErrorOr<LoadedStudy> LoadStudy(const std::string& path);

}  // namespace ovcurve
