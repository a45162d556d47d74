#include "cli/file_names.hpp"

#include <filesystem>
#include <system_error>

namespace tarvik {

std::vector<std::string> directoryEntries(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator entry(directory, error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    names.push_back(entry->path().filename().string());
  }
  return names;
}

}  // namespace tarvik
