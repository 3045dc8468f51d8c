#include "analysis/trip_report.h"

#include <cstdio>

#include "analysis/number_output.h"

namespace ovcurve {

namespace {

std::string FirstName(const TripResult& t, const std::string& none) {
  return t.first ? std::string(ElementName(*t.first)) : none;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Wide enough for every number the shortest text of a float gives ("1.1754944e-38"); a
// blank before each column keeps even the widest apart.
constexpr int kColumn = 13;

void AppendCell(std::string& line, const std::string& text) {
  char cell[64];
  std::snprintf(cell, sizeof cell, " %*s", kColumn, text.c_str());
  line += cell;
}

}  // namespace

std::string TripTable(const std::vector<TripRow>& rows) {
  std::string out;
  for (const char* title : {"x FLA", "amps", "secondary", "thermal s", "ioc s", "jam s",
                            "underload s", "first", "trips at s"})
    AppendCell(out, title);
  out += '\n';
  for (const TripRow& r : rows) {
    AppendCell(out, ShortestText(r.trip.current));
    AppendCell(out, ShortestTextOr(r.amps, "-"));
    AppendCell(out, ShortestTextOr(r.secondary, "-"));
    for (TripElement e : kTripElements) AppendCell(out, ShortestTextOr(r.trip.Of(e), "-"));
    AppendCell(out, FirstName(r.trip, "none"));
    AppendCell(out, ShortestTextOr(r.trip.FirstSeconds(), "-"));
    out += '\n';
  }
  return out;
}

std::string TripCsv(const std::vector<TripRow>& rows) {
  std::string out = "current,amps,secondary,first,seconds,thermal,ioc,jam,underload\n";
  for (const TripRow& r : rows) {
    out += ShortestText(r.trip.current) + "," + ShortestTextOr(r.amps, "") + "," +
           ShortestTextOr(r.secondary, "") + "," + FirstName(r.trip, "") + "," +
           ShortestTextOr(r.trip.FirstSeconds(), "");
    for (TripElement e : kTripElements) out += "," + ShortestTextOr(r.trip.Of(e), "");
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
    out += "}}";
  }
  out += rows.empty() ? "]\n" : "\n]\n";
  return out;
}

}  // namespace ovcurve
