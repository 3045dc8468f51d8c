#pragma once
// A motor study as its file describes it (docs/study.md): the motor, the relay's settings
// file, the devices the relay must coordinate with or protect, and the margins the checks
// ask for. Currents are amperes unless named as multiples of FLA; times are seconds.
#include <optional>
#include <string>
#include <vector>

#include "study/measured_start.h"

namespace ovcurve {

// One point of a device's time-current curve; a band's point has its minimum and maximum
// time (a fuse's minimum melting and total clearing), a line's has both the same.
struct DevicePoint {
  double amps = 0;
  double minSeconds = 0;
  double maxSeconds = 0;
};

// A place in a file, for messages: 1-based line and column.
struct SourcePlace {
  int line = 0;
  int column = 0;
};

enum class DeviceRole { Upstream, Protected, Shown };

struct StudyDevice {
  std::string name;
  DeviceRole role = DeviceRole::Shown;
  // The points of its curve, ascending in current: given inline, or read from `pointsFile`
  // (relative to the study file) by whoever reads the files.
  std::vector<DevicePoint> curve;
  std::optional<std::string> pointsFile;
  SourcePlace pointsPlace;  // of `points`, for a message about the file it names
  // A cable's adiabatic damage curve t = (k·S / I)² instead of points.
  std::optional<double> cableAreaMm2, cableK;
};

// A measured start (docs/study.md): a CSV of times and RMS currents, or a COMTRADE record.
enum class RecordFormat { Csv, Comtrade };

struct StudyRecord {
  std::string name;
  std::string file;  // relative to the study file: a .csv, or a COMTRADE .cfg beside its .dat
  RecordFormat format = RecordFormat::Csv;
  std::optional<std::string> channel;  // the current's column (CSV) or channel (COMTRADE)
  SourcePlace filePlace;               // of `file`, for a message about the file it names
  MeasuredStart start;                 // read from `file` by whoever reads the files
};

struct StudyMotor {
  double fla = 0;                // A
  double lockedRotor = 0;        // multiples of FLA, at rated voltage
  double accelerationTime = 0;   // s, at the starting voltage
  double startingVoltage = 100;  // % of rated
  double asymmetry = 1.6;        // first-cycle factor over the symmetrical starting current
  std::optional<double> hotStallTime, coldStallTime;  // s
  double serviceFactor = 1.0;
  std::vector<DevicePoint> thermalLimit;  // amps from multiples of FLA; one time each

  // The current the motor draws while it starts: locked rotor x starting voltage / 100.
  double StartingMultiple() const { return lockedRotor * startingVoltage / 100.0; }
};

struct StudyChecks {
  double startMargin = 0.10;
  double stallMargin = 0;
  double cti = 0.3;
};

struct Study {
  std::optional<std::string> title;
  std::string settings;  // the relay's .OV1 file, relative to the study file
  SourcePlace settingsPlace;
  StudyMotor motor;
  std::optional<double> ctPrimary, ctSecondary;
  std::optional<double> faultCurrent;  // A; the checks run up to it, else to 100 x FLA
  StudyChecks checks;
  std::vector<StudyDevice> devices;
  std::vector<StudyRecord> records;

  double HighestAmps() const { return faultCurrent ? *faultCurrent : 100.0 * motor.fla; }
  // A primary current on the CT's secondary, when the study gives both of its ratings.
  std::optional<double> SecondaryAmps(double primaryAmps) const {
    if (!ctPrimary || !ctSecondary) return std::nullopt;
    return primaryAmps * *ctSecondary / *ctPrimary;
  }
};

}  // namespace ovcurve
