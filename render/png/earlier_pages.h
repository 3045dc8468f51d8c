#pragma once
// The pages an earlier run left under a PNG name: a set of pages NAME-page-N.png replaces the
// set before it whole, so that no reader takes an old page for one of the new set.
#include <cstddef>
#include <string>

#include "errors/error_or.h"

namespace ovcurve {

// True when `name` (a file name, no folder) is page N of the set for the PNG name `base`
// (also no folder): base's stem, "-page-", N in decimal (1 or more, no leading zero), base's
// extension.
bool IsPageOfSet(const std::string& name, const std::string& base);

// Removes the pages of the set for `path` beyond the `count` pages just written there (all of
// them when one page went to `path` itself); only files and links of that exact pattern are
// touched. The reason when one of them could not be removed.
ErrorOr<void> RemoveEarlierPages(const std::string& path, std::size_t count);

}  // namespace ovcurve
