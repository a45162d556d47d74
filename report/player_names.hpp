#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/replay.hpp"

namespace tarvik {

// The decoded names of the player table for the event section. A key the
// table does not hold raises UnhandledError at the lookup that asks for it.
// Nothing is copied for the players at large: a name is decoded when it is
// asked for (unless it is plain ASCII, which decodes to itself), so that a
// table of a great many players costs no more memory here.
class PlayerNames {
 public:
  explicit PlayerNames(const PlayerTable& players);

  // The decoded name under `key`: the table's own bytes, or the name decoded
  // into `scratch` (valid until `scratch` next changes).
  [[nodiscard]] std::string_view operator()(std::int32_t key, std::string& scratch) const;

  // The small keys run from 0 to smallKeyEnd(); smallKeyName is the decoded
  // name of one of them, formed once, or null when the table lacks it or its
  // name is longer than kSmallNameBytes in the file.
  static constexpr std::size_t kSmallNameBytes = 64;
  [[nodiscard]] std::size_t smallKeyEnd() const { return smallNames_.size(); }
  [[nodiscard]] const std::string* smallKeyName(std::size_t key) const {
    const auto& name = smallNames_[key];
    return name ? &*name : nullptr;
  }

 private:
  [[noreturn]] static void fail(std::int32_t key);

  const PlayerTable& players_;
  // For the small ids that games hand out: the place of key k in the table
  // at slots_[k], or -1; and the decoded short names.
  std::vector<std::int32_t> slots_;
  std::vector<std::optional<std::string>> smallNames_;
};

}  // namespace tarvik
