#pragma once

#include <string>
#include <vector>

namespace tarvik {

// The names of the entries of a directory, in no particular order; none when
// it cannot be read. The one place shell completion touches the file system.
std::vector<std::string> directoryEntries(const std::string& directory);

}  // namespace tarvik
