#include "dialog/dialogs.h"

#include <string>

#include "session/color_scheme.h"

namespace ovcurve {

void DrawDoubleBox(Program& p, const DialogBox& box) {
  const auto [row, column, height, width] = box;
  const int inner = width > 2 ? width - 2 : 0;
  PrintAt(p, row, column,
          std::string(1, static_cast<char>(201)) + std::string(inner, static_cast<char>(205)) +
              static_cast<char>(187));
  const std::string middle =
      std::string(1, static_cast<char>(186)) + std::string(inner, ' ') + static_cast<char>(186);
  for (int r = row + 1; r <= row + height - 2; ++r) PrintAt(p, r, column, middle);
  PrintAt(p, row + height - 1, column,
          std::string(1, static_cast<char>(200)) + std::string(inner, static_cast<char>(205)) +
              static_cast<char>(188));
}

void ShowDialogBox(Program& p, const DialogBox& box, int column,
                   std::initializer_list<std::string_view> lines) {
  UseColor(p, kBoxColor);
  DrawDoubleBox(p, box);
  UseColor(p, kPromptColor);
  int row = box.FirstRow();
  for (std::string_view line : lines) PrintAt(p, row++, column, line);
}

void Pause(Program& p, int seconds) {
  p.io.NotePause(seconds);
  const double start = p.io.ReadTimer();
  for (;;) {
    double passed = p.io.ReadTimer() - start;
    if (passed < 0) passed += 86400.0;  // the clock started again at midnight
    if (passed >= seconds) return;
  }
}

void RefusalBeep(Program& p) { p.io.Beep(600, 1); }

std::string WaitForKey(Program& p) {
  for (;;) {
    std::string k = p.io.ReadKey();
    if (!k.empty()) return k;
  }
}

std::string UpperCaseKey(std::string key) {
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 32);
  return key;
}

}  // namespace ovcurve
