#include "report/player_section.hpp"

#include <string>

#include "model/integer_text.hpp"
#include "report/utf8.hpp"

namespace tarvik {
namespace {

std::string_view trueFalse(bool flag) { return flag ? "True" : "False"; }

std::string discIdText(std::uint32_t discId) {
  if (discId == kNoDisc) return "(none)";
  std::string text;
  appendUnsigned(text, discId);
  return text;
}

void printPlayer(ReportLines& lines, std::int32_t id, const Player& player) {
  lines.line<"#%d %s%s\n">({id, decodeByteText(player.name), player.admin ? " (admin)" : ""});
  if (!player.initial) lines.line<"  This player joined the room during the replay.\n">({});
  lines.line<"  Team: %s\n">({teamName(player.team)});
  lines.line<"  Number: %d\n">({player.number});
  lines.line<"  Avatar: %s\n">({decodeByteText(player.avatar)});
  lines.line<"  Input: %d\n">({player.input});
  // The auto-kick flag has always been shown under this label.
  lines.line<"  Banned: %s\n">({trueFalse(player.autoKick)});
  lines.line<"  Desynced: %s\n">({trueFalse(player.desync)});
  lines.line<"  Country: %s\n">({decodeByteText(player.country)});
  lines.line<"  Handicap: %d\n">({player.handicap});
  lines.line<"  Disc ID: %s\n">({discIdText(player.pDiscId)});
}

}  // namespace

void printPlayers(ReportLines& lines, const PlayerTable& players) {
  lines.heading("Players:");
  for (const auto& [id, player] : players) printPlayer(lines, id, player);
}

}  // namespace tarvik
