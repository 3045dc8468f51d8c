#include "render/pdf_document.h"

#include <cstdlib>
#include <ctime>

namespace ovcurve {
namespace {

// The creation date: SOURCE_DATE_EPOCH when the build or the caller sets it, otherwise none,
// so that the same pages give the same file.
void SetCreationDate(HPDF_Doc pdf) {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (!epoch || !*epoch) return;
  char* end = nullptr;
  const long long seconds = std::strtoll(epoch, &end, 10);
  if (*end != '\0' || seconds < 0) return;
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  if (!gmtime_r(&t, &utc)) return;
  HPDF_Date date{};
  date.year = utc.tm_year + 1900;
  date.month = utc.tm_mon + 1;
  date.day = utc.tm_mday;
  date.hour = utc.tm_hour;
  date.minutes = utc.tm_min;
  date.seconds = utc.tm_sec;
  date.ind = 'Z';
  HPDF_SetInfoDateAttr(pdf, HPDF_INFO_CREATION_DATE, date);
}

}  // namespace

void SetDocumentInfo(HPDF_Doc pdf, const std::string& title) {
  HPDF_SetInfoAttr(pdf, HPDF_INFO_CREATOR, "ovcurve");
  HPDF_SetInfoAttr(pdf, HPDF_INFO_PRODUCER, "ovcurve " OVCURVE_VERSION);
  if (!title.empty()) HPDF_SetInfoAttr(pdf, HPDF_INFO_TITLE, title.c_str());
  SetCreationDate(pdf);
}

}  // namespace ovcurve
