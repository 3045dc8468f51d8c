#pragma once
// The report's log-log graph in primary amperes (secondary ones beneath when the transformer
// is known): the trip curve, its tolerance band shaded, and each measured shot marked pass or
// fail, with a legend.
#include "sheet/sheet_canvas.h"
#include "test_report/relay_test_report.h"

namespace ovcurve {

// Where the graph goes: the whole box, labels and legend included, in points from the page's
// top-left corner.
struct ReportGraphBox {
  double left = 0, top = 0, width = 0, height = 0;
};

void DrawReportGraph(SheetCanvas& canvas, const ReportGraphBox& box, const RelayTestReport& report);

}  // namespace ovcurve
