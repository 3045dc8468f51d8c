#include "app/start_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace ovcurve {
namespace {

// The longest name the L and S dialogs take.
constexpr std::size_t kLongestName = 8;

bool IsNameCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

ErrorOr<std::string> EnterSettingsFolder(const std::string& path) {
  const std::filesystem::path file(path);
  const std::string stem = file.stem().string(), extension = file.extension().string();
  const bool named = !stem.empty() && stem.size() <= kLongestName &&
                     std::all_of(stem.begin(), stem.end(), IsNameCharacter) &&
                     UpperCase(extension) == ".OV1";
  if (!named) {
    return Failure("cannot open " + path +
                   ": a settings file is named with 1 to 8 letters and digits and .OV1");
  }
  const std::string folder = file.parent_path().string();
  if (!folder.empty() && ::chdir(folder.c_str()) != 0)
    return Failure("cannot open " + path + ": " + std::strerror(errno));
  return UpperCase(stem);
}

}  // namespace ovcurve
