#include "app/job_pdf.h"

#include "render/page_writer.h"
#include "render/printer_language.h"

namespace ovcurve {

ErrorOr<void> WriteJobPdf(const std::string& bytes, const std::string& title,
                          const std::string& pdfPath) {
  const PrintedJob job = InterpretPrinterStream(bytes);
  if (job.pages.empty()) return Failure("the job holds no page");
  if (auto written = WritePdf(job.pages, pdfPath, title); !written)
    return Failure(written.Reason());
  return {};
}

}  // namespace ovcurve
