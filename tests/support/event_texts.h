#pragma once
// Reading the texts a run printed back from its event record.
#include <istream>
#include <sstream>
#include <string>
#include <vector>

namespace ovcurve::testing {

// Every text printed with its first character at (row, column), in order (UTF-8), in the
// lines of an event record.
inline std::vector<std::string> TextsPrintedAt(std::istream& in, int row, int column) {
  std::vector<std::string> out;
  const std::string where =
      "\"row\":" + std::to_string(row) + ",\"col\":" + std::to_string(column) + ",\"text\":\"";
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find(where);
    if (line.find("\"event\":\"text\"") == std::string::npos || at == std::string::npos)
      continue;
    const auto start = at + where.size();
    out.push_back(line.substr(start, line.rfind("\"}") - start));
  }
  return out;
}

inline std::vector<std::string> TextsInRecord(const std::string& record, int row, int column) {
  std::istringstream in(record);
  return TextsPrintedAt(in, row, column);
}

}  // namespace ovcurve::testing
