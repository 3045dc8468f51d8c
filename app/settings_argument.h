#pragma once
// The settings file a subcommand is given, read as the L command reads it: a regular file,
// found by a case-blind match of its name, and no more of it than the format holds. The
// program's own names leave ".OV1" out, and so may the word: it gains the extension when
// only the name with it exists.
#include <string>

#include "errors/error_or.h"
#include "model/protection_settings.h"
// DecodeSettingsBytes, for the bytes read.
#include "settings_file/settings_record.h"

namespace ovcurve {

// The file's bytes, `path` gaining ".OV1" when that is the name found; the reason
// ("cannot read NAME: ...") for a file that cannot be read.
ErrorOr<std::string> ReadSettingsBytes(std::string& path);

}  // namespace ovcurve
