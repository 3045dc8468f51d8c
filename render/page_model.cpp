#include "render/page_model.h"

namespace ovcurve {

bool Page::Blank() const {
  if (!dots.empty()) return false;
  for (const auto& run : text)
    if (run.text.find_first_not_of(' ') != std::string::npos) return false;
  return true;
}

void ProblemList::Add(const std::string& what) {
  for (auto& p : problems_) {
    if (p.what == what) {
      ++p.count;
      return;
    }
  }
  problems_.push_back({what, 1});
}

}  // namespace ovcurve
