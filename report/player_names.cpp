#include "report/player_names.hpp"

#include <algorithm>

#include "model/unhandled_error.hpp"
#include "report/integer_text.hpp"
#include "report/utf8.hpp"

namespace tarvik {

PlayerNames::PlayerNames(const PlayerTable& players) {
  keys_.reserve(players.size());
  names_.reserve(players.size());
  for (const auto& [key, player] : players) {
    keys_.push_back(key);
    names_.push_back(decodeByteText(player.name));
  }
}

std::string_view PlayerNames::operator()(std::int32_t key) const {
  const auto found = std::lower_bound(keys_.begin(), keys_.end(), key);
  if (found == keys_.end() || *found != key) throw UnhandledError(missingKeyMessage(key));
  return names_[static_cast<std::size_t>(found - keys_.begin())];
}

std::string missingKeyMessage(std::int32_t key) {
  std::string message = "IntMap.!: key ";
  appendSigned(message, key);
  message += " is not an element of the map";
  return message;
}

}  // namespace tarvik
