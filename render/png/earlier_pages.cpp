#include "render/png/earlier_pages.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "render/path_parts.h"

namespace ovcurve {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPageMark = "-page-";

// The page number N of a set's page name, 0 when `name` is none.
std::size_t PageNumber(const std::string& name, const std::string& base) {
  const PathParts parts = SplitExtension(base);
  const std::string head = parts.stem + std::string(kPageMark);
  if (name.size() <= head.size() + parts.extension.size() || name.rfind(head, 0) != 0 ||
      name.compare(name.size() - parts.extension.size(), parts.extension.size(), parts.extension) !=
          0)
    return 0;
  const std::string_view digits(name.data() + head.size(),
                                name.size() - head.size() - parts.extension.size());
  if (digits.front() == '0' || !std::all_of(digits.begin(), digits.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
      }))
    return 0;
  std::size_t n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // A number too large for any set is a page of none this program writes; it is left alone.
  return error == std::errc() && end == digits.data() + digits.size() ? n : 0;
}

}  // namespace

bool IsPageOfSet(const std::string& name, const std::string& base) {
  return PageNumber(name, base) != 0;
}

ErrorOr<void> RemoveEarlierPages(const std::string& path, std::size_t count) {
  const fs::path target(path);
  const std::string base = target.filename().string();
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // A set of one page is the file itself: every numbered page is an earlier run's.
  const std::size_t kept = count > 1 ? count : 0;
  std::error_code ec;
  std::vector<fs::path> earlier;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Named as the output was: beside it, with its folder if it had one.
    if (PageNumber(name, base) > kept)
      earlier.push_back(target.has_parent_path() ? folder / name : fs::path(name));
  }
  if (ec) return Failure("cannot look for earlier pages of " + path + ": " + ec.message());
  std::sort(earlier.begin(), earlier.end());
  for (const fs::path& page : earlier) {
    const fs::file_status status = fs::symlink_status(page, ec);
    if (!ec && !fs::is_regular_file(status) && !fs::is_symlink(status))
      return Failure("cannot remove " + page.string() +
                     ", a page of an earlier run: it is not a file");
    if (!ec) fs::remove(page, ec);
    if (ec)
      return Failure("cannot remove " + page.string() +
                     ", a page of an earlier run: " + ec.message());
  }
  return {};
}

}  // namespace ovcurve
