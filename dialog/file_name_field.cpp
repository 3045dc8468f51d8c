#include <string>

#include "dialog/dialogs.h"
#include "dialog/entry_fields.h"
#include "session/color_scheme.h"

namespace ovcurve {

namespace {

constexpr int kRow = 5;
constexpr int kColumn = 19;
constexpr std::size_t kFieldWidth = 9;
constexpr std::size_t kLongestName = 8;

void ShowName(Program& p, const std::string& name) {
  std::string shown = name.substr(0, kFieldWidth);
  shown.append(kFieldWidth - shown.size(), ' ');
  PrintAt(p, kRow, kColumn, shown);
}

bool IsNameCharacter(const std::string& k) {
  return k.size() == 1 && ((k[0] >= '0' && k[0] <= '9') || (k[0] >= 'A' && k[0] <= 'Z'));
}

}  // namespace

void EditFileName(Program& p, std::string& name) {
  UseColor(p, kEntryColor);
  ShowName(p, name);
  for (;;) {
    const std::string k = UpperCaseKey(WaitForKey(p));
    if (IsNameCharacter(k)) {
      if (name.size() < kLongestName)
        name += k;
      else
        RefusalBeep(p);
    } else if (k.size() == 1 && k[0] == key::kBackspace) {
      if (!name.empty())
        name.pop_back();
      else
        RefusalBeep(p);
    } else if (k.size() == 1 && k[0] == key::kEnter) {
      if (name.empty()) RefusalBeep(p);
      break;
    } else if (k.size() == 1 && k[0] == key::kEsc) {
      name.clear();
      break;
    } else {
      RefusalBeep(p);
      continue;  // nothing changed: no need to show the name again
    }
    ShowName(p, name);
  }
  ShowFileName(p, name);
}

void ShowFileName(Program& p, const std::string& name) {
  UseColor(p, kValueColor);
  ShowName(p, name);
}

}  // namespace ovcurve
