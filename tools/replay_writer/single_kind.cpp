#include "replay_writer/single_kind.hpp"

#include <string>

#include "replay_writer/replay_writer.hpp"

namespace tarvik::replay_writer {
namespace {

// The one listed player that acts and is named by every action.
constexpr std::uint32_t kActor = 1;

PlayerRecord actingPlayer() {
  PlayerRecord player;
  player.id = kActor;
  player.name = "Ann";
  player.country = "de";
  return player;
}

// Appends one record of the kind; `n` numbers the records from 0.
void appendRecord(BodyWriter& body, SingleKind kind, std::uint32_t n) {
  static const std::string kLongChat(200, 'c');
  static const std::string kLongName(1000, 'n');
  static const std::string kBadName(200, '\xff');
  static const std::vector<std::uint8_t> kPings(255, 17);
  const ActionHead head{0, 0, kActor};
  switch (kind) {
    case SingleKind::DiscMoves: body.discMove(head, static_cast<std::uint8_t>(n % 32)); return;
    case SingleKind::TimedDiscMoves: body.discMove(ActionHead{1, 1, kActor}, static_cast<std::uint8_t>(n % 32)); return;
    case SingleKind::FullPingBroadcasts: body.pingBroadcast(head, kPings); return;
    case SingleKind::EmptyPingBroadcasts: body.pingBroadcast(head, {}); return;
    case SingleKind::EmptyChats: body.chat(head, ""); return;
    case SingleKind::LongChats: body.chat(head, kLongChat); return;
    case SingleKind::AvatarChanges: body.changeAvatar(head, "XY"); return;
    case SingleKind::KickedDepartures: body.departure(head, kActor, 1, "spamming the chat...", n % 2); return;
    case SingleKind::PlainDepartures: body.departure(head, kActor, 0, "", 0); return;
    case SingleKind::TeamChanges: body.teamChange(head, kActor, static_cast<std::uint8_t>(n % 3)); return;
    case SingleKind::StartsAndStops:
      if (n % 2 == 0) {
        body.startMatch(head);
      } else {
        body.stopMatch(head);
      }
      return;
    case SingleKind::NewPlayersLongNames: body.newPlayer(head, kActor + 1 + n, kLongName, 0, "fr"); return;
    case SingleKind::NewPlayersNoNames: body.newPlayer(head, kActor + 1 + n, "", 0, ""); return;
    case SingleKind::RejoiningPlayers: body.newPlayer(head, kActor + 1, "Bob", 1, "br"); return;
    case SingleKind::NewPlayersBadNames: body.newPlayer(head, kActor + 1 + n, kBadName, 0, "fr"); return;
    case SingleKind::Discs: body.disc(DiscRecord{}); return;
    case SingleKind::ListedPlayers: {
      PlayerRecord player;
      player.id = kActor + 1 + n;
      body.player(player);
      return;
    }
  }
}

// The records of the kind until the body holds `bodyBytes`.
std::uint32_t appendRecords(BodyWriter& body, SingleKind kind, std::size_t bodyBytes) {
  std::uint32_t n = 0;
  while (body.size() < bodyBytes) appendRecord(body, kind, n++);
  return n;
}

// The count of a list section, filled in once the records are written.
void patchCount(BodyWriter& body, std::size_t at, std::uint32_t count) {
  BodyWriter bytes;
  bytes.u32(count);
  std::string whole = body.bytes();
  whole.replace(at, 4, bytes.bytes());
  body = BodyWriter();
  body.raw(whole);
}

}  // namespace

const std::vector<SingleKindInfo>& singleKinds() {
  static const std::vector<SingleKindInfo> kinds = {
      {SingleKind::DiscMoves, "disc moves"},
      {SingleKind::TimedDiscMoves, "disc moves with time updates"},
      {SingleKind::FullPingBroadcasts, "ping updates, 255 pings"},
      {SingleKind::EmptyPingBroadcasts, "ping updates, no pings"},
      {SingleKind::EmptyChats, "chat, empty"},
      {SingleKind::LongChats, "chat, 200 bytes"},
      {SingleKind::AvatarChanges, "avatar changes"},
      {SingleKind::KickedDepartures, "kicks and bans with reasons"},
      {SingleKind::PlainDepartures, "departures"},
      {SingleKind::TeamChanges, "team changes"},
      {SingleKind::StartsAndStops, "match starts and stops"},
      {SingleKind::NewPlayersLongNames, "new players, long names"},
      {SingleKind::NewPlayersNoNames, "new players, empty names"},
      {SingleKind::RejoiningPlayers, "new players, one id"},
      {SingleKind::NewPlayersBadNames, "new players, names not UTF-8"},
      {SingleKind::Discs, "discs"},
      {SingleKind::ListedPlayers, "listed players"},
  };
  return kinds;
}

LongMatch makeSingleKindMatch(SingleKind kind, std::size_t bodyBytes, int level) {
  BodyWriter body;
  body.firstFrame(0).room(RoomRecord{});
  std::uint32_t records = 0;
  if (kind == SingleKind::Discs) {
    body.inProgress(1);
    const std::size_t countAt = body.size();
    body.discCount(0);
    records = appendRecords(body, kind, bodyBytes);
    patchCount(body, countAt, records);
    body.players(std::vector<PlayerRecord>{actingPlayer()}).zeroBytes();
  } else if (kind == SingleKind::ListedPlayers) {
    body.inProgress(0);
    const std::size_t countAt = body.size();
    body.playerCount(0).player(actingPlayer());
    records = appendRecords(body, kind, bodyBytes);
    patchCount(body, countAt, records + 1);
    body.zeroBytes();
  } else {
    body.inProgress(0).players(std::vector<PlayerRecord>{actingPlayer()}).zeroBytes();
    records = appendRecords(body, kind, bodyBytes);
  }
  LongMatch match;
  match.bodySize = body.size();
  match.actionCount = records;
  match.file = replayFile(Head{5, "HBRP", records}, compressBody(body.bytes(), level));
  return match;
}

}  // namespace tarvik::replay_writer
