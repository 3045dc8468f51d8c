#include "study/comtrade_config.h"

#include <cmath>
#include <cstdio>

#include "errors/shown_text.h"
#include "study/cycle_rms.h"
#include "study/measured_start.h"
#include "study/text_cells.h"

namespace ovcurve {
namespace {

// Line frequencies a cycle's RMS can be taken over: from a traction supply's 16.7 Hz down to
// DC-free 1 Hz, and up to a 400 Hz aircraft supply with room above.
constexpr double kLowestLineHz = 1;
constexpr double kHighestLineHz = 1000;
// Sampling rates: a relay's records go up to tens of kilohertz.
constexpr double kHighestSampleHz = 10e6;
// The most channel names listed in a message about a channel not found.
constexpr std::size_t kMostNamesListed = 10;

class ConfigReader {
 public:
  ConfigReader(std::string_view text, const std::string& name) : lines_(text), name_(name) {}

  // The next line's cells; the refusal when the file ends before `what`.
  ErrorOr<std::vector<TextCell>> Line(const std::string& what) {
    std::string_view line;
    if (!lines_.Next(line))
      return Failure(PlaceText(name_, lines_.Number() + 1, 1) + "the file ends; expected " + what);
    return SplitCells(line);
  }
  // The next line that is there, or nothing at the end of the file.
  std::optional<std::vector<TextCell>> OptionalLine() {
    std::string_view line;
    while (lines_.Next(line))
      if (!IsBlank(line)) return SplitCells(line);
    return std::nullopt;
  }

  Failure At(const TextCell& cell, const std::string& what) const {
    return Failure(PlaceText(name_, lines_.Number(), cell.column) + what);
  }
  Failure AtLine(const std::string& what) const {
    return Failure(PlaceText(name_, lines_.Number(), 1) + what);
  }
  int Number() const { return lines_.Number(); }

  ErrorOr<double> Real(const TextCell& cell, const std::string& what, double lowest,
                       double highest) const {
    const auto v = ReadDecimal(cell.text);
    if (!v || *v < lowest || *v > highest)
      return At(cell, "expected " + what + " (a number from " + Plain(lowest) + " to " +
                          Plain(highest) + ")");
    return *v;
  }
  ErrorOr<std::int64_t> Whole(const TextCell& cell, const std::string& what, std::int64_t lowest,
                              std::int64_t highest) const {
    const auto v = ReadDecimal(cell.text);
    const bool digits = cell.text.find_first_not_of("0123456789") == std::string_view::npos;
    if (!v || !digits || *v < static_cast<double>(lowest) || *v > static_cast<double>(highest))
      return At(cell, "expected " + what + " (a whole number from " + std::to_string(lowest) +
                          " to " + std::to_string(highest) + ")");
    return static_cast<std::int64_t>(*v);
  }

  static std::string Plain(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", v);
    return text;
  }

 private:
  TextLines lines_;
  const std::string& name_;
};

// A count of channels of one kind: "12A", "3D".
ErrorOr<std::size_t> KindCount(const ConfigReader& r, const TextCell& cell, char kind) {
  const std::string what =
      std::string("a count of channels and '") + kind + "' (\"3" + kind + "\")";
  if (cell.text.empty() || (cell.text.back() != kind && cell.text.back() != kind + ('a' - 'A')))
    return r.At(cell, "expected " + what);
  auto count = r.Whole(TextCell{cell.text.substr(0, cell.text.size() - 1), cell.column}, what, 0,
                       kMostComtradeChannels);
  if (!count) return Failure(count.Error());
  return static_cast<std::size_t>(*count);
}

// A date and a time ("dd/mm/yyyy,hh:mm:ss.ssssss"), either of them empty where the recorder
// did not know it (2013 lets both be).
ErrorOr<void> Timestamp(ConfigReader& r, const std::string& what) {
  auto cells = r.Line(what);
  if (!cells) return Failure(cells.Error());
  if (cells->size() != 2) return r.AtLine("expected " + what + " as dd/mm/yyyy,hh:mm:ss.ssssss");
  const auto form = [](std::string_view text, std::string_view pattern) {
    // '9' is a digit, '*' one or more digits to the end; other characters stand for themselves.
    std::size_t i = 0;
    for (char p : pattern) {
      if (p == '*') {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i > start && i == text.size();
      }
      if (i >= text.size()) return false;
      if (p == '9' ? !(text[i] >= '0' && text[i] <= '9') : text[i] != p) return false;
      ++i;
    }
    return i == text.size();
  };
  const TextCell& date = (*cells)[0];
  const TextCell& time = (*cells)[1];
  const bool dateFine = date.text.empty() || form(date.text, "99/99/9999") ||
                        form(date.text, "9/99/9999") || form(date.text, "99/9/9999") ||
                        form(date.text, "9/9/9999");
  if (!dateFine) return r.At(date, "expected " + what + "'s date as dd/mm/yyyy");
  const bool timeFine = time.text.empty() || form(time.text, "99:99:99.*") ||
                        form(time.text, "9:99:99.*") || form(time.text, "99:99:99");
  if (!timeFine) return r.At(time, "expected " + what + "'s time as hh:mm:ss.ssssss");
  return {};
}

ErrorOr<ComtradeAnalog> AnalogChannel(ConfigReader& r, std::size_t index) {
  const std::string what = "analog channel " + std::to_string(index + 1) +
                           " as An,ch_id,ph,ccbm,uu,a,b,skew,min,max,primary,secondary,PS";
  auto cells = r.Line(what);
  if (!cells) return Failure(cells.Error());
  if (cells->size() != 13) return r.AtLine("expected " + what);
  const auto& c = *cells;
  ComtradeAnalog a;
  a.line = r.Number();
  auto n = r.Whole(c[0], "the channel's index", 1, kMostComtradeChannels);
  if (!n) return Failure(n.Error());
  a.id = std::string(c[1].text);
  a.unit = std::string(c[4].text);
  constexpr double kLargest = 1e30;  // a, b and the ratios: what a float channel may scale by
  auto multiplier = r.Real(c[5], "the multiplier a", -kLargest, kLargest);
  if (!multiplier) return Failure(multiplier.Error());
  a.multiplier = *multiplier;
  auto offset = r.Real(c[6], "the offset b", -kLargest, kLargest);
  if (!offset) return Failure(offset.Error());
  a.offset = *offset;
  if (!c[7].text.empty()) {
    auto skew = r.Real(c[7], "the skew in microseconds", -1e9, 1e9);
    if (!skew) return Failure(skew.Error());
    a.skewSeconds = *skew * 1e-6;
  }
  for (int i : {8, 9}) {
    auto bound = r.Real(c[i], i == 8 ? "the smallest stored value" : "the largest stored value",
                        -kLargest, kLargest);
    if (!bound) return Failure(bound.Error());
  }
  const std::string ps = LowerAscii(c[12].text);
  if (ps != "p" && ps != "s") return r.At(c[12], "expected P (primary values) or S (secondary)");
  a.storedAsSecondary = ps == "s";
  // The ratio converts secondary values to primary ones: it must be a ratio then.
  const double lowest = a.storedAsSecondary ? 1e-30 : 0;
  auto primary = r.Real(c[10], "the transformer's primary rating", lowest, kLargest);
  if (!primary) return Failure(primary.Error());
  auto secondary = r.Real(c[11], "the transformer's secondary rating", lowest, kLargest);
  if (!secondary) return Failure(secondary.Error());
  a.primary = *primary;
  a.secondary = *secondary;
  return a;
}

ErrorOr<void> Rates(ConfigReader& r, ComtradeConfig& config) {
  auto count = r.Line("the number of sampling rates");
  if (!count) return Failure(count.Error());
  if (count->size() != 1) return r.AtLine("expected the number of sampling rates alone");
  auto nrates = r.Whole((*count)[0], "the number of sampling rates", 0, kMostComtradeRates);
  if (!nrates) return Failure(nrates.Error());
  const std::int64_t lines = *nrates == 0 ? 1 : *nrates;
  for (std::int64_t i = 0; i < lines; ++i) {
    const std::string what = "a sampling rate and its last sample, samp,endsamp";
    auto cells = r.Line(what);
    if (!cells) return Failure(cells.Error());
    if (cells->size() != 2) return r.AtLine("expected " + what);
    auto hz = r.Real((*cells)[0], "a sampling rate in Hz", 0, kHighestSampleHz);
    if (!hz) return Failure(hz.Error());
    const std::int64_t after = config.rates.empty() ? 0 : config.rates.back().lastSample;
    auto last = r.Whole((*cells)[1], "the number of the rate's last sample", after + 1,
                        static_cast<std::int64_t>(kMostRecordSamples));
    if (!last) return Failure(last.Error());
    if (*nrates == 0 && *hz != 0)
      return r.At((*cells)[0], "expected 0: the file has no fixed rates");
    if (*hz != 0 && *hz < kLeastSamplesPerCycle * config.lineHz)
      return r.At((*cells)[0], "expected a sampling rate of at least " +
                                   ConfigReader::Plain(kLeastSamplesPerCycle * config.lineHz) +
                                   " Hz: RMS needs " + std::to_string(kLeastSamplesPerCycle) +
                                   " samples a cycle of the line frequency");
    config.rates.push_back({*hz, *last});
  }
  return {};
}

}  // namespace

bool ComtradeConfig::FixedRates() const {
  for (const ComtradeRate& rate : rates)
    if (!(rate.hz > 0)) return false;
  return true;
}

ErrorOr<ComtradeConfig> ParseComtradeConfig(std::string_view text, const std::string& name) {
  if (text.size() > kMostComtradeConfigBytes)
    return Failure(PlaceText(name, 1, 1) + "a COMTRADE configuration is at most " +
                   std::to_string(kMostComtradeConfigBytes) + " bytes");
  ConfigReader r(text, name);
  ComtradeConfig config;
  auto station = r.Line("station_name,rec_dev_id,rev_year");
  if (!station) return Failure(station.Error());
  if (station->size() < 3)
    return r.AtLine("expected station_name,rec_dev_id,rev_year (the revision 1999 or 2013)");
  const TextCell& year = (*station)[2];
  if (year.text != "1999" && year.text != "2013")
    return r.At(year, "expected the revision year 1999 or 2013");
  config.revision = year.text == "1999" ? 1999 : 2013;

  auto counts = r.Line("the channel counts TT,##A,##D");
  if (!counts) return Failure(counts.Error());
  if (counts->size() != 3) return r.AtLine("expected the channel counts TT,##A,##D");
  auto total = r.Whole((*counts)[0], "the number of channels", 1, kMostComtradeChannels);
  if (!total) return Failure(total.Error());
  auto analogs = KindCount(r, (*counts)[1], 'A');
  if (!analogs) return Failure(analogs.Error());
  auto digitals = KindCount(r, (*counts)[2], 'D');
  if (!digitals) return Failure(digitals.Error());
  if (*analogs + *digitals != static_cast<std::size_t>(*total))
    return r.At((*counts)[0], "expected the number of channels, " +
                                  std::to_string(*analogs + *digitals) + " (analog and digital)");
  config.digitalChannels = *digitals;
  for (std::size_t i = 0; i < *analogs; ++i) {
    auto channel = AnalogChannel(r, i);
    if (!channel) return Failure(channel.Error());
    config.analog.push_back(*std::move(channel));
  }
  for (std::size_t i = 0; i < *digitals; ++i) {
    const std::string what = "digital channel " + std::to_string(i + 1) + " as Dn,ch_id,ph,ccbm,y";
    auto cells = r.Line(what);
    if (!cells) return Failure(cells.Error());
    if (cells->size() != 5) return r.AtLine("expected " + what);
    if ((*cells)[4].text != "0" && (*cells)[4].text != "1")
      return r.At((*cells)[4], "expected the channel's normal state, 0 or 1");
  }
  auto lf = r.Line("the line frequency in Hz");
  if (!lf) return Failure(lf.Error());
  if (lf->size() != 1) return r.AtLine("expected the line frequency in Hz alone");
  auto hz = r.Real((*lf)[0], "the line frequency in Hz: RMS is taken over its cycles",
                   kLowestLineHz, kHighestLineHz);
  if (!hz) return Failure(hz.Error());
  config.lineHz = *hz;
  if (auto rates = Rates(r, config); !rates) return Failure(rates.Error());
  if (auto start = Timestamp(r, "the time of the first sample"); !start)
    return Failure(start.Error());
  if (auto trigger = Timestamp(r, "the trigger time"); !trigger) return Failure(trigger.Error());

  auto ft = r.Line("the data file's type, ASCII, BINARY, BINARY32 or FLOAT32");
  if (!ft) return Failure(ft.Error());
  const std::string type = ft->size() == 1 ? LowerAscii((*ft)[0].text) : "";
  if (type == "ascii")
    config.fileType = ComtradeFileType::Ascii;
  else if (type == "binary")
    config.fileType = ComtradeFileType::Binary;
  else if (type == "binary32")
    config.fileType = ComtradeFileType::Binary32;
  else if (type == "float32")
    config.fileType = ComtradeFileType::Float32;
  else
    return r.AtLine("expected the data file's type, ASCII, BINARY, BINARY32 or FLOAT32");

  // The time multiplier; a 1999 file from a recorder that leaves it out times in microseconds.
  auto multiplier = r.OptionalLine();
  if (!multiplier) {
    if (config.revision == 2013) return r.AtLine("the file ends; expected the time multiplier");
    return config;
  }
  if (multiplier->size() != 1) return r.AtLine("expected the time multiplier alone");
  auto factor = r.Real((*multiplier)[0], "the time multiplier", 1e-12, 1e12);
  if (!factor) return Failure(factor.Error());
  if (!(*factor > 0)) return r.At((*multiplier)[0], "expected a time multiplier above 0");
  config.timeMultiplier = *factor;
  if (config.revision == 1999) return config;

  // 2013: the time code and the local code, then the time quality and the leap second.
  if (auto codes = r.OptionalLine()) {
    if (codes->size() != 2) return r.AtLine("expected time_code,local_code");
    const auto code = [](std::string_view c) {
      // "+10h30", "-5", "0", or "x" for a local code that does not apply.
      if (c == "x") return true;
      std::size_t i = (!c.empty() && (c[0] == '+' || c[0] == '-')) ? 1 : 0;
      const std::size_t hours = c.find('h', i);
      const std::string_view h = c.substr(i, hours == std::string_view::npos ? hours : hours - i);
      const std::string_view m = hours == std::string_view::npos ? "" : c.substr(hours + 1);
      const auto digits = [](std::string_view d, std::size_t most) {
        return !d.empty() && d.size() <= most &&
               d.find_first_not_of("0123456789") == std::string_view::npos;
      };
      return digits(h, 2) && (hours == std::string_view::npos || digits(m, 2));
    };
    for (const TextCell& c : *codes)
      if (!code(c.text)) return r.At(c, "expected a time code such as +5, -3h30 or 0");
    if (auto quality = r.OptionalLine()) {
      if (quality->size() != 2) return r.AtLine("expected tmq_code,leapsec");
      const std::string_view q = (*quality)[0].text;
      if (q.size() != 1 ||
          std::string_view("0123456789abcdefABCDEF").find(q[0]) == std::string_view::npos)
        return r.At((*quality)[0], "expected the time quality, one hexadecimal digit");
      const std::string_view leap = (*quality)[1].text;
      if (leap.size() != 1 || leap[0] < '0' || leap[0] > '3')
        return r.At((*quality)[1], "expected the leap second indicator, 0 to 3");
    }
  }
  return config;
}

std::optional<double> AmperesPerUnit(std::string_view unit) {
  if (unit == "A") return 1.0;
  if (unit == "kA" || unit == "KA") return 1000.0;
  if (unit == "mA") return 0.001;
  return std::nullopt;
}

ErrorOr<std::size_t> CurrentChannel(const ComtradeConfig& config,
                                    const std::optional<std::string>& channel,
                                    const std::string& name) {
  const int line = config.analog.empty() ? 2 : config.analog.front().line;
  std::optional<std::size_t> found;
  if (channel) {
    for (std::size_t i = 0; i < config.analog.size() && !found; ++i)
      if (config.analog[i].id == *channel) found = i;
    const auto index = ReadDecimal(*channel);
    if (!found && index && *index >= 1 && *index <= static_cast<double>(config.analog.size()) &&
        *index == std::floor(*index))
      found = static_cast<std::size_t>(*index) - 1;
    if (!found) {
      std::string names;
      for (std::size_t i = 0; i < config.analog.size() && i < kMostNamesListed; ++i)
        names += (i ? ", " : "") + ShownText(config.analog[i].id);
      if (config.analog.size() > kMostNamesListed) names += ", ...";
      return Failure(
          PlaceText(name, line, 1) + "no analog channel '" + ShownText(*channel) +
          "' (the record's channel); its analog channels: " + (names.empty() ? "none" : names));
    }
    if (!AmperesPerUnit(config.analog[*found].unit))
      return Failure(PlaceText(name, config.analog[*found].line, 1) + "channel '" +
                     ShownText(*channel) + "' is in '" + ShownText(config.analog[*found].unit) +
                     "': expected A, kA or mA");
    return *found;
  }
  for (std::size_t i = 0; i < config.analog.size(); ++i)
    if (AmperesPerUnit(config.analog[i].unit)) return i;
  return Failure(PlaceText(name, line, 1) +
                 "no analog channel in A, kA or mA: expected a current channel");
}

}  // namespace ovcurve
