#pragma once
// The host's files: the real disk, relative to the current directory.
#include <memory>

#include "platform/file_store.h"

namespace ovcurve {

// The real disk, relative to the current directory.
std::unique_ptr<FileStore> MakeDiskFileStore();

// The run-time error number for a C library errno value of a failed file operation.
int FileErrorNumber(int errnoValue);

}  // namespace ovcurve
