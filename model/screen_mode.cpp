#include "model/screen_mode.h"

namespace ovcurve {

const char* ModeName(ScreenMode mode) {
  switch (mode) {
    case ScreenMode::Vga: return "VGA";
    case ScreenMode::Ega: return "EGA";
    case ScreenMode::Cga: return "CGA";
    case ScreenMode::Text: break;
  }
  return "TEXT";
}

}  // namespace ovcurve
