#include "render/page_builder.h"

#include <algorithm>
#include <cmath>

namespace ovcurve {
namespace {
constexpr long long kUnitLimit = 100'000'000;
}

std::int32_t PageBuilder::Clamp(long long units) {
  return static_cast<std::int32_t>(std::clamp(units, -kUnitLimit, kUnitLimit));
}

void PageBuilder::AddDots(long long x, long long y, long long width, long long height) {
  if (width <= 0 || height <= 0) return;
  dots_.push_back({Clamp(x), Clamp(y), Clamp(width), Clamp(height)});
}

void PageBuilder::AddChar(double x, double baseline, double pitch, double fontSize, char c) {
  if (!text_.empty()) {
    TextRun& last = text_.back();
    const double next = last.x + static_cast<double>(last.text.size()) * last.pitch;
    if (last.baseline == baseline && last.pitch == pitch && last.fontSize == fontSize &&
        std::fabs(next - x) < 1e-9) {
      last.text.push_back(c);
      return;
    }
  }
  text_.push_back({x, baseline, pitch, fontSize, std::string(1, c)});
}

bool PageBuilder::HasMarks() const {
  if (!dots_.empty()) return true;
  for (const auto& run : text_)
    if (run.text.find_first_not_of(' ') != std::string::npos) return true;
  return false;
}

double PageBuilder::RightmostInches() const {
  double right = 0;
  for (const auto& d : dots_)
    right = std::max(right, static_cast<double>(d.x) + d.width) ;
  right /= unitsX_;
  for (const auto& run : text_) {
    const auto last = run.text.find_last_not_of(' ');
    if (last != std::string::npos)
      right = std::max(right, run.x + static_cast<double>(last + 1) * run.pitch);
  }
  return right;
}

Page PageBuilder::Finish(double width, double height) {
  Page page;
  page.width = width;
  page.height = height;
  page.unitsX = unitsX_;
  page.unitsY = unitsY_;
  const long long right = std::llround(width * unitsX_);
  const long long bottom = std::llround(height * unitsY_);
  for (const auto& d : dots_) {
    const long long x0 = std::max<long long>(d.x, 0);
    const long long y0 = std::max<long long>(d.y, 0);
    const long long x1 = std::min<long long>(static_cast<long long>(d.x) + d.width, right);
    const long long y1 = std::min<long long>(static_cast<long long>(d.y) + d.height, bottom);
    if (x1 > x0 && y1 > y0)
      page.dots.push_back({static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0),
                           static_cast<std::int32_t>(x1 - x0), static_cast<std::int32_t>(y1 - y0)});
  }
  for (auto& run : text_) {
    if (run.baseline < 0 || run.baseline > height + 0.5) continue;
    // Characters beyond the sheet's edges are not printed.
    TextRun kept = run;
    kept.text.clear();
    bool started = false;
    for (std::size_t i = 0; i < run.text.size(); ++i) {
      const double left = run.x + static_cast<double>(i) * run.pitch;
      if (left < -1e-9 || left + run.pitch > width + 1e-9) {
        if (started) break;
        continue;
      }
      if (!started) kept.x = left;
      started = true;
      kept.text.push_back(run.text[i]);
    }
    if (!kept.text.empty()) page.text.push_back(std::move(kept));
  }
  dots_.clear();
  text_.clear();
  return page;
}

}  // namespace ovcurve
