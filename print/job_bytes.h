#pragma once
// A whole print job's bytes: the check line, the chosen printout and the settings page.
#include <string>
#include <string_view>

#include "model/print_job.h"
#include "print/printer_sink.h"

namespace ovcurve {

// One blank line (CR LF) sent before the job: a printer that is not ready shows up on it,
// before any graph.
extern const std::string_view kCheckLine;

// The printout for job.printer, then the settings page: what a print job holds after its
// check line.
void PrintCurveAndSettingsPage(const PrintJob& job, PrinterSink& sink);

// The whole job as a printer that takes everything receives it: the check line, then the
// printout and the settings page.
std::string WholeJobBytes(const PrintJob& job);

}  // namespace ovcurve
