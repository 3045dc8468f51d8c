#include "analysis/test_results.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "analysis/json_text.h"
#include "analysis/number_output.h"
#include "analysis/trip_report.h"

namespace ovcurve {

namespace {

// A measured time beyond this is no time a test set gives.
constexpr double kMostSeconds = 1e6;
// A field's text in a reason is cut to this.
constexpr std::size_t kShownChars = 40;

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Whether the bytes are UTF-8 text without control characters (a tab aside), so that every
// field can be shown and written into JSON as it is.
bool IsPlainText(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if ((c < 0x20 && c != '\t') || c == 0x7f) return false;
      ++i;
      continue;
    }
    std::size_t more = 0;
    if (c >= 0xc2 && c <= 0xdf)
      more = 1;
    else if (c >= 0xe0 && c <= 0xef)
      more = 2;
    else if (c >= 0xf0 && c <= 0xf4)
      more = 3;
    else
      return false;
    if (more >= text.size() - i) return false;
    for (std::size_t k = 1; k <= more; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return false;
    i += more + 1;
  }
  return true;
}

// The fields of one line; the reason when a quote is left open or stray.
ErrorOr<std::vector<std::string>> Fields(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false, wasQuoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"') {
        fields.back() += c;
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == ',') {
      fields.emplace_back();
      wasQuoted = false;
    } else if (c == '"' && Trimmed(fields.back()).empty() && !wasQuoted) {
      fields.back().clear();
      quoted = wasQuoted = true;
    } else if (c == '"' || (wasQuoted && c != ' ' && c != '\t')) {
      return Failure("a quote inside a field that is not quoted whole");
    } else {
      fields.back() += c;
    }
  }
  if (quoted) return Failure("a quote is not closed");
  return fields;
}

std::string Shown(std::string_view text) {
  return "'" + std::string(text.substr(0, kShownChars)) +
         (text.size() > kShownChars ? "...'" : "'");
}

struct Columns {
  std::size_t current = 0, measured = 1;
  std::optional<std::size_t> name = 2, note = 3;
};

ErrorOr<Columns> HeaderColumns(const std::vector<std::string>& fields) {
  Columns c{};
  std::optional<std::size_t> current, measured, name, note;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string title = Lower(Trimmed(fields[i]));
    if (title == "current" && !current) current = i;
    if (title == "measured" && !measured) measured = i;
    if ((title == "name" || title == "purpose") && !name) name = i;
    if (title == "note" && !note) note = i;
  }
  if (!current || !measured)
    return Failure(
        "the header names no current and measured columns, and its first field is "
        "no current");
  c.current = *current;
  c.measured = *measured;
  c.name = name;
  c.note = note;
  return c;
}

}  // namespace

ErrorOr<std::vector<ResultShot>> ReadResults(std::string_view text, const std::string& file) {
  if (text.size() > kMostResultBytes)
    return Failure(file + ": more than " + std::to_string(kMostResultBytes) +
                   " bytes; a results file holds one line a shot");
  std::vector<ResultShot> shots;
  std::optional<Columns> columns;
  std::size_t lineNumber = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    const auto refused = [&](const std::string& why) {
      return Failure(file + ":" + std::to_string(lineNumber) + ": " + why);
    };
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (Trimmed(line).empty()) continue;
    if (!IsPlainText(line)) return refused("not UTF-8 text (a control character or a stray byte)");
    auto fields = Fields(line);
    if (!fields) return refused(fields.Reason());
    // Only the first line may be a header; a line has at least one field.
    if (!columns && shots.empty() && !ParseGivenCurrent(Trimmed(fields->front()))) {
      auto header = HeaderColumns(*fields);
      if (!header) return refused(header.Reason());
      columns = *header;
      continue;
    }
    const Columns c = columns.value_or(Columns{});
    if (shots.size() == kMostResultShots)
      return refused("more than " + std::to_string(kMostResultShots) + " shots");
    ResultShot shot;
    shot.line = lineNumber;
    const auto field = [&](std::optional<std::size_t> i) -> std::optional<std::string_view> {
      if (!i || *i >= fields->size()) return std::nullopt;
      return Trimmed((*fields)[*i]);
    };
    const auto currentText = field(c.current);
    if (!currentText) return refused("no current");
    const auto given = ParseGivenCurrent(*currentText);
    if (!given) return refused("the current: " + given.Reason());
    shot.current = *given;
    if (const auto measured = field(c.measured); !measured || *measured == "-") {
      shot.measured = Measured::NotTested;
    } else if (measured->empty() || Lower(*measured) == "none") {
      shot.measured = Measured::NoTrip;
    } else if (const auto seconds = ParsePlainNumber(*measured, 0, kMostSeconds)) {
      shot.measured = Measured::Trip;
      shot.seconds = *seconds;
    } else {
      return refused(
          "the measured time is seconds from 0 to 1000000, empty or none for no "
          "trip, - for not tested; not " +
          Shown(*measured));
    }
    shot.name = std::string(field(c.name).value_or(""));
    shot.note = std::string(field(c.note).value_or(""));
    shots.push_back(std::move(shot));
  }
  if (shots.empty()) return Failure(file + ": no shots");
  return shots;
}

std::string_view VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::Pass: return "pass";
    case Verdict::Fail: return "fail";
    case Verdict::NotTested: return "not tested";
  }
  return "";
}

CheckedShot CheckShot(const ResultShot& shot, const TripResult& trip, const TripBand& band) {
  CheckedShot c{shot, trip, band, std::nullopt, Verdict::NotTested};
  if (shot.measured == Measured::NotTested) return c;
  const bool tripped = shot.measured == Measured::Trip;
  if (band.expected) {
    c.verdict = tripped && shot.seconds >= *band.earliest && shot.seconds <= *band.latest
                    ? Verdict::Pass
                    : Verdict::Fail;
    if (tripped && *band.expected > 0)
      c.errorPercent = (shot.seconds - *band.expected) / *band.expected * 100;
  } else {
    c.verdict = !tripped || shot.seconds >= band.window.value_or(0) ? Verdict::Pass : Verdict::Fail;
  }
  return c;
}

namespace {

std::optional<double> MeasuredOf(const ResultShot& s) {
  return s.measured == Measured::Trip ? std::optional<double>(s.seconds) : std::nullopt;
}

std::string MeasuredText(const ResultShot& s, const char* none, const char* untested) {
  if (s.measured == Measured::NoTrip) return none;
  if (s.measured == Measured::NotTested) return untested;
  return ReadingText(s.seconds);
}

std::string ElementOf(const CheckedShot& c, const std::string& none) {
  return c.band.element ? std::string(ElementName(*c.band.element)) : none;
}

std::string Full(const std::optional<double>& v) { return v ? ShortestText(*v) : "null"; }

}  // namespace

std::string CheckTable(const std::vector<CheckedShot>& shots) {
  std::string out;
  char line[512];
  std::snprintf(line, sizeof line, "%5s %10s %10s %14s %10s %10s %10s %9s  %-10s  %s\n", "line",
                "x FLA", "element", "expected", "earliest", "latest", "measured", "error %",
                "verdict", "name");
  out += line;
  for (const CheckedShot& c : shots) {
    const std::string expected = c.band.expected
                                     ? ReadingText(*c.band.expected)
                                     : "none in " + ReadingText(c.band.window.value_or(0));
    std::snprintf(
        line, sizeof line, "%5zu %10s %10s %14s %10s %10s %10s %9s  %-10s  %s\n", c.shot.line,
        ReadingText(c.trip.current).c_str(), ElementOf(c, "none").c_str(), expected.c_str(),
        ReadingTextOr(c.band.earliest, "-").c_str(), ReadingTextOr(c.band.latest, "-").c_str(),
        MeasuredText(c.shot, "none", "-").c_str(), ReadingTextOr(c.errorPercent, "-").c_str(),
        std::string(VerdictName(c.verdict)).c_str(), c.shot.name.substr(0, 60).c_str());
    out += line;
  }
  const auto count = [&](Verdict v) {
    return std::to_string(std::count_if(shots.begin(), shots.end(),
                                        [v](const CheckedShot& c) { return c.verdict == v; }));
  };
  out += count(Verdict::Pass) + " pass, " + count(Verdict::Fail) + " fail, " +
         count(Verdict::NotTested) + " not tested\n";
  return out;
}

std::string CheckCsv(const std::vector<CheckedShot>& shots) {
  std::string out =
      "line,name,current,element,expected,earliest,latest,measured,error_percent,verdict,note\n";
  for (const CheckedShot& c : shots) {
    out += std::to_string(c.shot.line);
    for (const std::string& cell :
         {CsvField(c.shot.name), ReadingText(c.trip.current), ElementOf(c, ""),
          ReadingTextOr(c.band.expected, ""), ReadingTextOr(c.band.earliest, ""),
          ReadingTextOr(c.band.latest, ""), MeasuredText(c.shot, "none", ""),
          ReadingTextOr(c.errorPercent, ""), std::string(VerdictName(c.verdict)),
          CsvField(c.shot.note)}) {
      out += ',';
      out += cell;
    }
    out += '\n';
  }
  return out;
}

std::string CheckJson(const std::vector<CheckedShot>& shots) {
  std::string out = "[";
  for (std::size_t i = 0; i < shots.size(); ++i) {
    const CheckedShot& c = shots[i];
    out += i == 0 ? "\n  " : ",\n  ";
    out += "{\"line\": " + std::to_string(c.shot.line) + ", \"name\": " + JsonText(c.shot.name) +
           ", \"current\": " + ShortestText(c.trip.current) +
           ", \"element\": " + (c.band.element ? JsonText(ElementOf(c, "")) : "null") +
           ", \"expected\": " + Full(c.band.expected) + ", \"earliest\": " + Full(c.band.earliest) +
           ", \"latest\": " + Full(c.band.latest) + ", \"measured\": " + Full(MeasuredOf(c.shot)) +
           ", \"error_percent\": " + Full(c.errorPercent) +
           ", \"verdict\": " + JsonText(std::string(VerdictName(c.verdict))) +
           ", \"note\": " + JsonText(c.shot.note) + "}";
  }
  out += shots.empty() ? "]\n" : "\n]\n";
  return out;
}

ErrorOr<std::vector<CheckedShot>> CheckResults(const ProtectionSettings& settings, MotorPhase phase,
                                               const MotorScale& scale,
                                               const Tolerances& tolerances,
                                               const std::vector<ResultShot>& shots,
                                               const std::string& file) {
  std::vector<PlannedShot> currents;
  for (const ResultShot& shot : shots) {
    const auto multiple = MultipleOf(shot.current, scale);
    if (!multiple)
      return Failure(file + ":" + std::to_string(shot.line) + ": " + multiple.Reason());
    currents.push_back({*multiple, ""});
  }
  const auto rows = TripRows(settings, phase, scale, tolerances, currents);
  std::vector<CheckedShot> checked;
  for (std::size_t i = 0; i < rows.size(); ++i)
    checked.push_back(CheckShot(shots[i], rows[i].trip, rows[i].band));
  return checked;
}

bool AllShotsPass(const std::vector<CheckedShot>& shots) {
  for (const CheckedShot& shot : shots)
    if (shot.verdict != Verdict::Pass) return false;
  return true;
}

}  // namespace ovcurve
