#include "shell/edit_setting.h"

#include <array>
#include <cstdint>
#include <optional>

#include "curve/curve_plot.h"
#include "curve/graph_frame.h"
#include "dialog/dialogs.h"
#include "dialog/entry_fields.h"

namespace ovcurve {

namespace {

// Two currents that are expected to stand in an order; breaking it only warns.
struct CrossCheck {
  float ProtectionSettings::* other;
  bool warnWhenAtMost;  // true: warn when the entry <= other; false: when it >= other
  std::array<const char*, 3> warning;
};

struct SettingDialog {
  char key;
  std::array<const char*, 3> prompt;
  int promptColumn;
  // Exactly one of the two fields is set: a current (percent entry) or a delay.
  float ProtectionSettings::* current;
  std::int16_t ProtectionSettings::* delay;
  PercentField percentField;
  WholeField wholeField;
  std::int16_t lowest, highest;
  int valueRow;
  std::optional<CrossCheck> check;
};

using S = ProtectionSettings;
constexpr auto P4 = PercentField::FourColumns;
constexpr auto P3 = PercentField::ThreeColumns;
constexpr auto W2 = WholeField::TwoColumns;
constexpr auto W3 = WholeField::ThreeColumns;

const SettingDialog* DialogFor(char key) {
  static const std::array<SettingDialog, 11> kDialogs = {{
      {'1',
       {" Enter New Value for Inst.  ", "  Overcurrent as % of FLA   ",
        "   (Range: 300 to 1600%)    "},
       5, &S::instOvercurrent, nullptr, P4, W2, 300, 1600, 7,
       CrossCheck{&S::lockedRotorCurrent, true,
                  {" WARNING - IOC is normally  ", " greater than Locked Rotor  ",
                   " Current -  Confirm (Y/N)?  "}}},
      {'3',
       {"  Enter New Value for   ", "    LRC in % of FLA     ", " (Range: 300 to 1200%)  "},
       6, &S::lockedRotorCurrent, nullptr, P4, W2, 300, 1200, 9,
       CrossCheck{&S::instOvercurrent, false,
                  {"   WARNING - Locked Rotor   ", "  Current is normally less  ",
                   " than IOC -  Confirm (Y/N)? "}}},
      {'7',
       {"  Enter New Value for Jam  ", "  Trip Current as % of FLA ",
        "   (Range: 100 to 1200%)    "},
       5, &S::jamTripCurrent, nullptr, P4, W2, 100, 1200, 13, std::nullopt},
      {'4',
       {"Enter New Value for Ultimate", "  Trip Current as % of FLA  ",
        "    (Range: 85 to 125%)     "},
       5, &S::ultimateTripCurrent, nullptr, P3, W2, 85, 125, 10,
       CrossCheck{&S::underloadTripCurrent, true,
                  {"WARNING - Ult. Trip Current ", " is normally  greater than  ",
                   "Underload -  Confirm (Y/N)? "}}},
      {'A',
       {" Enter New Value for Under- ", "  load current as % of FLA  ",
        "     (Range: 0 to 90%)      "},
       5, &S::underloadTripCurrent, nullptr, P3, W2, 0, 90, 16,
       CrossCheck{&S::ultimateTripCurrent, false,
                  {"WARNING - Underload Current ", " is normally less than the  ",
                   " Ultimate -  Confirm (Y/N)? "}}},
      {'2',
       {"  Enter New Value for IOC   ", " Start Delay Time in cycles ", "     (Range: 1 - 20)"},
       5, nullptr, &S::iocStartDelay, P4, W2, 1, 20, 8, std::nullopt},
      {'5',
       {" Enter New Value for Cold   ", "Start Stall Time in seconds ", "     (Range: 1 - 60)"},
       5, nullptr, &S::coldStallTime, P4, W2, 1, 60, 11, std::nullopt},
      {'8',
       {"  Enter New Value for Jam   ", "Start Delay Time in seconds ", "     (Range: 0 - 60)"},
       5, nullptr, &S::jamStartDelay, P4, W2, 0, 60, 14, std::nullopt},
      {'C',
       {"Enter New Value for UnderLd ", " Run Delay Time in seconds  ", "     (Range: 0 - 10)"},
       5, nullptr, &S::underloadRunDelay, P4, W2, 0, 10, 18, std::nullopt},
      {'9',
       {"  Enter New Value for Jam   ", " Run Delay Time in seconds  ",
        "     (Range: 0 - 240)"},
       5, nullptr, &S::jamRunDelay, P4, W3, 0, 240, 15, std::nullopt},
      {'B',
       {"Enter New Value for UnderLd ", "Start Delay Time in seconds ",
        "     (Range: 0 - 100)"},
       5, nullptr, &S::underloadStartDelay, P4, W3, 0, 100, 17, std::nullopt},
  }};
  for (const SettingDialog& d : kDialogs)
    if (d.key == key) return &d;
  return nullptr;
}

// Whether the entry may be stored: always, unless it breaks the expected order and the user
// does not confirm it.
bool PassesCrossCheck(Program& p, const CrossCheck& check, float entry) {
  const float other = p.settings.*check.other;
  const bool breaks = check.warnWhenAtMost ? entry <= other : entry >= other;
  if (!breaks) return true;
  for (int i = 0; i < 3; ++i) PrintAt(p, 3 + i, 5, check.warning[static_cast<std::size_t>(i)]);
  return AskConfirm(p);
}

}  // namespace

void EditSetting(Program& p, char key) {
  const SettingDialog* d = DialogFor(key);
  if (!d) return;
  UseColor(p, 9);
  DrawDoubleBox(p, 2, 3, 5, 32);
  UseColor(p, 11);
  for (int i = 0; i < 3; ++i)
    PrintAt(p, 3 + i, d->promptColumn, d->prompt[static_cast<std::size_t>(i)]);

  if (d->delay) {
    std::int16_t work = p.settings.*d->delay;
    EditNumber(p, d->wholeField, work, d->lowest, d->highest, d->valueRow);
    UseColor(p, 15);
    p.settings.*d->delay = work;
    return;
  }

  float work = p.settings.*d->current;
  EditNumber(p, d->percentField, work, d->lowest, d->highest, d->valueRow);
  UseColor(p, 15);
  // The check runs after a cancelled entry too: stored settings that already break the
  // order are pointed out, and either answer keeps them.
  if (!d->check || PassesCrossCheck(p, *d->check, work)) {
    p.settings.*d->current = work;
    return;
  }
  const NumberFieldShape shape = ShapeOf(d->percentField);
  p.io.LocateCursor(d->valueRow, shape.column);
  p.io.PrintUsing(shape.picture, static_cast<double>(p.settings.*d->current * 100.0f));
}

void ToggleFrequency(Program& p) {
  p.settings.lineFrequency = p.settings.lineFrequency == "60" ? "50" : "60";
  UseColor(p, 14);
  PrintAt(p, 12, 33, p.settings.lineFrequency);
  DrawGraphFrame(p);
  DrawProtectionCurve(p);
  UseColor(p, 15);
  PrintAt(p, 22, 22, " ");
  PrintAt(p, 12, 33, p.settings.lineFrequency);
  p.screenRedrawn = true;
}

}  // namespace ovcurve
