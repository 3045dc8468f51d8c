#pragma once
// Subcommands for protection engineers: expected trip times, the curve as data, and the
// review sheet of two settings files.

namespace ovcurve {

// ovcurve trip SETTINGS.OV1 [--at LIST] ... ; argv[0] is "trip". Returns the exit status.
int RunTripCommand(int argc, char** argv);

// ovcurve points SETTINGS.OV1 [--format csv|json|svg] ... ; argv[0] is "points".
int RunPointsCommand(int argc, char** argv);

// ovcurve compare ASFOUND.OV1 ASLEFT.OV1 -o OUT.pdf|OUT.png ; argv[0] is "compare".
// 0 when the settings are the same, 1 when they differ, kCompareTroubleStatus on trouble (as
// cmp answers), 64 for a bad option.
int RunCompareCommand(int argc, char** argv);
constexpr int kCompareTroubleStatus = 2;

}  // namespace ovcurve
