#include "platform/memory_file_store.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/error_numbers.h"

namespace ovcurve {

namespace {

bool SameButCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

MemoryFileStore::MemoryFileStore(std::shared_ptr<FileMap> files) : files_(std::move(files)) {}

int MemoryFileStore::Open(std::string_view name, FilePurpose purpose) {
  Abandon();
  // The disk takes no empty name and no name with a folder in it.
  if (name.empty() || name.find('/') != std::string_view::npos) return error::kBadFileName;
  name_ = std::string(name);
  purpose_ = purpose;
  switch (purpose) {
    case FilePurpose::ReadSequential:
      if (!files_->contains(name_)) {
        // Names from DOS disks may have been copied in lower case, as on the disk.
        const auto match = std::find_if(files_->begin(), files_->end(),
                                        [&](const auto& f) { return SameButCase(f.first, name_); });
        if (match == files_->end()) return error::kFileNotFound;
        name_ = match->first;
      }
      break;
    case FilePurpose::WriteSequential: (*files_)[name_].clear(); break;
    case FilePurpose::ReadWrite: (*files_)[name_]; break;
    case FilePurpose::Replace: replacement_.emplace(); break;
  }
  open_ = true;
  return 0;
}

std::string* MemoryFileStore::Content() {
  return replacement_ ? &*replacement_ : &(*files_)[name_];
}

int MemoryFileStore::WriteAt(std::int64_t position, std::string_view bytes) {
  if (!open_ || position < 1) return error::kBadFileNameOrNumber;
  // A file opened for reading only refuses writing, as the disk's does.
  if (purpose_ == FilePurpose::ReadSequential) return error::kPathFileAccess;
  std::string& content = *Content();
  const auto at = static_cast<std::size_t>(position - 1);
  if (content.size() < at + bytes.size()) content.resize(at + bytes.size(), '\0');
  content.replace(at, bytes.size(), bytes);
  return 0;
}

int MemoryFileStore::ReadAt(std::int64_t position, int length, std::string& out) {
  out.clear();
  if (!open_ || position < 1 || length < 0) return error::kBadFileNameOrNumber;
  // A file opened for writing only refuses reading, as the disk's does.
  if (purpose_ == FilePurpose::WriteSequential) return error::kPathFileAccess;
  const std::string& content = *Content();
  const auto at = static_cast<std::size_t>(position - 1);
  if (at < content.size()) out = content.substr(at, static_cast<std::size_t>(length));
  return 0;
}

int MemoryFileStore::Close() {
  if (open_ && replacement_) (*files_)[name_] = std::move(*replacement_);
  Abandon();
  return 0;
}

void MemoryFileStore::Abandon() {
  replacement_.reset();
  open_ = false;
}

}  // namespace ovcurve
