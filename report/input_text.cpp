#include "report/input_text.hpp"

#include <array>
#include <string_view>

#include "report/printf.hpp"

namespace tarvik {
namespace {

std::string_view directionArrow(Direction direction) {
  static constexpr std::array<std::string_view, 4> kArrows = {"\u2191", "\u2190", "\u2193", "\u2192"};
  return kArrows[static_cast<std::size_t>(direction)];
}

}  // namespace

void appendInputText(std::string& out, const Input& input) {
  std::string arrows;
  for (Direction direction : input.directions) arrows.append(directionArrow(direction));
  switch (input.kind) {
    case InputKind::Nop: out.append("stops moving"); return;
    case InputKind::Kick: out.append("kicks"); return;
    case InputKind::Move: appendPrintf<"moves %s">(out, {arrows}); return;
    case InputKind::MoveKick: appendPrintf<"moves %s and kicks">(out, {arrows}); return;
  }
}

}  // namespace tarvik
