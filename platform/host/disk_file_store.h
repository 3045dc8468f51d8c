#pragma once
// The host's files: the real disk, relative to the current directory.
#include <memory>
#include <string>

#include "platform/file_store.h"

namespace ovcurve {

// The real disk: the files of `folder`, by default the current directory.
std::unique_ptr<FileStore> MakeDiskFileStore(const std::string& folder = "");

// The run-time error number for a C library errno value of a failed file operation.
int FileErrorNumber(int errnoValue);

}  // namespace ovcurve
