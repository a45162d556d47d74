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

  // The small keys run from 0 to smallKeyEnd(); smallKeyName is the decoded
  // name of one of them, or null when the table lacks it.
  [[nodiscard]] std::size_t smallKeyEnd() const { return slots_.size(); }
  [[nodiscard]] const std::string* smallKeyName(std::size_t key) const {
    const std::int32_t slot = slots_[key];
    return slot < 0 ? nullptr : &names_[static_cast<std::size_t>(slot)];
  }

 private:
  [[noreturn]] static void fail(std::int32_t key);

  std::vector<std::int32_t> keys_;  // ascending
  std::vector<std::string> names_;
  // For the small ids that games hand out: the place of key k in names_ at
  // slots_[k], or -1.
  std::vector<std::int32_t> slots_;
};

}  // namespace tarvik
