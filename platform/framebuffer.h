#pragma once
// One indexed-colour screen with its character grid, shared by every backend. It knows
// nothing of windows or files: backends present it, screenshots copy it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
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

  void SetColour(int colour);
  int Colour() const { return colour_; }

  // 1-based cell; positions outside the grid are clamped onto it.
  void Locate(int row, int column);
  int CursorRow() const { return cursorRow_; }
  int CursorColumn() const { return cursorColumn_; }

  // Code page 437 text at the cursor, each cell drawn whole (glyph in the current colour on
  // colour 0). Past column 80 the text continues on the next row; nothing ever scrolls.
  void Print(std::string_view text, bool endLine);

  // Pixels outside the screen are ignored.
  void Plot(int x, int y, int colour);
  struct Point {
    int x, y;
  };
  // Plot() at each point in turn; a cell is made ready once for a run of points in it.
  void Plot(std::span<const Point> points, int colour);
  // Both end points included.
  void Line(int x1, int y1, int x2, int y2, int colour);
  void Box(int x1, int y1, int x2, int y2, int colour);
  // Blanks the character cells the box covers wholly.
  void Fill(int x1, int y1, int x2, int y2, int colour);

  // A line from (x1, y1) to (x2, y2), both ends included; level or upright ones are the
  // cheap ones below.
  struct Rule {
    int x1, y1, x2, y2;
    bool operator==(const Rule&) const = default;
  };
  // Line() along each rule in `colour`. The lines have one colour, so the order they are drawn
  // in cannot show: upright ones are drawn together a band of character cells at a time, each
  // cell made ready once and its pixel rows written while they are still in the cache.
  void Rules(std::span<const Rule> rules, int colour);
  // The four sides Box() draws: top, right, bottom, left.
  static std::array<Rule, 4> BoxSides(int x1, int y1, int x2, int y2) {
    return {{{x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}}};
  }
  // The pixels and cells of Fill(x1, y1, x2, y2, 0) followed by Rules(rules, colour), written
  // row by row instead: the box's rows once each, with the lines inside it already in them.
  void FillRuled(int x1, int y1, int x2, int y2, std::span<const Rule> rules, int colour);

  std::uint8_t Pixel(int x, int y) const;
  const std::vector<std::uint8_t>& Pixels() const {
    SettleClearedCells();
    return pixels_;
  }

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
  int MapColour(int colour) const {
    colour &= 15;
    return geometry_.twoColour && colour != 0 ? kCgaForeground : colour;
  }
  // Characters in consecutive cells of one row, all inside the grid.
  void DrawCells(int row, int column, std::string_view characters);

  // The pixels are kept per character cell (8 by cellHeight pixels; the cells tile every
  // screen exactly). A clear only marks the cells cleared that show anything; a cell's pixels
  // are written when something draws in it, or when the pixels are read. A cell drawn whole
  // by text after a clear is written once, and not at all when it already shows that glyph in
  // that ink.
  static constexpr std::uint16_t kShowsBlank = 0xFFFF;  // all pixels 0
  // Anything else drawn there; both bytes alike, so that a run of cells is marked by memset.
  static constexpr std::uint16_t kShowsUnknown = 0xFEFE;
  // Per row of cells, two words of bits, one bit per cell: column c is bit c % 64 of word
  // c / 64.
  static constexpr int kWordsPerRow = 2;
  // The bits of the columns [c0, c1) that lie in word w of a row.
  static std::uint64_t ColumnBits(int c0, int c1, int w) {
    const int from = std::clamp(c0 - 64 * w, 0, 64), to = std::clamp(c1 - 64 * w, 0, 64);
    if (from >= to) return 0;
    const std::uint64_t below = to == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << to) - 1;
    return below & ~((std::uint64_t{1} << from) - 1);
  }
  // What cell text shows: the character and ink, or blank when either draws nothing (all
  // ones, so that or-ing them in makes blank, without a branch on the text).
  std::uint16_t ShownAs(std::uint8_t character, std::uint8_t ink) const {
    const std::uint16_t noInk = ink == 0 ? kShowsBlank : 0;
    return static_cast<std::uint16_t>(character | ink << 8 | blankGlyph_[character] | noInk);
  }
  // The cells of `bits` in a word of owed_ are about to be written: what an earlier box or
  // rules left there is gone.
  void Forget(std::size_t word, std::uint64_t bits) const {
    ruled_[word] &= ~bits;
    lined_[word] &= ~bits;
  }
  // Writes the zeros the cleared cell owes; then it shows blank.
  void PayClear(int row, int column) const;
  // The same for the cells of `bits` in word w of the row, all of them owing.
  void PayClears(int row, int w, std::uint64_t bits) const;
  void SettleClearedCells() const;
  // Before drawing anything but whole text cells into the box of pixels (inclusive, on the
  // screen): cells cleared get their zeros, and what they show is no longer known. Cells
  // the caller rewrites whole (`wholly` true) need no zeros first.
  void TouchCells(int left, int top, int right, int bottom, bool wholly = false);
  // The same for one cell, for a drawing that leaves part of it as it was.
  void TouchCell(int row, int column) {
    const std::size_t word = static_cast<std::size_t>(row) * kWordsPerRow + (column >> 6);
    const std::uint64_t bit = std::uint64_t{1} << (column & 63);
    if (owed_[word] & bit) PayClear(row, column);
    inked_[word] |= bit;
    Forget(word, bit);
    shows_[static_cast<std::size_t>(row) * kColumns + column] = kShowsUnknown;
  }
  bool OnScreen(int x, int y) const {
    return x >= 0 && y >= 0 && x < geometry_.width && y < geometry_.height;
  }
  void BlankCoveredCells(int left, int top, int right, int bottom);

  // The part of an upright line on the screen: column x, rows from..to.
  struct Stretch {
    int x, from, to;
    bool operator==(const Stretch&) const = default;
  };
  // The stretches in one colour, a band of cell rows at a time.
  void DrawStretches(std::span<const Stretch> stretches, std::uint8_t colour);
  // The box (on the screen) cleared with the stretches inside it and level spans on its rows
  // drawn in, row by row.
  void DrawRuledBox(int left, int top, int right, int bottom, std::uint8_t colour);

  ScreenMode mode_;
  ModeGeometry geometry_;
  mutable std::vector<std::uint8_t> pixels_;
  // Bits per cell (kWordsPerRow words a row): cleared but its pixels not yet zero, and its
  // pixels not all zero. A cell owes zeros only while it is inked.
  mutable std::vector<std::uint64_t> owed_;
  mutable std::vector<std::uint64_t> inked_;
  // Per cell: what its pixels show; inked exactly where this is not kShowsBlank.
  mutable std::vector<std::uint16_t> shows_;
  // Bits per cell like owed_: the ruled box last drawn wrote the whole cell (one it covers in
  // part with zeros beside it) and its pixels are still the ones that box gave it (owed zeros
  // not yet written do not count as a change). Drawing the same box again leaves such a cell alone:
  // the graph's box is drawn on every redraw, and only its cells that something else drew in need
  // writing again. Whatever writes a cell's pixels clears its bit.
  mutable std::vector<std::uint64_t> ruled_;
  // The same for the lines of the last Rules() call, in the cells that showed nothing before
  // it: the main screen's frame is ruled on every redraw.
  mutable std::vector<std::uint64_t> lined_;
  std::vector<std::uint16_t> cellRowOf_;  // pixel row to cell row, without a division
  std::uint16_t blankGlyph_[256] = {};    // kShowsBlank for a glyph without pixels, else 0
  std::vector<std::uint8_t> cells_;
  // Each glyph row of the mode's font widened to eight pixel bytes of 0xFF or 0, for
  // character c at [c * cellHeight + row]: one load per eight pixels of text.
  std::vector<std::uint64_t> glyphMasks_;
  // Working space, kept for its capacity only. Of Rules: the upright lines. Of FillRuled: the
  // stretches inside the box, the rows where the set crossing a row changes, the level spans
  // on the box's rows, the lines left to draw outside it, and one row's pattern. Rows are
  // marked in tables by row rather than sorted: the box has a few hundred, the rules fewer.
  struct Span {
    int y, from, to;
    bool operator==(const Span&) const = default;
  };
  std::vector<Stretch> uprights_;
  std::vector<Stretch> stretches_;
  std::vector<std::uint8_t> breaks_;  // per row of the box: a stretch starts or ends there
  std::vector<Span> spans_;
  std::vector<int> firstSpan_, nextSpan_;  // per row of the box, the spans on it as a chain
  std::vector<Rule> outside_;
  std::vector<std::uint8_t> pattern_;
  // What the cells marked in ruled_ show: the box, its colour and what it had inside.
  struct RuledBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    std::uint8_t colour = 0;
    std::vector<Stretch> stretches;
    std::vector<Span> spans;
  };
  RuledBox ruledBox_;
  // What the cells marked in lined_ show: the lines, their colour, every cell they cross (bits
  // like owed_) and the points off the screen they counted. While they are drawn, the cells
  // that were blank before them: those are the ones marked afterwards.
  struct LinedRules {
    std::uint8_t colour = 0;
    std::vector<Rule> rules;
    std::vector<std::uint64_t> cells;
    long long offScreen = 0;
    std::vector<std::uint64_t> blankBefore;
  };
  LinedRules linedRules_;
  // True when the rules are those of linedRules_ and every cell they cross still shows them
  // alone; the cells then keep their pixels, owe nothing, and the count goes on as drawn.
  bool KeepLinedCells(std::span<const Rule> rules, std::uint8_t colour);
  // Before the rules are drawn: they become linedRules_, and no cell shows them yet. False
  // when they are not worth keeping.
  bool NoteLinedCells(std::span<const Rule> rules, std::uint8_t colour);
  int colour_ = 7;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool changed_ = true;
  long long offScreenAttempts_ = 0;
};

}  // namespace ovcurve
