#pragma once
// The relay test report's pages: the first with the title block, the verdict, the settings as
// found and as left and the curve; then the shots, as many pages as they take, closing with
// the overall verdict and the lines to sign. Text in the standard PDF fonts, the tables in
// Courier so that their columns line up and read back as set.
#include <string>
#include <vector>

#include "sheet/paper.h"
#include "sheet/sheet_canvas.h"
#include "test_report/relay_test_report.h"

namespace ovcurve {

// The drawings of the pages, in order; they draw `report`, which must outlast them.
std::vector<SheetDrawing> ReportPages(const RelayTestReport& report, SheetExtent paper);

// The document's title: the report's.
std::string ReportDocumentTitle(const RelayTestReport& report);

}  // namespace ovcurve
