// The curve drawn again from its sketch against the curve drawn afresh: the same settings and
// mode must give the same screen, and a change of any one setting, or of the mode, must not
// be drawn from the sketch of the old ones.
#include <gtest/gtest.h>

#include <limits>
#include <variant>

#include "curve/curve_plot.h"
#include "model/settings_table.h"
#include "shell/command_loop.h"
#include "tests/support/rig.h"

namespace ovcurve {
namespace {

using testing::Rig;

void ExpectSameScreens(const Rig& a, const Rig& b) {
  ASSERT_EQ(a.Screen().Pixels(), b.Screen().Pixels());
  EXPECT_EQ(a.Screen().TextGridUtf8(), b.Screen().TextGridUtf8());
  EXPECT_EQ(a.Screen().OffScreenAttempts(), b.Screen().OffScreenAttempts());
  EXPECT_EQ(a.p.curvePoints, b.p.curvePoints);
}

// The start-up settings with one setting moved far enough to move the curve or its marks.
ProtectionSettings WithOneChanged(const SettingRow& row) {
  ProtectionSettings s;
  SetDefaultSettings(s);
  std::visit(
      ForEachKind{
          [&](const CurrentSetting& c) { s.*c.field = s.*c.field * 1.5f + 0.25f; },
          [&](const DelaySetting& d) { s.*d.field = static_cast<std::int16_t>(s.*d.field + 7); },
          [&](const TextSetting& t) { s.*t.field = s.*t.field == "60" ? "50" : "60"; },
      },
      row.value);
  return s;
}

TEST(CurveSketch, AnySettingChangedIsDrawnAfreshAndTheSameSettingsAgainAlike) {
  for (ScreenMode mode : {ScreenMode::Vga, ScreenMode::Ega, ScreenMode::Cga}) {
    for (const SettingRow& row : kSettingsTable) {
      SCOPED_TRACE(::testing::Message() << ModeName(mode) << " setting " << row.key);
      const ProtectionSettings changed = WithOneChanged(row);
      Rig kept(mode), fresh(mode);
      FullRedraw(kept.p);  // the sketch of the start-up settings
      ASSERT_TRUE(kept.p.curveSketch.Holds(kept.p.settings, kept.p.displayMode));
      EXPECT_FALSE(kept.p.curveSketch.Holds(changed, kept.p.displayMode));
      kept.p.settings = changed;
      FullRedraw(kept.p);
      fresh.p.settings = changed;
      FullRedraw(fresh.p);
      ExpectSameScreens(kept, fresh);
      // Drawn again from the sketch of the changed settings, over a graph with other text.
      kept.p.io.LocateCursor(10, 45);
      kept.p.io.PrintText("over the graph");
      FullRedraw(kept.p);
      ExpectSameScreens(kept, fresh);
    }
  }
}

TEST(CurveSketch, AnotherModeOrAnotherZeroIsNotTheSketchesToDraw) {
  Rig kept(ScreenMode::Vga), fresh(ScreenMode::Cga);
  FullRedraw(kept.p);
  EnterScreenMode(kept.p, ScreenMode::Cga);
  FullRedraw(kept.p);
  FullRedraw(fresh.p);
  ExpectSameScreens(kept, fresh);

  // Equal as numbers but not as bits, or the same bits but not equal as numbers: a settings
  // file can hold either zero, or a NaN.
  for (float a : {0.0f, std::numeric_limits<float>::quiet_NaN()}) {
    kept.p.settings.jamTripCurrent = a;
    DrawProtectionCurve(kept.p);
    ProtectionSettings other = kept.p.settings;
    other.jamTripCurrent = -a;
    EXPECT_FALSE(kept.p.curveSketch.Holds(other, kept.p.displayMode)) << a;
    EXPECT_TRUE(kept.p.curveSketch.Holds(kept.p.settings, kept.p.displayMode)) << a;
  }
}

}  // namespace
}  // namespace ovcurve
