#pragma once
// One indexed-colour screen with its character grid, shared by every backend. It knows
// nothing of windows or files: backends present it, screenshots copy it. Every drawing goes
// straight into the pixels; a whole redraw costs a few tens of microseconds, far below a frame
// (docs/performance.md), so nothing is kept to make it cheaper.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/screen_mode.h"
#include "platform/palette.h"

namespace ovcurve {

class Framebuffer {
 public:
  explicit Framebuffer(ScreenMode mode = ScreenMode::Text);

  // Switches mode: the screen is cleared, the cursor goes home and the colour is the mode's
  // default (7 in text mode, 15 in graphics modes).
  void SetMode(ScreenMode mode);
  ScreenMode Mode() const { return mode_; }
  const ModeGeometry& Geometry() const { return geometry_; }
  int Width() const { return geometry_.width; }
  int Height() const { return geometry_.height; }
  int TextRows() const { return geometry_.textRows; }

  // Colour 0 everywhere, every cell blank, cursor at row 1, column 1.
  void Clear();

  void SetColor(int color);
  int Color() const { return color_; }

  // 1-based cell; positions outside the grid are clamped onto it.
  void Locate(int row, int column);
  int CursorRow() const { return cursorRow_; }
  int CursorColumn() const { return cursorColumn_; }

  // Code page 437 text at the cursor, each cell drawn whole (glyph in the current colour on
  // colour 0). Past column 80 the text continues on the next row; nothing ever scrolls.
  void Print(std::string_view text, bool endLine);

  // Pixels outside the screen are ignored.
  void Plot(int x, int y, int color);
  // Both end points included.
  void Line(int x1, int y1, int x2, int y2, int color);
  void Box(int x1, int y1, int x2, int y2, int color);
  // Blanks the character cells the box covers wholly.
  void Fill(int x1, int y1, int x2, int y2, int color);

  std::uint8_t Pixel(int x, int y) const;
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

  // The last character printed in a cell (1-based), 32 where none or where erased.
  std::uint8_t Cell(int row, int column) const;
  // Code page 437 bytes of one row, 80 characters.
  std::string RowText(int row) const;
  // textRows lines of 80 characters in UTF-8, each ending in a line feed.
  std::string TextGridUtf8() const;

  // Points and line ends asked for outside the screen (and dropped there), counted so that
  // tests and fuzzers can tell a drawing that stays on the screen from one that does not.
  long long OffScreenAttempts() const { return offScreenAttempts_; }

  // True once after anything was drawn; backends use it to present only when needed.
  bool TakeChanged();
  bool Changed() const { return changed_; }

  static constexpr int kColumns = 80;

 private:
  int MapColor(int color) const {
    color &= 15;
    return geometry_.twoColor && color != 0 ? kCgaForeground : color;
  }
  bool OnScreen(int x, int y) const {
    return x >= 0 && y >= 0 && x < geometry_.width && y < geometry_.height;
  }
  // One character in a cell inside the grid (0-based), drawn whole.
  void DrawCell(int row, int column, std::uint8_t character);

  ScreenMode mode_;
  ModeGeometry geometry_;
  std::vector<std::uint8_t> pixels_;
  std::vector<std::uint8_t> cells_;
  int color_ = 7;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool changed_ = true;
  long long offScreenAttempts_ = 0;
};

}  // namespace ovcurve
