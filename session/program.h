#pragma once
// The whole state of one run of the program, handed by reference to every routine. A test
// builds a fresh Program on a headless machine.
#include <cstdint>
#include <string>

#include "model/curve_points.h"
#include "model/display_mode.h"
#include "model/protection_settings.h"
#include "platform/services.h"

namespace ovcurve {

struct Program {
  explicit Program(Services& services) : io(services) {}

  Services& io;
  ProtectionSettings settings;
  DisplayMode displayMode;
  CurvePoints curvePoints;
  std::string currentFileName;  // at most 8 capitals and digits, no extension
  // The file currentFileName names is loaded once start-up is done, as L would load it (a
  // settings file opened from the command line or the desktop).
  bool loadAtStart = false;
  std::int16_t lastDeviceError = 0;  // last recoverable printer or file error
  // Set by a command that left the screen whole, so that the command loop skips its restore:
  // a full redraw, or the frequency toggle, which redraws just what it changed (its value, the
  // graph and the key's echo) and covers nothing else.
  bool screenRedrawn = false;
};

// Sets the text colour in the colour modes; the two-colour mode never changes colour.
inline void UseColor(Program& p, int color) {
  if (p.displayMode.useColor) p.io.SetTextColor(color);
}

// LocateCursor then PrintText, the pair nearly every screen routine uses.
inline void PrintAt(Program& p, int row, int column, std::string_view text, bool endLine = false) {
  p.io.LocateCursor(row, column);
  p.io.PrintText(text, endLine);
}

}  // namespace ovcurve
