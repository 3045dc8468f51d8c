#pragma once
// Where the command loop's dialogs and echoes stand on the main screen, in character cells.
// Every dialog of the command loop is drawn over the title block (rows 2 to 6, columns 3 to
// 34) and erased by writing that block again; the boxes of the print command run down the
// settings panel below it, which the full redraw after a printout restores.
#include "dialog/dialogs.h"

namespace ovcurve {

// The command typed, echoed after "Command (1 to C):".
inline constexpr int kKeyEchoRow = 22, kKeyEchoColumn = 22;

// A setting's prompt: three lines from the first row inside the box, at the setting's own
// column (the settings table's SettingPrompt::column).
inline constexpr DialogBox kPromptBox{2, 3, 5, 32};
// A cross-check's warning over the prompt's three lines.
inline constexpr int kWarningColumn = 5;

// The file name of L and S, and the outcome of the load or save in the same box.
inline constexpr DialogBox kFileNameBox{4, 3, 3, 32};
inline constexpr int kFileNameLabelColumn = 8;  // "Filename:"
inline constexpr int kFileOutcomeColumn = 5;    // "Load Completed" and the rest

// The print command's printer menu, its chosen key beside the menu's first line.
inline constexpr DialogBox kPrinterMenuBox{5, 5, 7, 27};
inline constexpr int kPrinterMenuColumn = 7;
inline constexpr int kPrinterChoiceColumn = 28;
// The scale or the full load amps, asked below the menu.
inline constexpr DialogBox kPrintValueBox{12, 3, 4, 31};
// "Printing - Please Wait....", and the printing error in its place.
inline constexpr DialogBox kPrintingBox{16, 3, 3, 31};
inline constexpr DialogBox kPrintingErrorBox{16, 3, 4, 31};
inline constexpr int kPrintMessageColumn = 5;

// The error that ends the run, in the middle of the screen: its number between two banners.
inline constexpr DialogBox kFatalErrorBox{10, 20, 5, 40};
inline constexpr int kFatalBannerColumn = 28;
inline constexpr int kFatalMessageColumn = 22;

// The help page beside the settings panel.
inline constexpr DialogBox kHelpBox{1, 41, 24, 38};

}  // namespace ovcurve
