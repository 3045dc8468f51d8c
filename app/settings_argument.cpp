#include "app/settings_argument.h"

#include "platform/error_numbers.h"
#include "platform/file_store.h"
#include "platform/host/disk_file_store.h"
#include "settings_file/settings_record.h"

namespace ovcurve {

ErrorOr<std::string> ReadSettingsBytes(std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = path.substr(folder.size());
  const auto files = MakeDiskFileStore(folder);
  int e = files->Open(name, FilePurpose::ReadSequential);
  if (e == error::kFileNotFound && name.find('.') == std::string::npos &&
      files->Open(name + ".OV1", FilePurpose::ReadSequential) == 0) {
    path += ".OV1";
    e = 0;
  }
  std::string bytes;
  if (e == 0) e = files->ReadAt(1, kSettingsFileBytes, bytes);
  if (const int closed = files->Close(); e == 0) e = closed;
  if (e == 0) return bytes;
  // The file service's words for it, or the run-time error's.
  const std::string words = files->LastProblem();
  return Failure(
      "cannot read " + path + ": " +
      (words.empty() ? error::Condition(e) + (" (error " + std::to_string(e) + ")") : words));
}

}  // namespace ovcurve
