#include "study/text_cells.h"

#include <cmath>
#include <cstdlib>

namespace ovcurve {
namespace {

// No decimal a table holds is longer: 17 significant digits, a sign, a point and an exponent
// with room to spare.
constexpr std::size_t kLongestDecimal = 64;

}  // namespace

bool TextLines::Next(std::string_view& line) {
  if (at_ >= text_.size()) return false;
  std::size_t end = text_.find('\n', at_);
  if (end == std::string_view::npos) end = text_.size();
  line = text_.substr(at_, end - at_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  at_ = end + 1;
  ++number_;
  return true;
}

std::vector<TextCell> SplitCells(std::string_view line) {
  std::vector<TextCell> cells;
  for (std::size_t from = 0;;) {
    const std::size_t comma = line.find(',', from);
    std::string_view cell =
        line.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
    const std::size_t first = cell.find_first_not_of(" \t");
    const std::size_t last = cell.find_last_not_of(" \t");
    cell =
        first == std::string_view::npos ? std::string_view() : cell.substr(first, last - first + 1);
    cells.push_back({cell, static_cast<int>(from) + 1});
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  return cells;
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

std::optional<double> ReadDecimal(std::string_view text) {
  if (text.empty() || text.size() > kLongestDecimal) return std::nullopt;
  for (char c : text)
    if (std::string_view("0123456789+-.eE").find(c) == std::string_view::npos) return std::nullopt;
  const std::string copy(text);
  char* stop = nullptr;
  const double value = std::strtod(copy.c_str(), &stop);
  if (stop != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string PlaceText(const std::string& name, int line, int column) {
  return name + ":" + std::to_string(line) + ":" + std::to_string(column) + ": ";
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

}  // namespace ovcurve
