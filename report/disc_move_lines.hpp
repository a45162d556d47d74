#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "io/writer.hpp"
#include "model/input.hpp"
#include "report/padded_text.hpp"
#include "report/player_names.hpp"
#include "report/timestamp.hpp"

namespace tarvik {

// The lines of disc moves, nearly all the event lines of a long match:
// "<stamp>: <name> <input text>\n". Their pieces are formed ahead, the
// names once a player and the 32 input texts at the start, each in a slot of
// fixed size with its line feeds already CR LF, so that a line is three
// copies of constant size straight into the writer's buffer.
class DiscMoveLines {
 public:
  explicit DiscMoveLines(const PlayerNames& players);

  // Writes the line and returns true; or writes nothing and returns false
  // when a piece has no slot: an actor outside the small keys or the table,
  // a long name, an input byte without table entry. The general path then
  // forms that line, and raises its error.
  bool write(Writer& out, const LineStart& start, std::int32_t actor, std::uint8_t inputByte) const {
    if (static_cast<std::uint32_t>(actor) >= names_.size() || inputByte >= kInputTableSize) return false;
    const NameSlot& name = names_[static_cast<std::size_t>(actor)];
    if (name.empty()) return false;
    out.startLine();
    char* at = out.room(LineStart::kSlotSize + NameSlot::kSlotSize + EndSlot::kSlotSize);
    at = start.copyTo(at);
    at = name.copyTo(at);
    at = ends_[inputByte].copyTo(at);
    out.extendLineTo(at);
    out.commitLine();
    return true;
  }

 private:
  // "<name> " (names of up to 21 characters of three UTF-8 bytes fit), and
  // "<input text>\r\n": the longest input text, "moves" with four arrows and
  // " and kicks", takes 29 bytes with its line end.
  using NameSlot = PaddedText<64>;
  using EndSlot = PaddedText<32>;

  std::vector<NameSlot> names_;  // by key; empty where the fast path does not go
  std::array<EndSlot, kInputTableSize> ends_;
};

}  // namespace tarvik
