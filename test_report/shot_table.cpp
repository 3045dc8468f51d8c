#include "test_report/shot_table.h"

#include <algorithm>
#include <cstdio>

#include "analysis/number_output.h"

namespace ovcurve {

namespace {

// Where the tester writes on a form.
constexpr const char* kWriteHere = "________";
// The fewest characters of the purpose a line keeps room for.
constexpr std::size_t kLeastPurpose = 12;

struct Column {
  const char* title;
  std::size_t width;
  bool right;  // numbers line up on the right
};

// Four figures and a point fit the number columns as the shots of a plan have them ("0.1234",
// "12.56", "100000"); a wider number pushes its line's later columns right, never into one
// another.
constexpr Column kLine{"line", 4, true}, kMultiple{"x FLA", 6, true}, kAmps{"amps", 7, true},
    kSecondary{"sec. A", 7, true}, kElement{"element", 9, false}, kExpected{"expected", 8, true},
    kEarliest{"earliest", 8, true}, kLatest{"latest", 8, true}, kMeasured{"measured", 8, true},
    kError{"error %", 7, true}, kVerdict{"verdict", 10, false};

// A UTF-8 text's characters, as a fixed-width face sets them.
std::size_t CharactersOf(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The first `count` characters of a UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t seen = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == count) break;
  }
  return text.substr(0, at);
}

std::string Cell(const Column& column, const std::string& text) {
  const std::size_t n = CharactersOf(text);
  if (n >= column.width) return text;
  const std::string pad(column.width - n, ' ');
  return column.right ? pad + text : text + pad;
}

std::vector<Column> ColumnsOf(const RelayTestReport& r) {
  std::vector<Column> columns = {kLine, kMultiple, kAmps};
  if (r.transformer) columns.push_back(kSecondary);
  for (const Column& c : {kElement, kExpected, kEarliest, kLatest, kMeasured, kError, kVerdict})
    columns.push_back(c);
  return columns;
}

std::size_t FixedWidth(const std::vector<Column>& columns) {
  std::size_t width = 0;
  for (const Column& c : columns) width += c.width + 1;  // and the blank after it
  return width;
}

std::string Seconds(const std::optional<double>& value) { return ReadingTextOr(value, "-"); }

std::string MeasuredText(const CheckedShot& c) {
  switch (c.shot.measured) {
    case Measured::Trip: return ReadingText(c.shot.seconds);
    case Measured::NoTrip: return "none";
    case Measured::NotTested: break;
  }
  return "-";
}

// The cells of a shot, in the columns' order.
std::vector<std::string> Cells(const RelayTestReport& r, const ReportShot& s) {
  const CheckedShot& c = s.checked;
  std::vector<std::string> cells = {
      std::to_string(r.form ? s.number : c.shot.line), ReadingText(c.trip.current),
      ReadingTextOr(s.amps ? std::optional<double>(*s.amps) : std::nullopt, "-")};
  if (r.transformer)
    cells.push_back(
        ReadingTextOr(s.secondary ? std::optional<double>(*s.secondary) : std::nullopt, "-"));
  cells.push_back(c.band.element ? std::string(ElementName(*c.band.element)) : "none");
  cells.push_back(c.band.expected ? Seconds(c.band.expected) : "none");
  cells.push_back(Seconds(c.band.earliest));
  cells.push_back(Seconds(c.band.latest));
  if (r.form) {
    for (int i = 0; i < 3; ++i) cells.push_back(kWriteHere);
  } else {
    cells.push_back(MeasuredText(c));
    cells.push_back(ReadingTextOr(c.errorPercent, "-"));
    cells.push_back(std::string(VerdictName(c.verdict)));
  }
  return cells;
}

std::string Joined(const std::vector<Column>& columns, const std::vector<std::string>& cells,
                   const std::string& last) {
  std::string line;
  for (std::size_t i = 0; i < columns.size(); ++i) line += Cell(columns[i], cells[i]) + " ";
  line += last;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace

std::vector<std::string> WrapWords(const std::string& text, std::size_t width) {
  width = std::max<std::size_t>(width, 1);
  std::vector<std::string> lines(1);
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t blank = text.find(' ', at);
    std::string word = text.substr(at, blank == std::string::npos ? blank : blank - at);
    at = blank == std::string::npos ? text.size() : blank + 1;
    if (word.empty()) continue;
    std::string& line = lines.back();
    const std::size_t used = CharactersOf(line);
    if (used > 0 && used + 1 + CharactersOf(word) <= width) {
      line += " " + word;
      continue;
    }
    if (used > 0) lines.emplace_back();
    while (CharactersOf(word) > width) {
      const std::string head = FirstCharacters(word, width);
      lines.back() = head;
      lines.emplace_back();
      word = word.substr(head.size());
    }
    lines.back() = word;
  }
  return lines;
}

std::size_t LeastShotTableWidth(const RelayTestReport& report) {
  return FixedWidth(ColumnsOf(report)) + kLeastPurpose;
}

ShotTable MakeShotTable(const RelayTestReport& r, std::size_t width) {
  const auto columns = ColumnsOf(r);
  const std::size_t fixed = FixedWidth(columns);
  const std::size_t purposeWidth = std::max(width, fixed + kLeastPurpose) - fixed;
  ShotTable table;
  std::vector<std::string> titles;
  for (const Column& c : columns) titles.push_back(c.title);
  if (r.form) titles[0] = "shot";
  table.header = Joined(columns, titles, "purpose");
  const std::vector<std::string> blanks(columns.size(), "");
  for (const ReportShot& s : r.shots) {
    std::vector<std::string> lines;
    const auto purpose = WrapWords(s.purpose, purposeWidth);
    lines.push_back(Joined(columns, Cells(r, s), purpose[0]));
    for (std::size_t i = 1; i < purpose.size(); ++i)
      lines.push_back(Joined(columns, blanks, purpose[i]));
    table.shots.push_back(std::move(lines));
  }
  for (const ReportShot& s : r.shots) {
    if (s.checked.band.element || !s.checked.band.window) continue;
    table.note = "none: no element trips; the shot passes when nothing trips within " +
                 ReadingText(*s.checked.band.window) + " s.";
    break;
  }
  return table;
}

std::vector<std::vector<std::size_t>> ShotPages(const ShotTable& table, std::size_t linesPerPage,
                                                std::size_t closingLines) {
  std::vector<std::vector<std::size_t>> pages(1);
  std::size_t used = 0;
  for (std::size_t i = 0; i < table.shots.size(); ++i) {
    const std::size_t lines = table.shots[i].size();
    if (used > 0 && used + lines > linesPerPage) {
      pages.emplace_back();
      used = 0;
    }
    pages.back().push_back(i);
    used += lines;
  }
  if (used > 0 && used + closingLines > linesPerPage) pages.emplace_back();
  return pages;
}

}  // namespace ovcurve
