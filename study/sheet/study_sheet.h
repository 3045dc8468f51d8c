#pragma once
// The study sheet: one page with the relay's curve and every overlay of the study on a
// true-scale log-log graph in amperes (with the secondary amperes when a CT is given), the
// legend, the checks with their verdicts, the title, the files and the date, drawn on the
// sheets' canvas (sheet/) as PDF, SVG or PNG.
#include <string>
#include <vector>

#include "model/protection_settings.h"
#include "sheet/paper.h"
#include "sheet/sheet_canvas.h"
#include "study/study.h"
#include "study/study_checks.h"

namespace ovcurve {

struct StudySheet {
  Study study;  // its devices' curves read
  ProtectionSettings settings;
  std::vector<CheckResult> results;
  std::string studyFile;     // as given on the command line
  std::string settingsFile;  // as the study names it, read beside the study
  std::string date;          // as the sheet shows it
  Paper paper = Paper::Letter;
};

// The graph's scale the sheet states and draws at: inches per decade on both axes, the
// largest of a few round values that lets the graph, its legend and the checks fit the page.
double StudySheetInchesPerDecade(const StudySheet& sheet);

// The sheet, ready to be written (it keeps its own copy of `sheet`).
SheetPage StudySheetPage(const StudySheet& sheet);

}  // namespace ovcurve
