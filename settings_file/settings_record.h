#pragma once
// The whole settings file: 222 bytes, eleven number fields of 20 bytes in the order of the
// main screen's menu, then the two characters of the line frequency. No header, no line ends.
// Where each setting stands is the settings table's file position (state/settings_table.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/protection_settings.h"
#include "model/settings_table.h"

namespace ovcurve {

constexpr int kSettingsFileBytes = 222;
constexpr int kFrequencyBytes = 2;  // the text as held, blank-padded or cut to two

// One setting's field: its 1-based position and its bytes, 20 for a number.
struct FileField {
  std::int64_t position;
  std::string bytes;
};

// The field of one setting.
FileField EncodeFileField(const ProtectionSettings& settings, const SettingRow& row);
// Every setting's field, in the order they stand in the file (a save writes them so).
std::vector<FileField> EncodeFileFields(const ProtectionSettings& settings);
// The whole file, exactly 222 bytes.
std::string EncodeSettingsFile(const ProtectionSettings& settings);

// The settings a file holds, or nothing when it cannot be loaded whole: shorter than 222
// bytes, or a field whose value its setting cannot hold. Bytes past the 222nd are ignored.
std::optional<ProtectionSettings> DecodeSettingsFile(std::string_view bytes);
// The same, telling in `why` what keeps the file from loading: its length, or the setting,
// the bytes and the text of the field that holds no value the setting can.
std::optional<ProtectionSettings> DecodeSettingsFile(std::string_view bytes, std::string& why);

}  // namespace ovcurve
