#pragma once
// The whole settings file: 222 bytes, eleven number fields of 20 bytes in the order of the
// main screen's menu, then the two characters of the line frequency. No header, no line ends.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "state/protection_settings.h"

namespace ovcurve {

constexpr int kSettingsFileBytes = 222;
constexpr int kFrequencyPosition = 221;  // 1-based, like every field position

// One number field: its 1-based position and the setting it holds (a current or a delay).
struct SettingsFileField {
  std::int64_t position;
  float ProtectionSettings::* current;
  std::int16_t ProtectionSettings::* delay;
};
constexpr int kNumberFields = 11;
extern const SettingsFileField kSettingsFileFields[kNumberFields];

// The 20 bytes of one number field for these settings.
std::string EncodeField(const ProtectionSettings& settings, const SettingsFileField& field);
// The two frequency bytes: the text as held, blank-padded or cut to two characters.
std::string EncodeFrequency(const std::string& lineFrequency);
// The whole file, exactly 222 bytes.
std::string EncodeSettingsFile(const ProtectionSettings& settings);

// The settings a file holds, or nothing when it cannot be loaded whole: shorter than 222
// bytes, or a field whose value its setting cannot hold. Bytes past the 222nd are ignored.
std::optional<ProtectionSettings> DecodeSettingsFile(std::string_view bytes);

}  // namespace ovcurve
