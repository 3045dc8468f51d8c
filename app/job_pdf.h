#pragma once
// A print job's printer bytes as the PDF of its pages at true size, for printers that take
// documents rather than printer bytes (a CUPS queue).
#include <string>

#include "errors/error_or.h"

namespace ovcurve {

ErrorOr<void> WriteJobPdf(const std::string& bytes, const std::string& title,
                          const std::string& pdfPath);

}  // namespace ovcurve
