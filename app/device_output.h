#pragma once
// A print job's bytes to a device or a FIFO named as an output, as a printer takes them: a
// printer that stops taking bytes must not keep the program waiting for ever.
#include <string>
#include <string_view>

#include "errors/error_or.h"

namespace ovcurve {

// Whether `path` names a device, FIFO or terminal, written where it is.
bool IsDeviceOutput(const std::string& path);

// Writes `bytes` to the device or FIFO `path`: opened at once (a FIFO that no program reads
// is refused), each write waited on for at most `timeoutSeconds` (0: as long as it takes).
// The reason says which failure it was.
ErrorOr<void> SendToDevice(const std::string& path, std::string_view bytes, double timeoutSeconds);

}  // namespace ovcurve
