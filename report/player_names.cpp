#include "report/player_names.hpp"

#include <algorithm>

#include "model/integer_text.hpp"
#include "model/unhandled_error.hpp"
#include "report/utf8.hpp"

namespace tarvik {
namespace {

// Keys from 0 to this bound get a slot: the ids games hand out are small.
constexpr std::int32_t kSlotLimit = 1024;

std::string missingKeyMessage(std::int32_t key) {
  std::string message = "IntMap.!: key ";
  appendSigned(message, key);
  message += " is not an element of the map";
  return message;
}

}  // namespace

PlayerNames::PlayerNames(const PlayerTable& players) {
  keys_.reserve(players.size());
  names_.reserve(players.size());
  for (const auto& [key, player] : players) {
    if (key >= 0 && key < kSlotLimit) {
      if (slots_.size() <= static_cast<std::size_t>(key)) slots_.resize(static_cast<std::size_t>(key) + 1, -1);
      slots_[static_cast<std::size_t>(key)] = static_cast<std::int32_t>(names_.size());
    }
    keys_.push_back(key);
    names_.push_back(decodeByteText(player.name));
  }
}

std::string_view PlayerNames::operator()(std::int32_t key) const {
  if (static_cast<std::uint32_t>(key) < slots_.size()) {
    const std::int32_t slot = slots_[static_cast<std::size_t>(key)];
    if (slot < 0) fail(key);
    return names_[static_cast<std::size_t>(slot)];
  }
  const auto found = std::lower_bound(keys_.begin(), keys_.end(), key);
  if (found == keys_.end() || *found != key) fail(key);
  return names_[static_cast<std::size_t>(found - keys_.begin())];
}

void PlayerNames::fail(std::int32_t key) { throw UnhandledError(missingKeyMessage(key)); }

}  // namespace tarvik
