#pragma once
// Subcommands for protection engineers: expected trip times, the curve as data, and the
// review sheet of two settings files.
#include <memory>

#include "app/subcommand.h"

namespace ovcurve {

// ovcurve trip SETTINGS.OV1 [--at LIST] ...
std::unique_ptr<Subcommand> MakeTripCommand();

// ovcurve points SETTINGS.OV1 [--format csv|json|svg] ...
std::unique_ptr<Subcommand> MakePointsCommand();

// ovcurve test check SETTINGS.OV1 RESULTS.csv, and ovcurve test report --as-found A.OV1 ...
// -o REPORT.pdf: 0 when every shot passes (and for a report to fill in), kTestFailedStatus
// when one fails or was not tested, 1 when a file cannot be read or used, 64 for a bad option.
std::unique_ptr<Subcommand> MakeTestCommand();
constexpr int kTestFailedStatus = 3;

// ovcurve compare ASFOUND.OV1 ASLEFT.OV1 -o OUT.pdf|OUT.png: 0 when the settings are the same,
// 1 when they differ, kCompareTroubleStatus on trouble (as cmp answers), 64 for a bad option.
std::unique_ptr<Subcommand> MakeCompareCommand();
constexpr int kCompareTroubleStatus = 2;

}  // namespace ovcurve
