#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tarvik::fuzz {

// Writes `bytes` as the seed file `name` in `directory`; false when it
// cannot.
inline bool writeSeedFile(const std::string& directory, const std::string& name, std::string_view bytes) {
  std::FILE* out = std::fopen((directory + "/" + name).c_str(), "wb");
  if (out == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && ok;
}

}  // namespace tarvik::fuzz
