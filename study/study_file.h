#pragma once
// The study file (TOML, docs/study.md) and the curve tables it names (CSV), read from text
// that the caller has read within its bounds. Every refusal names the file, the line and the
// column, and what was expected there; a key the file format does not know is refused, so
// that a misspelt one never leaves its default in place unnoticed.
#include <cstddef>
#include <string>
#include <string_view>

#include "errors/error_or.h"
#include "study/study.h"

namespace ovcurve {

// The largest study file and curve table read, and the most devices and points they hold.
constexpr std::size_t kMostStudyFileBytes = 1 << 20;
constexpr std::size_t kMostDevices = 64;
constexpr std::size_t kMostCurvePoints = 10000;
// The most measured starts a study holds.
constexpr std::size_t kMostRecords = 16;

// The study `text` of the file named `name` holds; its devices' `points` files are named,
// not read.
ErrorOr<Study> ParseStudy(std::string_view text, const std::string& name);

// A curve table: one point a line, "amperes,seconds" or "amperes,minimum seconds,maximum
// seconds" (a band), a first line of column names allowed, blank lines ignored; currents
// rising from line to line.
ErrorOr<std::vector<DevicePoint>> ParseCurveTable(std::string_view text, const std::string& name);

}  // namespace ovcurve
