#pragma once
// ovcurve study STUDY.toml: the motor study's checks (docs/study.md).
#include <memory>

#include "app/subcommand.h"

namespace ovcurve {

// 0 when every check passes (or is skipped), kStudyFailedStatus when one fails, 1 when a file
// cannot be read or used, 64 for a bad command line.
std::unique_ptr<Subcommand> MakeStudyCommand();
constexpr int kStudyFailedStatus = 3;

}  // namespace ovcurve
