#include "study/record_csv.h"

#include <algorithm>
#include <array>
#include <vector>

#include "study/text_cells.h"

namespace ovcurve {
namespace {

// The names a time or a current column goes by, compared without regard to case and to a
// unit in brackets after the name ("Time (s)", "I [A]").
constexpr std::array<std::string_view, 6> kTimeNames = {"time", "t",   "seconds",
                                                        "s",    "sec", "time_s"};
constexpr std::array<std::string_view, 7> kCurrentNames = {"current", "amps",      "amperes", "i",
                                                           "a",       "current_a", "irms"};
// Currents and times a record may hold: a start is seconds to minutes long, and no motor's
// current reaches the fault currents a study runs to.
constexpr double kMostSeconds = 1e6;
constexpr double kMostAmps = 1e7;

std::string ColumnName(std::string_view cell) {
  std::string name = LowerAscii(cell);
  const std::size_t unit = name.find_first_of("([");
  if (unit != std::string::npos) name = name.substr(0, unit);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
  return name;
}

// A phase's current: "Ia", "IB", "i1".
bool IsPhaseCurrent(const std::string& name) {
  return name.size() == 2 && name[0] == 'i' &&
         std::string_view("abcrst123").find(name[1]) != std::string_view::npos;
}

template <std::size_t N>
int FindColumn(const std::vector<TextCell>& names, const std::array<std::string_view, N>& known,
               int except, bool phases) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (static_cast<int>(i) == except) continue;
    const std::string name = ColumnName(names[i].text);
    if (phases && IsPhaseCurrent(name)) return static_cast<int>(i);
    for (std::string_view k : known)
      if (name == k) return static_cast<int>(i);
  }
  return -1;
}

// A line of names: no cell of it starts as a number does.
bool IsNameLine(const std::vector<TextCell>& cells) {
  for (const TextCell& cell : cells)
    if (!cell.text.empty() &&
        std::string_view("0123456789+-.").find(cell.text.front()) != std::string_view::npos)
      return false;
  return true;
}

}  // namespace

ErrorOr<MeasuredStart> ParseCsvRecord(std::string_view text, const std::string& name,
                                      const std::optional<std::string>& channel) {
  TextLines lines(text);
  std::string_view line;
  int timeColumn = 0, currentColumn = 1;
  bool first = true;
  MeasuredStart start;
  std::size_t rows = 0;
  double firstTime = 0, time = 0, current = 0;  // the first row's time, the last row's
  int lastLine = 1;
  while (lines.Next(line)) {
    lastLine = lines.Number();
    if (IsBlank(line)) continue;
    const std::vector<TextCell> cells = SplitCells(line);
    const auto at = [&](int column, const std::string& what) {
      return Failure(PlaceText(name, lines.Number(), column) + what);
    };
    if (first) {
      first = false;
      if (IsNameLine(cells)) {
        const int time = FindColumn(cells, kTimeNames, -1, false);
        timeColumn = time < 0 ? 0 : time;
        if (channel) {
          currentColumn = -1;
          for (std::size_t i = 0; i < cells.size(); ++i)
            if (LowerAscii(cells[i].text) == LowerAscii(*channel))
              currentColumn = static_cast<int>(i);
          if (currentColumn < 0)
            return at(1, "no column named '" + *channel + "' (the record's channel) in this line");
        } else {
          // Else the column after the time's (the first when the time is the last).
          const int current = FindColumn(cells, kCurrentNames, timeColumn, true);
          currentColumn = current >= 0                                      ? current
                          : timeColumn + 1 < static_cast<int>(cells.size()) ? timeColumn + 1
                                                                            : 0;
        }
        if (currentColumn == timeColumn)
          return at(cells[timeColumn].column, "the time and the current are one column");
        continue;
      }
      if (channel)
        return at(1, "expected a first line of column names, one of them '" + *channel +
                         "' (the record's channel)");
    }
    const int needed = std::max(timeColumn, currentColumn) + 1;
    if (static_cast<int>(cells.size()) < needed)
      return at(1, "expected " + std::to_string(needed) +
                       " columns (a time in seconds and a "
                       "current in amperes), not " +
                       std::to_string(cells.size()));
    const auto seconds = ReadDecimal(cells[timeColumn].text);
    if (!seconds || *seconds < -kMostSeconds || *seconds > kMostSeconds)
      return at(cells[timeColumn].column,
                "expected a time in seconds (a number from -1000000 to 1000000)");
    if (rows > 0 && !(*seconds > time))
      return at(cells[timeColumn].column, "expected a time after the row before's");
    const auto amps = ReadDecimal(cells[currentColumn].text);
    if (!amps || *amps < 0 || *amps > kMostAmps)
      return at(cells[currentColumn].column,
                "expected an RMS current in amperes (a number from 0 to 10000000)");
    if (rows == kMostRecordSamples)
      return at(1, "a record holds at most " + std::to_string(kMostRecordSamples) + " samples");
    if (rows == 0) firstTime = *seconds;
    if (rows > 0) start.push_back({time - firstTime, *seconds - time, current});
    ++rows;
    time = *seconds;
    current = *amps;
  }
  if (rows < 2)
    return Failure(PlaceText(name, lastLine, 1) +
                   "expected at least two rows of a time in seconds and a current in amperes");
  return start;
}

}  // namespace ovcurve
