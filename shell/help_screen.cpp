#include "shell/help_screen.h"

#include <array>
#include <string_view>

#include "dialog/dialogs.h"
#include "session/color_scheme.h"
#include "shell/screen_layout.h"

namespace ovcurve {

namespace {

constexpr int kColumn = 43;

constexpr std::array<std::string_view, 3> kHeading = {
    "ORVELAN-3X Custom Protection Curve",
    "           Help Screen            ",
    "                                  ",
};

constexpr std::array<std::string_view, 18> kBody = {
    "  The ORVELAN-3X Custom Protection", "Curve utility draws the protection",
    "curve the OV uses based on several", "user-set parameters.  To change a ",
    "parameter, type the number/letter ", "of the parameter you wish to edit.",
    "Then enter the new value.  Other  ", "options (Save/Load/etc.) are sel- ",
    "ected by choosing the appropriate ", "letter of that option.  This pro- ",
    "gram is intended as a supplement  ", "to the technical manual, RK55031Z.",
    "If you have any further questions ", "regarding this program or its use,",
    "please call the KALDERMONTEX Elec.", "Product Support Department at     ",
    "          (555) 010-4372          ", "                                  ",
};

constexpr std::string_view kFooter = "   <Press any key to continue>    ";

constexpr bool AllLinesFit() {
  for (std::string_view s : kHeading)
    if (s.size() != 34) return false;
  for (std::string_view s : kBody)
    if (s.size() != 34) return false;
  return kFooter.size() == 34;
}
static_assert(AllLinesFit(), "every help line fills the 34 columns of the page");

}  // namespace

void ShowHelp(Program& p) {
  UseColor(p, kBoxColor);
  DrawDoubleBox(p, kHelpBox);
  UseColor(p, kEntryColor);
  int row = 2;
  for (std::string_view line : kHeading) PrintAt(p, row++, kColumn, line);
  UseColor(p, kPromptColor);
  for (std::string_view line : kBody) PrintAt(p, row++, kColumn, line);
  UseColor(p, kEntryColor);
  PrintAt(p, row, kColumn, kFooter);
  // A key typed while the screen was drawn must not end the page before it is read.
  p.io.ReadKey();
  WaitForKey(p);
}

}  // namespace ovcurve
