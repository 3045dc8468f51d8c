#include "study/study_file.h"

#include "study/toml_guard.h"

// toml++ is header-only and compiled here alone; it answers with results, never exceptions.
#define TOML_HEADER_ONLY 1
#define TOML_EXCEPTIONS 0
// Its internal checks become assumptions the optimiser may act on when NDEBUG is set, and some
// do not hold for malformed input (a table header "[{x]" reaches its key reader with a brace),
// where the code after them would report the error. As empty checks instead, with NDEBUG
// unset for its headers alone, every malformed file gets that error, in every build.
#define TOML_ASSERT(expr) static_cast<void>(0)
#pragma push_macro("NDEBUG")
#undef NDEBUG
#include <toml++/toml.h>
#pragma pop_macro("NDEBUG")

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>

namespace ovcurve {
namespace {

// A bound or a value as a message gives it: 0.01, 100000, 1e+40.
std::string Plain(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", v);
  return text;
}

// What a number may be: from `lowest` (left out itself when `aboveLowest`) to `highest`.
struct Range {
  double lowest, highest;
  bool aboveLowest;
  std::string Text() const {
    return (aboveLowest ? "above " : "from ") + Plain(lowest) + (aboveLowest ? " up to " : " to ") +
           Plain(highest);
  }
  bool Holds(double v) const {
    return std::isfinite(v) && (aboveLowest ? v > lowest : v >= lowest) && v <= highest;
  }
};

constexpr Range kPositive{0, 1e6, true};   // seconds, ratings
constexpr Range kFla{0.01, 1e5, false};    // amperes: every current over it stays finite
constexpr Range kCurveAmps{0, 1e7, true};  // a device's currents reach the fault's
constexpr Range kCurveSeconds{0, 1e7, true};
constexpr Range kLockedRotor{1, 20, false};  // multiples of FLA
constexpr Range kStartingVoltage{10, 110, false};
constexpr Range kAsymmetry{1, 3, false};
constexpr Range kServiceFactor{1, 2, false};
constexpr Range kLimitMultiple{1, 100, true};
constexpr Range kStartMargin{0, 10, false};
constexpr Range kStallMargin{0, 0.99, false};
constexpr Range kCti{0, 10, false};
constexpr Range kFault{0, 1e7, true};
constexpr Range kCableArea{0, 10000, true};
constexpr Range kCableK{0, 1000, true};
constexpr std::size_t kMostTextBytes = 200;

class Reader {
 public:
  explicit Reader(std::string name) : name_(std::move(name)) {}

  Failure At(const toml::source_region& where, const std::string& what) const {
    return At(SourcePlace{static_cast<int>(where.begin.line), static_cast<int>(where.begin.column)},
              what);
  }
  Failure At(SourcePlace where, const std::string& what) const {
    if (where.line < 1) where = {1, 1};
    return Failure(name_ + ":" + std::to_string(where.line) + ":" + std::to_string(where.column) +
                   ": " + what);
  }

  // Every key of `table` is one of `known`; `where` names the table in the message.
  ErrorOr<void> OnlyKeys(const toml::table& table, std::initializer_list<std::string_view> known,
                         const std::string& where) const {
    for (const auto& [key, value] : table) {
      bool found = false;
      for (std::string_view k : known) found = found || key.str() == k;
      if (found) continue;
      std::string expected;
      for (std::string_view k : known) expected += (expected.empty() ? "" : ", ") + std::string(k);
      return At(key.source(), "unknown key '" + std::string(key.str()) + "'" +
                                  (where.empty() ? "" : " in " + where) + " (expected one of " +
                                  expected + ")");
    }
    return {};
  }

  ErrorOr<std::optional<double>> OptionalNumber(const toml::table& table, std::string_view key,
                                                const std::string& where, Range range,
                                                const char* unit) const {
    const toml::node* node = table.get(key);
    if (!node) return std::optional<double>();
    auto value = Number(*node, where + std::string(key), range, unit);
    if (!value) return Failure(value.Error());
    return std::optional<double>(*value);
  }

  ErrorOr<double> Number(const toml::node& node, const std::string& what, Range range,
                         const char* unit) const {
    const auto value = node.value<double>();
    const std::string expected = what + ": expected a number " + range.Text() + unit;
    if (!node.is_number() || !value) return At(node.source(), expected);
    if (!range.Holds(*value)) return At(node.source(), expected + ", not " + Plain(*value));
    return *value;
  }

  ErrorOr<double> RequiredNumber(const toml::table& table, std::string_view key,
                                 const std::string& where, Range range, const char* unit) const {
    auto value = OptionalNumber(table, key, where, range, unit);
    if (!value) return Failure(value.Error());
    if (!*value) return At(table.source(), where + std::string(key) + " is required");
    return **value;
  }

  ErrorOr<std::optional<std::string>> OptionalText(const toml::table& table, std::string_view key,
                                                   const std::string& where) const {
    const toml::node* node = table.get(key);
    if (!node) return std::optional<std::string>();
    const auto text = node->value<std::string>();
    if (!node->is_string() || !text || text->empty() || text->size() > kMostTextBytes)
      return At(node->source(), where + std::string(key) + ": expected text of 1 to " +
                                    std::to_string(kMostTextBytes) + " bytes");
    return text;
  }

  // A table under `key`, or an empty one when there is none.
  ErrorOr<const toml::table*> OptionalTable(const toml::table& root, std::string_view key) const {
    const toml::node* node = root.get(key);
    if (!node) return static_cast<const toml::table*>(nullptr);
    if (!node->is_table())
      return At(node->source(), std::string(key) + ": expected a table [" + std::string(key) + "]");
    return node->as_table();
  }

  // A curve given inline: [[amperes, seconds], ...] or [[amperes, min, max], ...].
  ErrorOr<std::vector<DevicePoint>> Curve(const toml::node& node, const std::string& what,
                                          bool bands, Range amps) const {
    const std::string expected =
        what + ": expected a list of [amperes, seconds]" +
        (bands ? std::string(" or [amperes, minimum seconds, maximum seconds]") : "") +
        " points, rising in current, at most " + std::to_string(kMostCurvePoints);
    const toml::array* points = node.as_array();
    if (!points || points->empty() || points->size() > kMostCurvePoints)
      return At(node.source(), expected);
    std::vector<DevicePoint> curve;
    for (const toml::node& item : *points) {
      const toml::array* pair = item.as_array();
      if (!pair || pair->size() < 2 || pair->size() > (bands ? 3u : 2u))
        return At(item.source(), expected);
      double v[3] = {};
      for (std::size_t i = 0; i < pair->size(); ++i) {
        auto n = Number(*pair->get(i), what, i == 0 ? amps : kCurveSeconds,
                        i == 0 ? " (amperes)" : " (seconds)");
        if (!n) return Failure(n.Error());
        v[i] = *n;
      }
      DevicePoint p{v[0], v[1], pair->size() == 3 ? v[2] : v[1]};
      if (p.maxSeconds < p.minSeconds)
        return At(item.source(), what + ": a band's maximum time is below its minimum");
      if (!curve.empty() && p.amps <= curve.back().amps)
        return At(item.source(), what + ": the currents must rise from point to point");
      curve.push_back(p);
    }
    return curve;
  }

 private:
  std::string name_;
};

ErrorOr<StudyMotor> ReadMotor(const Reader& r, const toml::table& root) {
  const toml::node* node = root.get("motor");
  if (!node)
    return r.At(SourcePlace{1, 1}, "[motor] is required (fla, locked_rotor, acceleration_time)");
  if (!node->is_table()) return r.At(node->source(), "motor: expected a table [motor]");
  const toml::table& t = *node->as_table();
  if (auto known =
          r.OnlyKeys(t,
                     {"fla", "locked_rotor", "acceleration_time", "starting_voltage", "asymmetry",
                      "hot_stall_time", "cold_stall_time", "service_factor", "thermal_limit"},
                     "[motor]");
      !known)
    return Failure(known.Error());
  StudyMotor m;
  const std::string w = "motor.";
  auto fla = r.RequiredNumber(t, "fla", w, kFla, " (amperes)");
  if (!fla) return Failure(fla.Error());
  m.fla = *fla;
  auto lrc = r.RequiredNumber(t, "locked_rotor", w, kLockedRotor, " (multiples of FLA)");
  if (!lrc) return Failure(lrc.Error());
  m.lockedRotor = *lrc;
  auto accel = r.RequiredNumber(t, "acceleration_time", w, kPositive, " (seconds)");
  if (!accel) return Failure(accel.Error());
  m.accelerationTime = *accel;
  struct {
    const char* key;
    Range range;
    const char* unit;
    double* into;
  } defaults[] = {{"starting_voltage", kStartingVoltage, " (% of rated)", &m.startingVoltage},
                  {"asymmetry", kAsymmetry, "", &m.asymmetry},
                  {"service_factor", kServiceFactor, "", &m.serviceFactor}};
  for (const auto& d : defaults) {
    auto v = r.OptionalNumber(t, d.key, w, d.range, d.unit);
    if (!v) return Failure(v.Error());
    if (*v) *d.into = **v;
  }
  for (auto [key, into] : {std::pair{"hot_stall_time", &m.hotStallTime},
                           std::pair{"cold_stall_time", &m.coldStallTime}}) {
    auto v = r.OptionalNumber(t, key, w, kPositive, " (seconds)");
    if (!v) return Failure(v.Error());
    *into = *v;
  }
  if (const toml::node* limit = t.get("thermal_limit")) {
    auto curve = r.Curve(*limit, "motor.thermal_limit", false, kLimitMultiple);
    if (!curve) return Failure(curve.Error());
    for (DevicePoint& p : *curve) p.amps *= m.fla;  // given in multiples of FLA
    m.thermalLimit = *std::move(curve);
  }
  return m;
}

// The format a record's file name says: ".csv", or a COMTRADE configuration ".cfg".
std::optional<RecordFormat> RecordFormatOf(std::string_view file) {
  const auto endsWith = [&](std::string_view lower, std::string_view upper) {
    return file.size() > lower.size() && (file.ends_with(lower) || file.ends_with(upper));
  };
  if (endsWith(".csv", ".CSV")) return RecordFormat::Csv;
  if (endsWith(".cfg", ".CFG")) return RecordFormat::Comtrade;
  return std::nullopt;
}

ErrorOr<StudyRecord> ReadRecord(const Reader& r, const toml::node& node, std::size_t index) {
  const std::string w = "record " + std::to_string(index + 1) + ": ";
  if (!node.is_table()) return r.At(node.source(), w + "expected a table [[record]]");
  const toml::table& t = *node.as_table();
  if (auto known = r.OnlyKeys(t, {"name", "file", "channel"}, "[[record]]"); !known)
    return Failure(known.Error());
  StudyRecord record;
  auto name = r.OptionalText(t, "name", w);
  if (!name) return Failure(name.Error());
  if (!*name) return r.At(t.source(), w + "name is required");
  record.name = **name;
  auto file = r.OptionalText(t, "file", w);
  if (!file) return Failure(file.Error());
  if (!*file) return r.At(t.source(), w + "file is required (a .csv, or a COMTRADE .cfg)");
  const toml::node& fileNode = *t.get("file");
  const auto format = RecordFormatOf(**file);
  if (!format)
    return r.At(fileNode.source(),
                w + "file: expected a .csv, or a COMTRADE .cfg with its .dat beside it");
  record.file = **file;
  record.format = *format;
  record.filePlace = {static_cast<int>(fileNode.source().begin.line),
                      static_cast<int>(fileNode.source().begin.column)};
  auto channel = r.OptionalText(t, "channel", w);
  if (!channel) return Failure(channel.Error());
  record.channel = *channel;
  return record;
}

ErrorOr<StudyDevice> ReadDevice(const Reader& r, const toml::node& node, std::size_t index) {
  const std::string w = "device " + std::to_string(index + 1) + ": ";
  if (!node.is_table()) return r.At(node.source(), w + "expected a table [[device]]");
  const toml::table& t = *node.as_table();
  if (auto known =
          r.OnlyKeys(t, {"name", "role", "points", "curve", "kind", "area_mm2", "k"}, "[[device]]");
      !known)
    return Failure(known.Error());
  StudyDevice d;
  auto name = r.OptionalText(t, "name", w);
  if (!name) return Failure(name.Error());
  if (!*name) return r.At(t.source(), w + "name is required");
  d.name = **name;
  const toml::node* role = t.get("role");
  const auto roleText = role ? role->value<std::string>() : std::nullopt;
  if (!role) return r.At(t.source(), w + "role is required (upstream, protected or shown)");
  if (roleText == "upstream")
    d.role = DeviceRole::Upstream;
  else if (roleText == "protected")
    d.role = DeviceRole::Protected;
  else if (roleText == "shown")
    d.role = DeviceRole::Shown;
  else
    return r.At(role->source(), w + "role: expected \"upstream\", \"protected\" or \"shown\"");
  const toml::node* points = t.get("points");
  const toml::node* curve = t.get("curve");
  const toml::node* kind = t.get("kind");
  if ((points != nullptr) + (curve != nullptr) + (kind != nullptr) != 1)
    return r.At(t.source(), w + "expected exactly one of points (a CSV file), curve (a list) or "
                                "kind = \"cable\"");
  if (!kind && (t.get("area_mm2") || t.get("k"))) {
    const toml::node* extra = t.get("area_mm2") ? t.get("area_mm2") : t.get("k");
    return r.At(extra->source(), w + "area_mm2 and k belong to kind = \"cable\"");
  }
  if (points) {
    auto file = r.OptionalText(t, "points", w);
    if (!file) return Failure(file.Error());
    d.pointsFile = **file;
    d.pointsPlace = {static_cast<int>(points->source().begin.line),
                     static_cast<int>(points->source().begin.column)};
  } else if (curve) {
    auto read = r.Curve(*curve, w + "curve", true, kCurveAmps);
    if (!read) return Failure(read.Error());
    d.curve = *std::move(read);
  } else {
    if (kind->value<std::string>() != "cable")
      return r.At(kind->source(), w + "kind: expected \"cable\"");
    auto area = r.RequiredNumber(t, "area_mm2", w, kCableArea, " (mm²)");
    if (!area) return Failure(area.Error());
    auto k = r.RequiredNumber(t, "k", w, kCableK, " (A·√s/mm²)");
    if (!k) return Failure(k.Error());
    d.cableAreaMm2 = *area;
    d.cableK = *k;
  }
  return d;
}

}  // namespace

ErrorOr<Study> ParseStudy(std::string_view text, const std::string& name) {
  const Reader r(name);
  if (text.size() > kMostStudyFileBytes)
    return r.At(SourcePlace{1, 1},
                "a study file is at most " + std::to_string(kMostStudyFileBytes) + " bytes");
  // Before the TOML reader sees them: some characters it cannot take safely.
  if (auto guarded = GuardTomlReader(text, name); !guarded) return Failure(guarded.Error());
  toml::parse_result parsed = toml::parse(text, name);
  if (!parsed)
    return r.At(parsed.error().source(), "not TOML: " + std::string(parsed.error().description()));
  const toml::table& root = parsed.table();
  if (auto known = r.OnlyKeys(
          root, {"title", "settings", "motor", "ct", "system", "checks", "device", "record"}, "");
      !known)
    return Failure(known.Error());
  Study study;
  auto title = r.OptionalText(root, "title", "");
  if (!title) return Failure(title.Error());
  study.title = *title;
  auto settings = r.OptionalText(root, "settings", "");
  if (!settings) return Failure(settings.Error());
  if (!*settings) return r.At(SourcePlace{1, 1}, "settings (the relay's .OV1 file) is required");
  study.settings = **settings;
  study.settingsPlace = {static_cast<int>(root.get("settings")->source().begin.line),
                         static_cast<int>(root.get("settings")->source().begin.column)};
  auto motor = ReadMotor(r, root);
  if (!motor) return Failure(motor.Error());
  study.motor = *motor;

  auto ct = r.OptionalTable(root, "ct");
  if (!ct) return Failure(ct.Error());
  if (*ct) {
    if (auto known = r.OnlyKeys(**ct, {"primary", "secondary"}, "[ct]"); !known)
      return Failure(known.Error());
    auto primary = r.OptionalNumber(**ct, "primary", "ct.", kPositive, " (amperes)");
    if (!primary) return Failure(primary.Error());
    auto secondary = r.OptionalNumber(**ct, "secondary", "ct.", kPositive, " (amperes)");
    if (!secondary) return Failure(secondary.Error());
    study.ctPrimary = *primary;
    study.ctSecondary = *secondary;
  }
  auto system = r.OptionalTable(root, "system");
  if (!system) return Failure(system.Error());
  if (*system) {
    if (auto known = r.OnlyKeys(**system, {"fault_current"}, "[system]"); !known)
      return Failure(known.Error());
    auto fault = r.OptionalNumber(**system, "fault_current", "system.", kFault, " (amperes)");
    if (!fault) return Failure(fault.Error());
    study.faultCurrent = *fault;
    if (study.faultCurrent && *study.faultCurrent <= study.motor.fla)
      return r.At((**system)["fault_current"].node()->source(),
                  "system.fault_current: expected a current above the motor's full load amps");
  }
  auto checks = r.OptionalTable(root, "checks");
  if (!checks) return Failure(checks.Error());
  if (*checks) {
    if (auto known = r.OnlyKeys(**checks, {"start_margin", "stall_margin", "cti"}, "[checks]");
        !known)
      return Failure(known.Error());
    struct {
      const char* key;
      Range range;
      const char* unit;
      double* into;
    } margins[] = {
        {"start_margin", kStartMargin, " (a fraction: 0.10 is 10 %)", &study.checks.startMargin},
        {"stall_margin", kStallMargin, " (a fraction)", &study.checks.stallMargin},
        {"cti", kCti, " (seconds)", &study.checks.cti}};
    for (const auto& m : margins) {
      auto v = r.OptionalNumber(**checks, m.key, "checks.", m.range, m.unit);
      if (!v) return Failure(v.Error());
      if (*v) *m.into = **v;
    }
  }
  if (const toml::node* devices = root.get("device")) {
    const toml::array* list = devices->as_array();
    if (!list || list->size() > kMostDevices)
      return r.At(devices->source(),
                  "device: expected [[device]] tables, at most " + std::to_string(kMostDevices));
    std::set<std::string> names;
    for (std::size_t i = 0; i < list->size(); ++i) {
      auto device = ReadDevice(r, *list->get(i), i);
      if (!device) return Failure(device.Error());
      if (!names.insert(device->name).second)
        return r.At(list->get(i)->source(), "device " + std::to_string(i + 1) + ": the name '" +
                                                device->name + "' is taken by another device");
      study.devices.push_back(*std::move(device));
    }
  }
  if (const toml::node* records = root.get("record")) {
    const toml::array* list = records->as_array();
    if (!list || list->size() > kMostRecords)
      return r.At(records->source(),
                  "record: expected [[record]] tables, at most " + std::to_string(kMostRecords));
    std::set<std::string> names;
    for (std::size_t i = 0; i < list->size(); ++i) {
      auto record = ReadRecord(r, *list->get(i), i);
      if (!record) return Failure(record.Error());
      if (!names.insert(record->name).second)
        return r.At(list->get(i)->source(), "record " + std::to_string(i + 1) + ": the name '" +
                                                record->name + "' is taken by another record");
      study.records.push_back(*std::move(record));
    }
  }
  return study;
}

// Column names: no cell that starts as a number does, so that a first point with a fault is
// refused, not taken for the names.
bool IsHeader(const std::vector<std::string_view>& cells) {
  for (std::string_view cell : cells) {
    const auto first = cell.find_first_not_of(" \t");
    if (first != std::string_view::npos &&
        std::string_view("0123456789+-.").find(cell[first]) != std::string_view::npos)
      return false;
  }
  return true;
}

ErrorOr<std::vector<DevicePoint>> ParseCurveTable(std::string_view text, const std::string& name) {
  const Reader r(name);
  std::vector<DevicePoint> curve;
  int line = 0;
  std::size_t at = 0;
  bool firstRow = true;  // column names may stand on the first line that is not blank
  while (at < text.size()) {
    ++line;
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view row = text.substr(at, end - at);
    at = end + 1;
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    if (row.find_first_not_of(" \t") == std::string_view::npos) continue;
    std::vector<std::string_view> cells;
    std::vector<int> columns;
    for (std::size_t from = 0;;) {
      const std::size_t comma = row.find(',', from);
      cells.push_back(row.substr(from, comma == std::string_view::npos ? comma : comma - from));
      columns.push_back(static_cast<int>(from) + 1);
      if (comma == std::string_view::npos) break;
      from = comma + 1;
    }
    const std::string expected =
        "expected amperes,seconds or amperes,minimum seconds,maximum "
        "seconds";
    std::vector<double> values;
    bool numbers = cells.size() == 2 || cells.size() == 3;
    std::size_t bad = 0;
    for (std::size_t i = 0; numbers && i < cells.size(); ++i) {
      std::string cell(cells[i]);
      const auto first = cell.find_first_not_of(" \t");
      const auto last = cell.find_last_not_of(" \t");
      cell = first == std::string::npos ? "" : cell.substr(first, last - first + 1);
      char* stop = nullptr;
      const double v = cell.empty() ? 0 : std::strtod(cell.c_str(), &stop);
      const Range range = i == 0 ? kCurveAmps : kCurveSeconds;
      if (cell.empty() || *stop != '\0' || !range.Holds(v)) {
        numbers = false;
        bad = i;
      }
      values.push_back(v);
    }
    if (!numbers) {
      if (firstRow && IsHeader(cells)) {
        firstRow = false;
        continue;
      }
      if (cells.size() != 2 && cells.size() != 3) return r.At(SourcePlace{line, 1}, expected);
      return r.At(SourcePlace{line, columns[bad]},
                  expected + " (" + (bad == 0 ? kCurveAmps : kCurveSeconds).Text() + ")");
    }
    DevicePoint p{values[0], values[1], values.size() == 3 ? values[2] : values[1]};
    if (p.maxSeconds < p.minSeconds)
      return r.At(SourcePlace{line, columns[2]}, "a band's maximum time is below its minimum");
    if (!curve.empty() && p.amps <= curve.back().amps)
      return r.At(SourcePlace{line, 1}, "the currents must rise from line to line");
    if (curve.size() == kMostCurvePoints)
      return r.At(SourcePlace{line, 1}, "at most " + std::to_string(kMostCurvePoints) + " points");
    curve.push_back(p);
    firstRow = false;
  }
  if (curve.empty())
    return r.At(SourcePlace{line < 1 ? 1 : line, 1},
                "no points: " + std::string("expected amperes,seconds lines"));
  return curve;
}

}  // namespace ovcurve
