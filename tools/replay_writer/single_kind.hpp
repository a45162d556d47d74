#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "replay_writer/long_match.hpp"

namespace tarvik::replay_writer {

// Replays made of one kind of record only, each at its most demanding on
// memory: the smallest records of its kind (where fixed costs weigh most)
// or the largest (where copies would). Every action is acted by a player of
// the player list and names only players the table holds, so that a report
// of the whole replay runs to its end.
enum class SingleKind {
  DiscMoves,            // disc moves without frame deltas
  TimedDiscMoves,       // disc moves, each with a frame delta (a time update)
  FullPingBroadcasts,   // ping updates of 255 pings
  EmptyPingBroadcasts,  // ping updates without pings
  EmptyChats,
  LongChats,            // messages of 200 bytes
  AvatarChanges,        // avatars of 2 bytes
  KickedDepartures,     // kicks with a reason of 20 bytes
  PlainDepartures,      // departures without reason
  TeamChanges,
  StartsAndStops,
  NewPlayersLongNames,  // joining players with distinct ids and names of 1000 bytes
  NewPlayersNoNames,    // joining players with distinct ids, empty names and countries
  RejoiningPlayers,     // joining players that all take the same id
  NewPlayersBadNames,   // distinct ids, names of 200 bytes that are not UTF-8
  Discs,                // the disc list only (a match in progress), no actions
  ListedPlayers,        // the player list only, distinct ids, short texts
};

struct SingleKindInfo {
  SingleKind kind;
  std::string_view name;
};

// Every kind with a short name for tables, in declaration order.
const std::vector<SingleKindInfo>& singleKinds();

// A replay whose inflated body holds about `bodyBytes` bytes of records of
// `kind`, written at zlib level `level`. actionCount counts the records of
// the kind (discs and listed players included).
LongMatch makeSingleKindMatch(SingleKind kind, std::size_t bodyBytes, int level = 1);

}  // namespace tarvik::replay_writer
