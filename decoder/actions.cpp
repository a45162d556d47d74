#include "decoder/actions.hpp"

#include "decoder/combinators.hpp"
#include "decoder/field_readers.hpp"

namespace tarvik {
namespace {

enum EventCode : std::uint8_t {
  kNewPlayerCode = 0,
  kDepartureCode = 1,
  kChatCode = 2,
  kStartMatchCode = 4,
  kStopMatchCode = 5,
  kDiscMoveCode = 6,
  kTeamChangeCode = 7,
  kChangeAvatarCode = 10,
  kPingBroadcastCode = 15,
};

std::uint32_t loadWord32(const std::uint8_t* at) { return static_cast<std::uint32_t>(loadBigEndian<4>(at)); }

// A disc move without a frame delta: flag, actor, type, input; with one:
// flag, delta, actor, type, input.
constexpr std::size_t kShortestDiscMove = 7;
constexpr std::size_t kLongestDiscMove = 11;

}  // namespace

void ActionReader::pushDiscMovesInPlace(ActionList& events) {
  std::uint32_t frame = state_.curFrame;
  for (;;) {
    const std::uint8_t* next = in_.look(kLongestDiscMove);
    if (next == nullptr || next[0] > 1) break;
    const bool timeUpdate = next[0] == 1;
    const std::size_t size = timeUpdate ? kLongestDiscMove : kShortestDiscMove;
    if (next[size - 2] != kDiscMoveCode) break;
    const std::uint8_t* move = in_.take(size);
    if (timeUpdate) frame += loadWord32(move + 1);  // wraps at 2^32
    events.pushDiscMove(static_cast<std::int32_t>(loadWord32(move + size - 6)), frame, move[size - 1]);
  }
  state_.curFrame = frame;
  state_.checkMemory(events.storageBytes());
}

void ActionReader::push(ActionList& events, const Action& action) {
  if (const auto* join = std::get_if<NewPlayer>(&action.actEvent)) {
    state_.playerTable.addJoined(join->npId, events.pushNewPlayer(action.actPlayerId, action.actFrameCount, *join));
  } else {
    events.push_back(action);
  }
}

Status ActionReader::parseActions(ActionList& events) {
  // Most actions are disc moves that lie wholly inside the chunk: they are
  // taken in place between the actions read by the general readers.
  pushDiscMovesInPlace(events);
  return many(in_, [&] { return parseAction(); },
              [&](const Action& action) {
                push(events, action);
                pushDiscMovesInPlace(events);
              });
}

Result<Action> ActionReader::parseAction() {
  bool timeUpdate = false;
  TARVIK_READ(timeUpdate, labelled(in_, kTimeUpdateLabel, [&] { return parseBool(in_); }));
  if (timeUpdate) {
    std::uint32_t delta = 0;
    TARVIK_READ(delta, in_.word32());
    state_.curFrame += delta;  // wraps at 2^32
  }
  return parseEvent();
}

Result<Action> ActionReader::parseEvent() {
  Action action;
  std::uint32_t actor = 0;
  TARVIK_READ(actor, in_.word32());
  action.actPlayerId = static_cast<std::int32_t>(actor);
  action.actFrameCount = state_.curFrame;
  std::uint8_t code = 0;
  TARVIK_READ(code, in_.byte());
  switch (code) {
    case kDiscMoveCode: {
      std::uint8_t input = 0;
      TARVIK_READ(input, in_.byte());
      action.actEvent = DiscMove{DeferredInput{input}};
      return action;
    }
    case kNewPlayerCode: TARVIK_READ(action.actEvent, parseNewPlayer()); return action;
    case kDepartureCode: TARVIK_READ(action.actEvent, parseDeparture()); return action;
    case kChatCode: {
      std::string_view message;
      TARVIK_READ(message, in_.text(textScratch_));
      action.actEvent = Chat{message};
      return action;
    }
    case kChangeAvatarCode: {
      std::string_view avatar;
      TARVIK_READ(avatar, in_.text(textScratch_));
      action.actEvent = ChangeAvatar{avatar};
      return action;
    }
    case kStartMatchCode: action.actEvent = StartMatch{}; return action;
    case kStopMatchCode: action.actEvent = StopMatch{}; return action;
    case kTeamChangeCode: TARVIK_READ(action.actEvent, parseTeamChange()); return action;
    case kPingBroadcastCode: TARVIK_READ(action.actEvent, parsePingBroadcast()); return action;
    default: return in_.failHere(FailureKind::UnknownEventType, code);
  }
}

Result<Event> ActionReader::parseNewPlayer() {
  NewPlayer event;
  std::uint32_t id = 0;
  TARVIK_READ(id, in_.word32());
  event.npId = static_cast<std::int32_t>(id);
  std::string_view name;
  TARVIK_READ(name, in_.text(textScratch_));
  nameScratch_.assign(name);  // the next reads may replace the chunk it lies in
  event.npName = nameScratch_;
  TARVIK_READ(event.npAdmin, parseBool(in_));
  TARVIK_READ(event.npCountry, in_.text(textScratch_));
  return Event(event);
}

Result<Event> ActionReader::parseDeparture() {
  Departure event;
  std::uint16_t id = 0;
  TARVIK_READ(id, in_.word16());
  event.dId = id;
  TARVIK_READ(event.kicked, parseBool(in_));
  if (event.kicked) {
    std::string_view reason;
    TARVIK_READ(reason, in_.text(textScratch_));
    reasonScratch_.assign(reason);  // the ban flag may lie in the next chunk
    event.reason = ByteView(reasonScratch_);
  }
  TARVIK_READ(event.banned, parseBool(in_));
  return Event(event);
}

Result<Event> ActionReader::parseTeamChange() {
  TeamChange event;
  TARVIK_READ(event.playerId, in_.word32());
  TARVIK_READ(event.team, parseTeam(in_));
  return Event(event);
}

Result<Event> ActionReader::parsePingBroadcast() {
  std::uint8_t n = 0;
  TARVIK_READ(n, in_.byte());
  if (const std::uint8_t* inChunk = in_.take(n)) return Event(PingBroadcast{PingList({inChunk, n})});
  std::size_t read = 0;
  TARVIK_CHECK(count(n, [&] { return in_.byte(); }, [&](std::uint8_t quarter) { pingBytes_[read++] = quarter; }));
  return Event(PingBroadcast{PingList({pingBytes_.data(), n})});
}

}  // namespace tarvik
