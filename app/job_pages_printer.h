#pragma once
// Printers whose paper is files: each print job's pages rendered as the render subcommand
// renders a printer byte stream.
#include <memory>
#include <string>

#include "platform/printer_port.h"

namespace ovcurve {

// --printer NAME.pdf or NAME.png: each job's pages, and no printer bytes, in NAME.pdf; the
// jobs after the first of one run go to NAME-2.pdf, NAME-3.pdf, ... so that none overwrites
// another (a PNG name gets -page-N for each page, as render does). A job whose pages cannot
// be written fails its end with error 25, the reason on standard error; one whose name is a
// FIFO that no program reads within `timeoutSeconds` (0: as long as it takes) with error 24,
// as a printer that does not answer.
std::unique_ptr<PrinterPort> MakeJobPagesPrinter(std::string path, double timeoutSeconds);

// --pdf: every byte goes on to `to` unchanged, and each job's pages are also kept in the
// first free PRINTnnn.PDF (001 to 999) of the current folder. A PDF that cannot be written
// is told on standard error and does not fail the job: the printer got it.
std::unique_ptr<PrinterPort> KeepingJobPdfs(std::unique_ptr<PrinterPort> to);

// NAME.pdf for job 1, NAME-N.pdf for job N.
std::string NumberedJobPath(const std::string& path, int job);

}  // namespace ovcurve
