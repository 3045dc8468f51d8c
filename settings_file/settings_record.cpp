#include "settings_file/settings_record.h"

#include <algorithm>
#include <variant>

#include "settings_file/field_text.h"

namespace ovcurve {

namespace {

std::string FrequencyBytes(const std::string& lineFrequency) {
  std::string text = lineFrequency.substr(0, kFrequencyBytes);
  text.resize(kFrequencyBytes, ' ');
  return text;
}

// Reads one setting's field into `settings`; false when its value cannot be held.
bool DecodeFileField(std::string_view file, const SettingRow& row, ProtectionSettings& settings) {
  const std::size_t start = static_cast<std::size_t>(row.filePosition - 1);
  return std::visit(ForEachKind{
                        [&](const CurrentSetting& c) {
                          const auto value = DecodeFloatField(file.substr(start, kFieldBytes));
                          if (value) settings.*c.field = *value;
                          return value.has_value();
                        },
                        [&](const DelaySetting& d) {
                          const auto value = DecodeIntegerField(file.substr(start, kFieldBytes));
                          if (value) settings.*d.field = *value;
                          return value.has_value();
                        },
                        [&](const TextSetting& t) {
                          settings.*t.field = std::string(file.substr(start, kFrequencyBytes));
                          return true;
                        },
                    },
                    row.value);
}

// "1) Inst. Overcurrent", as the main screen labels the setting.
std::string FieldName(const SettingRow& row) {
  std::string name = row.screenLabel;
  if (!name.empty() && name.back() == ':') name.pop_back();
  return name;
}

// A field's text for a message on one line: blanks at its end left out, bytes that are not
// printable ASCII as '?'.
std::string Shown(std::string_view field) {
  std::string text(field);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  for (char& c : text)
    if (c < ' ' || c > '~') c = '?';
  return text;
}

}  // namespace

FileField EncodeFileField(const ProtectionSettings& settings, const SettingRow& row) {
  return {
      row.filePosition,
      std::visit(ForEachKind{
                     [&](const CurrentSetting& c) { return EncodeFloatField(settings.*c.field); },
                     [&](const DelaySetting& d) { return EncodeIntegerField(settings.*d.field); },
                     [&](const TextSetting& t) { return FrequencyBytes(settings.*t.field); },
                 },
                 row.value)};
}

std::vector<FileField> EncodeFileFields(const ProtectionSettings& settings) {
  std::vector<FileField> fields;
  for (const SettingRow& row : kSettingsTable) fields.push_back(EncodeFileField(settings, row));
  std::stable_sort(fields.begin(), fields.end(),
                   [](const FileField& a, const FileField& b) { return a.position < b.position; });
  return fields;
}

std::string EncodeSettingsFile(const ProtectionSettings& settings) {
  // The fields follow each other without a gap.
  std::string bytes;
  for (const FileField& field : EncodeFileFields(settings)) bytes += field.bytes;
  return bytes;
}

ErrorOr<ProtectionSettings> DecodeSettingsFile(std::string_view bytes) {
  if (bytes.size() < static_cast<std::size_t>(kSettingsFileBytes)) {
    return Failure("it holds " + std::to_string(bytes.size()) + " bytes of the " +
                   std::to_string(kSettingsFileBytes) + " a settings file has");
  }
  ProtectionSettings s;
  for (const SettingRow& row : kSettingsTable) {
    if (DecodeFileField(bytes, row, s)) continue;
    return Failure("bytes " + std::to_string(row.filePosition) + " to " +
                   std::to_string(row.filePosition + kFieldBytes - 1) + ", the field of " +
                   FieldName(row) + ", hold \"" +
                   Shown(bytes.substr(row.filePosition - 1, kFieldBytes)) +
                   "\", not a value that setting can hold");
  }
  return s;
}

ErrorOr<ProtectionSettings> DecodeSettingsBytes(const std::string& path, std::string_view bytes) {
  auto settings = DecodeSettingsFile(bytes);
  if (!settings)
    return Failure(path + ": not a settings file the program can load: " + settings.Reason());
  return settings;
}

}  // namespace ovcurve
