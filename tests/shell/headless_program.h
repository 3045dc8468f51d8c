#pragma once
// The old name of the program rig, for the tests not yet moved to it
// (shell/edit_setting_test.cpp); remove once nothing includes it.
#include "tests/support/program_rig.h"

namespace ovcurve::testing {
using HeadlessProgram = ProgramRig;
}  // namespace ovcurve::testing
