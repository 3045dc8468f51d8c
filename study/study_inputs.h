#pragma once
// A study run from its file's text: the files it names read by the caller's readers (the
// command line's from the disk, the page's from its folder), so that both read, refuse and
// check alike.
#include <functional>
#include <string>
#include <vector>

#include "errors/error_or.h"
#include "model/protection_settings.h"
#include "study/study.h"
#include "study/study_checks.h"

namespace ovcurve {

// A file's contents by its path: a curve table within kMostStudyFileBytes, a measured start
// within kMostRecordBytes; or the reason.
using TableReader = std::function<ErrorOr<std::string>(const std::string& path)>;
// A settings file's bytes by its path, which may gain the extension of the name found.
using SettingsReader = std::function<ErrorOr<std::string>(std::string& path)>;

// A file the study names, relative to the study file's folder unless it is absolute.
std::string BesideStudy(const std::string& study, const std::string& name);

struct StudyRun {
  Study study;
  ProtectionSettings settings;
  std::vector<CheckResult> results;
};

// The study of `text` (the file `path`), its devices' tables, its measured starts (a CSV, or
// a COMTRADE configuration and its data file) and the relay's settings read, and its checks;
// or the first reason it cannot run, with the file, line and column.
ErrorOr<StudyRun> RunStudyText(const std::string& text, const std::string& path,
                               const TableReader& readTable, const TableReader& readRecord,
                               const SettingsReader& readSettings);

}  // namespace ovcurve
