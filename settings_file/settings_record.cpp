#include "settings_file/settings_record.h"

#include "settings_file/field_text.h"

namespace ovcurve {

using S = ProtectionSettings;

const SettingsFileField kSettingsFileFields[kNumberFields] = {
    {1, &S::instOvercurrent, nullptr},
    {21, nullptr, &S::iocStartDelay},
    {41, &S::lockedRotorCurrent, nullptr},
    {61, &S::ultimateTripCurrent, nullptr},
    {81, nullptr, &S::coldStallTime},
    {101, &S::jamTripCurrent, nullptr},
    {121, nullptr, &S::jamStartDelay},
    {141, nullptr, &S::jamRunDelay},
    {161, &S::underloadTripCurrent, nullptr},
    {181, nullptr, &S::underloadStartDelay},
    {201, nullptr, &S::underloadRunDelay},
};

std::string EncodeField(const ProtectionSettings& settings, const SettingsFileField& field) {
  return field.current ? EncodeFloatField(settings.*field.current)
                       : EncodeIntegerField(settings.*field.delay);
}

std::string EncodeFrequency(const std::string& lineFrequency) {
  std::string text = lineFrequency.substr(0, 2);
  text.resize(2, ' ');
  return text;
}

std::string EncodeSettingsFile(const ProtectionSettings& settings) {
  std::string bytes;
  for (const SettingsFileField& field : kSettingsFileFields) bytes += EncodeField(settings, field);
  return bytes + EncodeFrequency(settings.lineFrequency);
}

std::optional<ProtectionSettings> DecodeSettingsFile(std::string_view bytes) {
  if (bytes.size() < static_cast<std::size_t>(kSettingsFileBytes)) return std::nullopt;
  ProtectionSettings s;
  for (const SettingsFileField& field : kSettingsFileFields) {
    const std::string_view text =
        bytes.substr(static_cast<std::size_t>(field.position - 1), kFieldBytes);
    if (field.current) {
      const auto value = DecodeFloatField(text);
      if (!value) return std::nullopt;
      s.*field.current = *value;
    } else {
      const auto value = DecodeIntegerField(text);
      if (!value) return std::nullopt;
      s.*field.delay = *value;
    }
  }
  s.lineFrequency = std::string(bytes.substr(kFrequencyPosition - 1, 2));
  return s;
}

}  // namespace ovcurve
