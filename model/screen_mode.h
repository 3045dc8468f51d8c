#pragma once
// The PC display modes the program uses and their geometry.
namespace ovcurve {

enum class ScreenMode { Text, Vga, Ega, Cga };

struct ModeGeometry {
  int width;       // pixels
  int height;      // pixels
  int textRows;    // character rows of 80 columns
  int cellHeight;  // pixels per character row; cells are 8 pixels wide
  bool twoColor;   // black and one foreground colour only
};

constexpr ModeGeometry GeometryOf(ScreenMode mode) {
  switch (mode) {
    case ScreenMode::Vga: return {640, 480, 30, 16, false};
    case ScreenMode::Ega: return {640, 350, 25, 14, false};
    case ScreenMode::Cga: return {640, 200, 25, 8, true};
    case ScreenMode::Text: break;
  }
  // The 80x25 text mode is drawn with 8x16 cells.
  return {640, 400, 25, 16, false};
}

// "TEXT", "VGA", "EGA" or "CGA".
const char* ModeName(ScreenMode mode);

}  // namespace ovcurve
