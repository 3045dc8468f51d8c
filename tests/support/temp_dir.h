#pragma once
// A fresh temporary folder, removed with everything in it at the end of the test; on request
// also the current directory for its life, since the program keeps its settings files and
// numbered print jobs in the current directory.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace ovcurve::testing {

class TempDir {
 public:
  enum class Current { Stay, Enter };

  explicit TempDir(Current current = Current::Stay) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ovcurve-test-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
    if (current == Current::Enter && !path_.empty()) {
      previous_ = std::filesystem::current_path();
      std::filesystem::current_path(path_);
    }
  }
  ~TempDir() {
    std::error_code ignored;
    if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;  // empty unless the folder was entered
};

}  // namespace ovcurve::testing
