#pragma once
// The messages the program shows for the outcome of a save, a load and a print job.
#include <string>

namespace ovcurve::testing {

const std::string kSaved = "       Save Completed        ";
const std::string kSaveFailed = "  Save Aborted - Disk Error  ";
const std::string kLoaded = "       Load Completed        ";
const std::string kLoadFailed = "  Load Aborted - Disk Error  ";
const std::string kPrintingError = "  Printing Error - Please ";

}  // namespace ovcurve::testing
