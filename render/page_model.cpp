#include "render/page_model.h"

namespace ovcurve {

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
