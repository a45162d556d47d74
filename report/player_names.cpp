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

bool isAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

PlayerNames::PlayerNames(const PlayerTable& players) : players_(players) {
  std::size_t place = 0;
  while (place < players.size() && players.keyAt(place) < 0) ++place;
  for (; place < players.size() && players.keyAt(place) < kSlotLimit; ++place) {
    const auto key = static_cast<std::size_t>(players.keyAt(place));
    slots_.resize(key + 1, -1);
    smallNames_.resize(key + 1);
    slots_[key] = static_cast<std::int32_t>(place);
    const ByteView name = players.nameAt(place);
    if (name.size() <= kSmallNameBytes) smallNames_[key] = decodeByteText(name);
  }
}

std::string_view PlayerNames::operator()(std::int32_t key, std::string& scratch) const {
  std::size_t place = 0;
  if (static_cast<std::uint32_t>(key) < slots_.size()) {
    const auto small = static_cast<std::size_t>(key);
    if (smallNames_[small]) return *smallNames_[small];
    if (slots_[small] < 0) fail(key);
    place = static_cast<std::size_t>(slots_[small]);
  } else {
    const auto found = players_.find(key);
    if (!found) fail(key);
    place = *found;
  }
  const ByteView name = players_.nameAt(place);
  if (isAscii(name)) return name;
  scratch.clear();
  appendDecodedByteText(scratch, name);
  return scratch;
}

void PlayerNames::fail(std::int32_t key) { throw UnhandledError(missingKeyMessage(key)); }

}  // namespace tarvik
