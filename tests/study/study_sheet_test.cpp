// The study sheet as its readers take it: the PDF's text read back (title, files, date, every
// check with its verdict, the scale it is drawn at), the SVG parsed whatever the names hold,
// the same bytes for the same study, and the relay's curve the one the screen draws.
#include "study/sheet/study_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/curve_features.h"
#include "model/curve_model.h"
#include "model/display_mode.h"
#include "model/graph_geometry.h"
#include "settings_file/settings_record.h"
#include "study/sheet/study_overlays.h"
#include "study/study_file.h"
#include "tests/study/example_study.h"
#include "tests/support/python_run.h"
#include "tests/support/run_program.h"

namespace ovcurve {
namespace {

using testing::ReadWholeFile;
using testing::RunProgram;
using testing::RunPython;
using testing::TempDir;
using testing::WriteFileBytes;

// The worked example's date, 2025-12-23, for every run.
constexpr char kEpoch[] = "1766448000";

// The worked example of docs/study.md in a folder of its own; `acceleration` sets the
// acceleration time (8 s passes every check, 9.5 s fails the start by 0.45 s).
struct StudyFolder {
  explicit StudyFolder(const std::string& acceleration = "8",
                       const std::string& study = "study.toml",
                       const std::string& settingsName = "MOTOR.OV1",
                       const std::string& title = "Pump P-101, motor protection study") {
    const std::string examples = std::string(OVCURVE_SOURCE_DIR) + "/docs/examples/";
    WriteFileBytes(dir.File(settingsName), ReadWholeFile(examples + "MOTOR.OV1"));
    WriteFileBytes(dir.File("fuse.csv"), ReadWholeFile(examples + "fuse.csv"));
    std::string text = ReadWholeFile(examples + "study.toml");
    const auto replace = [&text](const std::string& from, const std::string& to) {
      const auto at = text.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, from.size(), to);
    };
    replace("acceleration_time = 8 ", "acceleration_time = " + acceleration + " ");
    replace("title = \"Pump P-101, motor protection study\"", "title = \"" + title + "\"");
    replace("settings = \"MOTOR.OV1\"", "settings = \"" + TomlText(settingsName) + "\"");
    WriteFileBytes(dir.File(study), text);
    name = study;
  }
  // A name as a TOML basic string: control characters as \u escapes.
  static std::string TomlText(const std::string& name) {
    std::string out;
    for (unsigned char c : name) {
      if (c < 0x20) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04X", c);
        out += escape;
      } else {
        out += static_cast<char>(c);
      }
    }
    return out;
  }
  // Runs the study with `extra` arguments; the status.
  int Run(std::vector<std::string> extra) const {
    std::vector<std::string> args = {"study", name};
    args.insert(args.end(), extra.begin(), extra.end());
    const auto r = RunProgram(dir.path(), args, [] {
      setenv("SOURCE_DATE_EPOCH", kEpoch, 1);
      if (!std::freopen("/dev/null", "w", stdout)) _exit(126);
    });
    errors = r.errors;
    return r.status;
  }
  std::string Text(const std::string& pdf) const {
    const std::string path = dir.File(pdf);
    if (std::system(("pdftotext -layout -enc UTF-8 '" + path + "' '" + path + ".txt'").c_str()) !=
        0)
      return "";
    return ReadWholeFile(path + ".txt");
  }
  TempDir dir;
  std::string name;
  mutable std::string errors;
};

bool HavePdftotext() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

TEST(StudySheet, PdfTextHoldsTitleFilesDateScaleAndEveryCheckWithItsVerdict) {
  if (!HavePdftotext()) GTEST_SKIP() << "no pdftotext";
  StudyFolder passing;
  ASSERT_EQ(passing.Run({"-o", "sheet.pdf"}), 0) << passing.errors;
  StudyFolder failing("9.5");
  ASSERT_EQ(failing.Run({"-o", "sheet.pdf"}), 3) << failing.errors;  // still written
  const struct {
    const StudyFolder& folder;
    std::vector<std::string> lines;
  } cases[] = {
      {passing,
       {"Pump P-101, motor protection study",
        "Study: study.toml    Settings: MOTOR.OV1    Date: 2025-12-23",
        "1 decade = 1.25 in on both axes", "CT 200:5 A", "Checks: every check passes",
        "start                    pass     1.2 s        600 A",
        "inrush                   pass     40 A         960 A",
        "stall                    pass     2 s          600 A",
        "thermal-limit            pass     7.5 s        400 A",
        "upstream:fuse            pass     0.1 s        5000 A",
        "protected:cable          pass     0.231 s      5000 A", "relay (MOTOR.OV1)",
        "fuse (upstream), band", "cable (protected, cable 25 mm2, k 115)",
        "feeder breaker (shown), band", "SECONDARY CURRENT"}},
      {failing, {"Checks: 1 of 6 fail", "start                    fail     -0.45 s      600 A"}},
  };
  for (const auto& c : cases) {
    std::string text = c.folder.Text("sheet.pdf");
    // pdftotext's layout gives the table's columns its own spacing; compare the words in turn.
    const auto words = [](const std::string& s) {
      std::string out;
      bool space = false;
      for (char ch : s) {
        if (ch == ' ' || ch == '\n') {
          space = !out.empty();
          continue;
        }
        if (space) out += ' ';
        space = false;
        out += ch;
      }
      return out;
    };
    const std::string read = words(text);
    for (const std::string& line : c.lines)
      EXPECT_NE(read.find(words(line)), std::string::npos) << line << "\n" << text;
  }
}

TEST(StudySheet, AMeasuredStartIsDrawnWithItsLegendAndItsCheck) {
  if (!HavePdftotext()) GTEST_SKIP() << "no pdftotext";
  StudyFolder folder;
  WriteFileBytes(folder.dir.File("start.csv"),
                 "time (s),current (A)\n0,600\n2,590\n4,570\n6,550\n7,90\n9,90\n");
  WriteFileBytes(folder.dir.File(folder.name),
                 ReadWholeFile(folder.dir.File(folder.name)) +
                     "\n[[record]]\nname = \"run-up\"\nfile = \"start.csv\"\n");
  ASSERT_EQ(folder.Run({"-o", "sheet.pdf"}), 0) << folder.errors;
  const std::string text = folder.Text("sheet.pdf");
  EXPECT_NE(text.find("measured start: run-up"), std::string::npos) << text;
  EXPECT_NE(text.find("record:run-up"), std::string::npos) << text;
  // The line runs through each stretch's current at the time it ends, zero currents left out.
  auto loaded = ParseStudy(ReadWholeFile(folder.dir.File(folder.name)), folder.name);
  ASSERT_TRUE(loaded.HasValue()) << loaded.Reason();
  ASSERT_EQ(loaded->records.size(), 1u);
  loaded->records[0].start = {{0, 2, 600}, {2, 2, 590}, {4, 3, 0}, {7, 2, 90}};
  ProtectionSettings settings;
  const auto overlays = StudyOverlays(*loaded, settings, StudyGraphRange(*loaded, settings));
  const auto drawn = std::find_if(overlays.begin(), overlays.end(), [](const Overlay& o) {
    return o.label == "measured start: run-up";
  });
  ASSERT_NE(drawn, overlays.end());
  ASSERT_EQ(drawn->lines.size(), 1u);
  const std::vector<std::pair<double, double>> expected = {{600, 2}, {590, 4}, {90, 9}};
  ASSERT_EQ(drawn->lines[0].size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_DOUBLE_EQ(drawn->lines[0][i].amps, expected[i].first);
    EXPECT_DOUBLE_EQ(drawn->lines[0][i].seconds, expected[i].second);
  }
}

TEST(StudySheet, TheSameStudyGivesTheSameBytesInEachFormat) {
  StudyFolder study;
  for (const char* out : {"a.pdf", "a.svg", "a.png"}) {
    ASSERT_EQ(study.Run({"-o", out}), 0) << out << study.errors;
    const std::string first = ReadWholeFile(study.dir.File(out));
    ASSERT_FALSE(first.empty()) << out;
    ASSERT_EQ(study.Run({"-o", out}), 0) << out;
    EXPECT_TRUE(first == ReadWholeFile(study.dir.File(out))) << out;
  }
  // Letter unless A4 is asked for; the page's size in the PDF's media box.
  ASSERT_EQ(study.Run({"-o", "a4.pdf", "--paper", "a4"}), 0);
  EXPECT_NE(ReadWholeFile(study.dir.File("a.pdf")).find("/MediaBox [ 0 0 612 792 ]"),
            std::string::npos);
  EXPECT_NE(ReadWholeFile(study.dir.File("a4.pdf")).find("/MediaBox [ 0 0 595.27557 841.88977 ]"),
            std::string::npos);
  // The checks still go to the standard output beside a sheet file, not beside "-".
  EXPECT_EQ(study.Run({"-o", "bad.txt"}), 64);
  EXPECT_EQ(study.Run({"-o", ""}), 64);
  EXPECT_EQ(study.Run({"--paper", "legal", "-o", "x.pdf"}), 64);
}

TEST(StudySheet, SvgParsesWhateverTheTitleAndFileNamesHold) {
  // A control character in the settings file's name, a byte that is not UTF-8 and one in the
  // study's name, and escape sequences and markup in the title.
  StudyFolder study("8", "st\x01\xFF.toml", "M\x01.OV1",
                    "A\\u0001B\\u001b]0;x\\u0007 <&> caf\\u00e9");
  ASSERT_EQ(study.Run({"-o", "s.svg"}), 0) << study.errors;
  std::string printed;
  ASSERT_TRUE(RunPython(study.dir,
                        "import sys, xml.etree.ElementTree as ET\n"
                        "ns = '{http://www.w3.org/2000/svg}'\n"
                        "root = ET.parse(sys.argv[1]).getroot()\n"
                        "print(root.find(ns + 'title').text)\n"
                        "for t in root.iter(ns + 'text'):\n"
                        "    print(t.text)\n",
                        {study.dir.File("s.svg")}, printed))
      << printed;
  EXPECT_TRUE(printed.starts_with("A?B?]0;x? <&> caf\xC3\xA9 (st??.toml)\n")) << printed;
  EXPECT_NE(printed.find("Study: st??.toml    Settings: M?.OV1    Date: 2025-12-23"),
            std::string::npos)
      << printed;
}

// The relay's lines on the sheet are the drawn curve's, in amperes: the thermal line from
// the IOC down to the ultimate trip current through the screen's own curve points.
TEST(StudySheet, RelayCurveIsTheScreensInAmperes) {
  const ProtectionSettings s = testing::ExampleSettings();
  Study study;
  study.settings = "MOTOR.OV1";
  study.motor.fla = 250;
  study.motor.lockedRotor = 6;
  study.motor.accelerationTime = 8;
  const GraphRange range = StudyGraphRange(study, s);
  EXPECT_EQ(range.lowTimeDecade, -2);
  EXPECT_EQ(range.highTimeDecade, 3);
  EXPECT_EQ(range.lowAmpsDecade, 2);   // half the FLA: 125 A
  EXPECT_EQ(range.highAmpsDecade, 5);  // 100 x FLA: 25000 A
  const Overlay relay = StudyOverlays(study, s, range).front();
  const float top = GraphTopTime(DisplayModeFor(ScreenMode::Vga));
  CurvePoints screen;
  const float k = ComputeCurvePoints(s, top, screen);
  std::vector<std::vector<AmpsTime>> expected;
  for (const CurveFeature& f : CurveFeatures(s, 1000.0f)) {
    if (f.points.size() < 2) continue;
    std::vector<AmpsTime> line;
    for (const CurvePoint& p : f.points) line.push_back({p.current * 250.0, p.time});
    expected.push_back(line);
    if (f.element != "thermal") continue;
    // Its ends are the screen's points 2 and 1, and every point between lies on t = K / I².
    EXPECT_EQ(f.points.front(), screen[CurvePointName::IocOnThermal]);
    EXPECT_EQ(f.points.back(), screen[CurvePointName::UltimateTrip]);
    for (const CurvePoint& p : f.points) EXPECT_EQ(p.time, ThermalTime(k, p.current));
  }
  ASSERT_EQ(relay.lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(relay.lines[i].size(), expected[i].size());
    for (std::size_t j = 0; j < expected[i].size(); ++j) {
      EXPECT_EQ(relay.lines[i][j].amps, expected[i][j].amps);
      EXPECT_EQ(relay.lines[i][j].seconds, expected[i][j].seconds);
    }
  }
}

}  // namespace
}  // namespace ovcurve
