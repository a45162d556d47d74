#include "report/disc_move_lines.hpp"

#include <string>

#include "report/input_text.hpp"
#include "report/utf8.hpp"

namespace tarvik {
namespace {

// Keys from 0 to this bound get a slot: the ids games hand out are small.
constexpr std::int32_t kSlotLimit = 1024;

std::string withCrLf(std::string_view text) {
  std::string bytes(2 * text.size(), '\0');
  bytes.resize(static_cast<std::size_t>(copyWithCrLf(bytes.data(), text) - bytes.data()));
  return bytes;
}

}  // namespace

DiscMoveLines::DiscMoveLines(const PlayerTable& players) {
  for (const auto& [key, player] : players) {
    if (key < 0 || key >= kSlotLimit) continue;
    if (names_.size() <= static_cast<std::size_t>(key)) names_.resize(static_cast<std::size_t>(key) + 1);
    // A name too long for its slot leaves it empty, and its lines take the
    // general path.
    static_cast<void>(names_[static_cast<std::size_t>(key)].assign(withCrLf(decodeByteText(player.name)) + ' '));
  }
  for (int byte = 0; byte < kInputTableSize; ++byte) {
    std::string end;
    appendInputText(end, inputTableEntry(static_cast<std::uint8_t>(byte)));
    end.append("\r\n");
    static_cast<void>(ends_[static_cast<std::size_t>(byte)].assign(end));
  }
}

}  // namespace tarvik
