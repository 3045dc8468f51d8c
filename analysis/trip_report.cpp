#include "analysis/trip_report.h"

#include <cstdio>

#include "analysis/json_text.h"
#include "analysis/number_output.h"
#include "exact/single_precision.h"

namespace ovcurve {

namespace {

std::string FirstName(const TripResult& t, const std::string& none) {
  return t.first ? std::string(ElementName(*t.first)) : none;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::optional<double> Widened(const std::optional<float>& value) {
  return value ? std::optional<double>(*value) : std::nullopt;
}
std::string Reading(const std::optional<float>& value, const std::string& none) {
  return ReadingTextOr(Widened(value), none);
}
std::string Full(const std::optional<double>& value) {
  return value ? ShortestText(*value) : "null";
}

// Four figures and a point need no more than this ("0.0001234"); a blank before each column
// keeps even the widest apart.
constexpr int kColumn = 11;

void AppendCell(std::string& line, const std::string& text) {
  char cell[64];
  std::snprintf(cell, sizeof cell, " %*s", kColumn, text.c_str());
  line += cell;
}

}  // namespace

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string MotorPhaseText(MotorPhase phase) {
  return phase == MotorPhase::Running ? "motor running (jam and underload run delays)"
                                      : "motor starting (jam and underload start delays)";
}

std::vector<TripRow> TripRows(const ProtectionSettings& settings, MotorPhase phase,
                              const MotorScale& scale, const Tolerances& tolerances,
                              const std::vector<PlannedShot>& shots) {
  const double window = NoTripWindow(settings, phase, tolerances);
  std::vector<TripRow> rows;
  for (const PlannedShot& shot : shots) {
    TripRow row{TripAt(settings, phase, ToSingle(shot.current)),
                std::nullopt,
                std::nullopt,
                {},
                shot.purpose};
    row.band = BandOf(row.trip, tolerances, window);
    if (scale.fullLoadAmps) row.amps = ToSingle(shot.current * *scale.fullLoadAmps);
    if (row.amps && scale.primaryAmps)
      row.secondary =
          ToSingle(shot.current * *scale.fullLoadAmps * *scale.secondaryAmps / *scale.primaryAmps);
    rows.push_back(row);
  }
  return rows;
}

std::string TripTable(const TripHeading& h, const std::vector<TripRow>& rows) {
  std::string out = h.file + ": " + MotorPhaseText(h.phase) + "\n";
  out += "full load amps: " +
         (h.scale.fullLoadAmps ? ReadingText(*h.scale.fullLoadAmps) + " A"
                               : std::string("not given (currents in multiples of FLA)")) +
         "; current transformer: " +
         (h.scale.primaryAmps && h.scale.secondaryAmps
              ? ShortestText(*h.scale.primaryAmps) + ":" + ShortestText(*h.scale.secondaryAmps)
              : std::string("not given")) +
         "\n";
  out += "tolerance: " + ToleranceText(h.tolerances) +
         ", whichever is greater; a shot where no element trips passes when nothing trips "
         "within " +
         ReadingText(h.noTripWindow) + " s\n";
  for (const char* title : {"x FLA", "amps", "secondary", "thermal s", "ioc s", "jam s",
                            "underload s", "first", "trips at s", "earliest s", "latest s"})
    AppendCell(out, title);
  out += "  purpose\n";
  for (const TripRow& r : rows) {
    AppendCell(out, ReadingText(r.trip.current));
    AppendCell(out, Reading(r.amps, "-"));
    AppendCell(out, Reading(r.secondary, "-"));
    for (TripElement e : kTripElements) AppendCell(out, Reading(r.trip.Of(e), "-"));
    AppendCell(out, FirstName(r.trip, "none"));
    AppendCell(out, Reading(r.trip.FirstSeconds(), "-"));
    AppendCell(out, ReadingTextOr(r.band.earliest, "-"));
    AppendCell(out, ReadingTextOr(r.band.latest, "-"));
    out += r.purpose.empty() ? "" : "  " + r.purpose;
    out += '\n';
  }
  return out;
}

std::string TripCsv(const std::vector<TripRow>& rows) {
  std::string out =
      "current,amps,secondary,first,seconds,thermal,ioc,jam,underload,earliest,latest,window,"
      "purpose,measured\n";
  const auto cell = [&out](const std::string& text) {
    out += ',';
    out += text;
  };
  for (const TripRow& r : rows) {
    out += ReadingText(r.trip.current);
    cell(Reading(r.amps, ""));
    cell(Reading(r.secondary, ""));
    cell(FirstName(r.trip, ""));
    cell(Reading(r.trip.FirstSeconds(), ""));
    for (TripElement e : kTripElements) cell(Reading(r.trip.Of(e), ""));
    cell(ReadingTextOr(r.band.earliest, ""));
    cell(ReadingTextOr(r.band.latest, ""));
    cell(ReadingTextOr(r.band.window, ""));
    cell(CsvField(r.purpose));
    cell("");  // measured: the tester's
    out += '\n';
  }
  return out;
}

std::string TripJson(const std::vector<TripRow>& rows) {
  std::string out = "[";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TripRow& r = rows[i];
    out += i == 0 ? "\n  " : ",\n  ";
    out += "{\"current\": " + ShortestText(r.trip.current) +
           ", \"amps\": " + ShortestTextOr(r.amps, "null") +
           ", \"secondary\": " + ShortestTextOr(r.secondary, "null") +
           ", \"first\": " + (r.trip.first ? Quoted(FirstName(r.trip, "")) : "null") +
           ", \"seconds\": " + ShortestTextOr(r.trip.FirstSeconds(), "null") + ", \"elements\": {";
    for (TripElement e : kTripElements) {
      if (e != kTripElements.front()) out += ", ";
      out += Quoted(std::string(ElementName(e))) + ": " + ShortestTextOr(r.trip.Of(e), "null");
    }
    out += "}, \"earliest\": " + Full(r.band.earliest) + ", \"latest\": " + Full(r.band.latest) +
           ", \"window\": " + Full(r.band.window) +
           ", \"purpose\": " + (r.purpose.empty() ? "null" : JsonText(r.purpose)) + "}";
  }
  out += rows.empty() ? "]\n" : "\n]\n";
  return out;
}

}  // namespace ovcurve
