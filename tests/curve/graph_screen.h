#pragma once
// The old name of the program rig, for the tests not yet moved to it
// (shell/main_screen_test.cpp); remove once nothing includes it.
#include "tests/support/program_rig.h"

namespace ovcurve {
using GraphScreen = testing::ProgramRig;
}  // namespace ovcurve
