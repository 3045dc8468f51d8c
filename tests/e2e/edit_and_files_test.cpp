// Whole runs of the program through its keys: every setting changed on the main screen, the
// curve following each change, and settings saved to and loaded from files.
#include <gtest/gtest.h>

#include <ostream>

#include "settings_file/settings_record.h"
#include "shell/command_loop.h"
#include "tests/support/example_settings.h"
#include "tests/support/rig.h"
#include "tests/support/run_program.h"

namespace ovcurve {
namespace {

using S = ProtectionSettings;
using testing::CountLinesWith;
using testing::kAtTheMenu;
using testing::ReadLines;
using testing::ReadWholeFile;
using testing::Rig;
using testing::RunProgram;
using testing::TempDir;

// --- In process: the command loop on a headless machine ------------------------------------

// The pixels of the graph, right of the settings panel.
std::vector<std::uint8_t> GraphPixels(const Framebuffer& fb) {
  std::vector<std::uint8_t> out;
  for (int y = 0; y < fb.Height(); ++y)
    for (int x = 320; x < fb.Width(); ++x) out.push_back(fb.Pixel(x, y));
  return out;
}

// The graph as the program draws it for these settings on a fresh main screen.
std::vector<std::uint8_t> GraphFor(const S& settings) {
  Rig r;
  r.p.settings = settings;
  FullRedraw(r.p);
  return GraphPixels(r.Screen());
}

struct KeyEdit {
  const char* name;
  std::string keys;
  void (*change)(S&);
  int row, column;
  std::string shown;
  bool curveMoves = false;  // the new value moves the drawn curve
};

void PrintTo(const KeyEdit& c, std::ostream* os) { *os << c.name << ": " << c.keys; }

class EditThroughTheKeys : public ::testing::TestWithParam<KeyEdit> {};

TEST_P(EditThroughTheKeys, ShowsTheNewValueAndRedrawsTheCurve) {
  const KeyEdit& c = GetParam();
  // VGA, any key to leave the help page, then the keys; the run ends when they run out.
  Rig r({.mode = kAtTheMenu});
  EXPECT_EQ(r.Run("1h" + c.keys), 3) << "the program waits for the next command";
  S expected = testing::StartUpSettings();
  c.change(expected);
  EXPECT_EQ(r.p.settings, expected);
  EXPECT_EQ(r.Row(c.row, c.column, c.column + static_cast<int>(c.shown.size()) - 1), c.shown);
  // The dialog box is gone and the key echo erased.
  EXPECT_EQ(r.Row(2, 3, 3), " ");
  EXPECT_EQ(r.Row(22, 22, 22), " ");
  // The graph is the one drawn for the new settings.
  EXPECT_EQ(GraphPixels(r.Screen()), GraphFor(expected));
  if (c.curveMoves) {
    EXPECT_NE(GraphFor(expected), GraphFor(testing::StartUpSettings()))
        << "the change shows in the curve";
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKey, EditThroughTheKeys,
    ::testing::Values(
        KeyEdit{"Key1", "10900{Enter}", [](S& s) { s.instOvercurrent = 9.0f; }, 7, 31, " 900",
                true},
        KeyEdit{"Key1WarnedKept", "10500{Enter}n", [](S&) {}, 7, 31, " 800"},
        KeyEdit{"Key1WarnedTaken", "10500{Enter}y", [](S& s) { s.instOvercurrent = 5.0f; }, 7, 31,
                " 500", true},
        KeyEdit{"Key2", "205{Enter}", [](S& s) { s.iocStartDelay = 5; }, 8, 33, " 5", true},
        KeyEdit{"Key3", "30450{Enter}", [](S& s) { s.lockedRotorCurrent = 4.5f; }, 9, 31, " 450",
                true},
        KeyEdit{"Key4", "4090{Enter}", [](S& s) { s.ultimateTripCurrent = 0.9f; }, 10, 32, " 90",
                true},
        KeyEdit{"Key5", "530{Enter}", [](S& s) { s.coldStallTime = 30; }, 11, 33, "30", true},
        KeyEdit{"Key6", "6", [](S& s) { s.lineFrequency = "50"; }, 12, 33, "50", true},
        KeyEdit{"Key6Twice", "66", [](S&) {}, 12, 33, "60"},
        KeyEdit{"Key7", "71000{Enter}", [](S& s) { s.jamTripCurrent = 10.0f; }, 13, 31, "1000"},
        KeyEdit{"Key8", "830{Enter}", [](S& s) { s.jamStartDelay = 30; }, 14, 33, "30"},
        KeyEdit{"Key9", "9120{Enter}", [](S& s) { s.jamRunDelay = 120; }, 15, 32, "120"},
        KeyEdit{"KeyA", "a040{Enter}", [](S& s) { s.underloadTripCurrent = 0.4f; }, 16, 32, " 40",
                true},
        KeyEdit{"KeyB", "b050{Enter}", [](S& s) { s.underloadStartDelay = 50; }, 17, 32, " 50"},
        KeyEdit{"KeyC", "c05{Enter}", [](S& s) { s.underloadRunDelay = 5; }, 18, 33, " 5"},
        KeyEdit{"KeyCEsc", "c7{Esc}", [](S&) {}, 18, 33, "10"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The program itself, from the command line ----------------------------------------------

TEST(SettingsFiles, SaveThenLoadInAnotherRun) {
  TempDir dir;
  auto r = RunProgram(dir.path(), {"--headless", "--keys",
                                   "1h"
                                   "4085{Enter}"
                                   "71150{Enter}"
                                   "6"
                                   "b050{Enter}"
                                   "Smotor1{Enter}X",
                                   "--events", "save.jsonl"});
  EXPECT_EQ(r.status, 0) << r.errors;
  const std::string bytes = ReadWholeFile(dir.File("MOTOR1.OV1"));
  ASSERT_EQ(bytes.size(), 222u);
  EXPECT_EQ(bytes.substr(60, 20), " .85" + std::string(16, ' '));
  EXPECT_EQ(bytes.substr(100, 20), " 11.5" + std::string(15, ' '));
  EXPECT_EQ(bytes.substr(180, 20), " 50" + std::string(17, ' '));
  EXPECT_EQ(bytes.substr(220), "50");
  const auto saveEvents = ReadLines(dir.File("save.jsonl"));
  EXPECT_EQ(CountLinesWith(saveEvents, "\"text\":\"       Save Completed        \""), 1);

  // A new run loads it, shows the values, and offers the name again: S with the name
  // already filled in saves a copy under MOTOR12.
  r = RunProgram(dir.path(), {"--headless", "--keys", "1hlmotor1{Enter}{text load.txt}S2{Enter}X",
                              "--events", "load.jsonl"});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(ReadWholeFile(dir.File("MOTOR12.OV1")), bytes);
  const auto screen = ReadLines(dir.File("load.txt"));
  ASSERT_EQ(screen.size(), 30u);
  EXPECT_EQ(screen[10 - 1].substr(31, 3), " 85");
  EXPECT_EQ(screen[12 - 1].substr(32, 2), "50");
  EXPECT_EQ(screen[13 - 1].substr(30, 4), "1150");
  EXPECT_EQ(screen[17 - 1].substr(31, 3), " 50");
  EXPECT_EQ(screen[7 - 1].substr(30, 4), " 800");
  const auto loadEvents = ReadLines(dir.File("load.jsonl"));
  EXPECT_EQ(CountLinesWith(loadEvents, "\"text\":\"       Load Completed        \""), 1);
  EXPECT_EQ(CountLinesWith(loadEvents, "\"row\":5,\"col\":19,\"text\":\"MOTOR1   \""), 3)
      << "the S field starts with the name typed for L";
}

TEST(SettingsFiles, AFileNamedOnTheCommandLineIsLoadedInItsOwnFolder) {
  // As a file manager opens one: the program works in the file's folder, loads the file as L
  // would once it has started, and S offers its name again.
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "motors");
  S changed = testing::StartUpSettings();
  changed.lockedRotorCurrent = 7.0f;
  { std::ofstream(dir.File("motors/pump2.ov1")) << EncodeSettingsFile(changed); }
  auto r = RunProgram(dir.path(), {"--headless", "--keys", "1{Esc}{text open.txt}S{Enter}X",
                                   "--events", "open.jsonl", "motors/pump2.ov1"});
  EXPECT_EQ(r.status, 0) << r.errors;
  const auto screen = ReadLines(dir.File("motors/open.txt"));
  ASSERT_EQ(screen.size(), 30u);
  EXPECT_EQ(screen[9 - 1].substr(30, 4), " 700") << "the file's locked rotor current";
  const auto events = ReadLines(dir.File("motors/open.jsonl"));
  EXPECT_EQ(CountLinesWith(events, "\"text\":\"       Load Completed        \""), 1);
  EXPECT_EQ(ReadWholeFile(dir.File("motors/PUMP2.OV1")), EncodeSettingsFile(changed))
      << "saved beside it under its name";

  // A name the dialogs could not take, and more than one file, are refused before anything.
  const struct {
    std::vector<std::string> args;
    const char* says;
  } refusals[] = {
      {{"motors/pump two.ov1"}, "named with 1 to 8 letters and digits and .OV1"},
      {{"motors/pumpmotor2.ov1"}, "named with 1 to 8 letters and digits and .OV1"},
      {{"a.OV1", "b.OV1"}, "give one settings file to open, not 2"},
      {{"motors/pump2.txt"}, "unknown option 'motors/pump2.txt'"},
  };
  for (const auto& c : refusals) {
    r = RunProgram(dir.path(), c.args);
    EXPECT_EQ(r.status, 64) << c.args[0];
    EXPECT_NE(r.errors.find(c.says), std::string::npos) << r.errors;
  }
}

TEST(SettingsFiles, ADiskErrorIsReportedAndTheProgramGoesOnWithItsSettings) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "MOTOR1.OV1");  // cannot be a file
  auto r = RunProgram(dir.path(), {"--headless", "--keys",
                                   "1h30450{Enter}Smotor1{Enter}l{Enter}S{Backspace}2{Enter}X",
                                   "--events", "events.jsonl"});
  EXPECT_EQ(r.status, 0) << "no fatal error ends the run: " << r.errors;
  const auto events = ReadLines(dir.File("events.jsonl"));
  EXPECT_EQ(CountLinesWith(events, "\"text\":\"  Save Aborted - Disk Error  \""), 1);
  EXPECT_EQ(CountLinesWith(events, "\"text\":\"  Load Aborted - Disk Error  \""), 1);
  EXPECT_EQ(CountLinesWith(events, "Exiting to DOS"), 0);
  // The settings in memory survived both failures: the next save holds the edited value.
  // (The name fields start with MOTOR1 each time: l takes it as it is, S makes it MOTOR2.)
  const std::string bytes = ReadWholeFile(dir.File("MOTOR2.OV1"));
  ASSERT_EQ(bytes.size(), 222u);
  EXPECT_EQ(bytes.substr(40, 20), " 4.5" + std::string(16, ' '));
}

TEST(SettingsFiles, AnOddFileLoadsAndTheProgramShowsEditsSavesAndPrintsIt) {
  TempDir dir;
  std::string odd;
  for (const char* f :
       {" 99", "-5", "", " 1E+30", " 0", "-3", " 32767", "-32768", " 50", " 2.5", "junk"})
    odd += f + std::string(20 - std::string(f).size(), ' ');
  odd += "5X";
  std::ofstream(dir.File("ODD.OV1"), std::ios::binary) << odd;
  auto r =
      RunProgram(dir.path(), {"--headless", "--keys",
                              "1hlodd{Enter}1{Esc}2{Esc}3{Esc}4{Esc}5{Esc}7{Esc}8{Esc}9{Esc}a{Esc}"
                              "b{Esc}c{Esc}h{Esc}S{Enter}P1{Enter}P2{Enter}P3{Enter}6X",
                              "--events", "events.jsonl", "--printer", "out.prn"});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_GT(ReadWholeFile(dir.File("out.prn")).size(), 0u) << "all three printouts ran";
  const auto events = ReadLines(dir.File("events.jsonl"));
  EXPECT_EQ(CountLinesWith(events, "\"text\":\"       Load Completed        \""), 1);
  EXPECT_EQ(CountLinesWith(events, "\"text\":\"       Save Completed        \""), 1);
  // Saved back as loaded (the empty and junk fields as 0, 2.5 rounded to 2).
  const std::string saved = ReadWholeFile(dir.File("ODD.OV1"));
  ASSERT_EQ(saved.size(), 222u);
  EXPECT_EQ(saved.substr(0, 20), " 99" + std::string(17, ' '));
  EXPECT_EQ(saved.substr(40, 20), " 0" + std::string(18, ' '));
  EXPECT_EQ(saved.substr(60, 20), " 1E+30" + std::string(14, ' '));
  EXPECT_EQ(saved.substr(180, 20), " 2" + std::string(18, ' '));
  EXPECT_EQ(saved.substr(200, 20), " 0" + std::string(18, ' '));
  EXPECT_EQ(saved.substr(220), "5X");
}

TEST(SettingsFiles, ATruncatedFileIsRefusedAndNothingChanges) {
  TempDir dir;
  std::ofstream(dir.File("SHORT.OV1"), std::ios::binary) << std::string(221, ' ');
  auto r = RunProgram(
      dir.path(),
      {"--headless", "--keys",
       "1hlshort{Enter}S{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}full{Enter}X",
       "--events", "events.jsonl"});
  EXPECT_EQ(r.status, 0) << r.errors;
  const auto events = ReadLines(dir.File("events.jsonl"));
  EXPECT_EQ(CountLinesWith(events, "\"text\":\"  Load Aborted - Disk Error  \""), 1);
  EXPECT_EQ(ReadWholeFile(dir.File("FULL.OV1")), EncodeSettingsFile(testing::StartUpSettings()));
}

}  // namespace
}  // namespace ovcurve
