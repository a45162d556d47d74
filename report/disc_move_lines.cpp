#include "report/disc_move_lines.hpp"

#include <string>

#include "report/input_text.hpp"

namespace tarvik {
namespace {

std::string withCrLf(std::string_view text) {
  std::string bytes(2 * text.size(), '\0');
  bytes.resize(static_cast<std::size_t>(copyWithCrLf(bytes.data(), text) - bytes.data()));
  return bytes;
}

}  // namespace

DiscMoveLines::DiscMoveLines(const PlayerNames& players) : names_(players.smallKeyEnd()) {
  for (std::size_t key = 0; key < names_.size(); ++key) {
    const std::string* name = players.smallKeyName(key);
    // A name too long for its slot leaves it empty, and its lines take the
    // general path.
    if (name != nullptr) static_cast<void>(names_[key].assign(withCrLf(*name) + ' '));
  }
  for (int byte = 0; byte < kInputTableSize; ++byte) {
    std::string end;
    appendInputText(end, inputTableEntry(static_cast<std::uint8_t>(byte)));
    end.append("\r\n");
    static_cast<void>(ends_[static_cast<std::size_t>(byte)].assign(end));
  }
}

}  // namespace tarvik
