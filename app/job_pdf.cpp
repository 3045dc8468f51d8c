#include "app/job_pdf.h"

#include "render/page_writer.h"
#include "render/printer_language.h"

namespace ovcurve {

bool WriteJobPdf(const std::string& bytes, const std::string& title, const std::string& pdfPath,
                 std::string& problem) {
  const PrintedJob job = InterpretPrinterStream(bytes);
  if (job.pages.empty()) {
    problem = "the job holds no page";
    return false;
  }
  auto written = WritePdf(job.pages, pdfPath, title);
  if (!written) problem = written.Reason();
  return written.HasValue();
}

}  // namespace ovcurve
