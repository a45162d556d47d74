#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/replay.hpp"

namespace tarvik {

// The decoded names of the player table, decoded once for the whole event
// section. A key the table does not hold raises UnhandledError at the lookup
// that asks for it.
class PlayerNames {
 public:
  explicit PlayerNames(const PlayerTable& players);

  [[nodiscard]] std::string_view operator()(std::int32_t key) const;

 private:
  [[noreturn]] static void fail(std::int32_t key);

  std::vector<std::int32_t> keys_;  // ascending
  std::vector<std::string> names_;
  // For the small ids that games hand out: the place of key k in names_ at
  // slots_[k], or -1.
  std::vector<std::int32_t> slots_;
};

}  // namespace tarvik
