#include "app/console_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "errors/shown_text.h"

namespace ovcurve {

namespace {

void TellLine(std::string_view line) {
  const std::string shown = ShownText(line) + "\n";
  std::fputs(shown.c_str(), stderr);
}

}  // namespace

void Tell(std::string_view message) { TellLine("ovcurve: " + std::string(message)); }

void TellProblems(const std::string& name, const std::vector<StreamProblem>& problems) {
  for (const std::string& line : ProblemLines(name, problems)) TellLine(line);
}

std::string ShownReport(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    shown += ShownText(text.substr(at, end - at));
    if (end < text.size()) shown += '\n';
    at = end + 1;
  }
  return shown;
}

ErrorOr<void> WriteStandardText(std::string_view text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
    return {};
  // A stream that failed earlier keeps failing without telling why again.
  const int error = errno != 0 ? errno : EIO;
  std::clearerr(stdout);
  return Failure(std::string("cannot write the standard output: ") + std::strerror(error));
}

}  // namespace ovcurve
