#pragma once
// A file name split at its extension, the one place that knows where an extension starts.
#include <string>

namespace ovcurve {

struct PathParts {
  std::string stem;       // everything before the extension's dot
  std::string extension;  // from the dot on (".pdf"), or empty
};

// The extension is the last dot and what follows it, unless that dot is in a folder name.
inline PathParts SplitExtension(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {path, ""};
  return {path.substr(0, dot), path.substr(dot)};
}

}  // namespace ovcurve
