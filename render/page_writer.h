#pragma once
// Pages to PDF and PNG through cairo, at true physical size: an inch of the page model is an
// inch of the PDF page, and `dpi` pixels of a PNG.
#include <string>
#include <vector>

#include "render/page_model.h"

namespace ovcurve {

// One PDF with a page per model page, each at its own sheet size. On failure returns false
// and tells why in `problem`.
bool WritePdf(const std::vector<Page>& pages, const std::string& path, std::string& problem);

// One PNG per page; with several pages "-page-N" goes before the extension. The paths
// written are added to `written`.
bool WritePngs(const std::vector<Page>& pages, const std::string& path, double dpi,
               std::vector<std::string>& written, std::string& problem);

// The file name of page `index` (0-based) of `count` pages.
std::string PngPagePath(const std::string& path, std::size_t index, std::size_t count);

// A resolution at which every dot of the page falls on whole pixels (for example 360 for
// dot-matrix pages, 300 for 150-dpi laser pages), at most 600.
double NaturalDpi(const Page& page);

}  // namespace ovcurve
