#pragma once
// The whole settings file: 222 bytes, eleven number fields of 20 bytes in the order of the
// main screen's menu, then the two characters of the line frequency. No header, no line ends.
// Where each setting stands is the settings table's file position (model/settings_table.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors/error_or.h"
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

// The settings a file holds, or why it cannot be loaded whole: it is shorter than 222 bytes
// (its length), or a field holds no value its setting can (the setting, the bytes and the
// text of the field). Bytes past the 222nd are ignored.
ErrorOr<ProtectionSettings> DecodeSettingsFile(std::string_view bytes);

// The same for the bytes of the file named `path`, the reason saying so: "PATH: not a settings
// file the program can load: ...".
ErrorOr<ProtectionSettings> DecodeSettingsBytes(const std::string& path, std::string_view bytes);

}  // namespace ovcurve
