#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "model/deferred.hpp"
#include "model/enums.hpp"

namespace tarvik {

// A byte text as stored in the replay: bytes, no encoding. Events hold views;
// the bytes live in the ActionList (or, for values built by hand, with the
// caller).
using ByteView = std::string_view;

struct NewPlayer {
  std::int32_t npId = 0;
  ByteView npName;
  bool npAdmin = false;
  ByteView npCountry;
};

struct Departure {
  std::uint32_t dId = 0;
  bool kicked = false;
  bool banned = false;
  std::optional<ByteView> reason;
};

struct ChangeAvatar {
  ByteView avatar;
};

struct Chat {
  ByteView message;
};

struct StartMatch {};
struct StopMatch {};

struct TeamChange {
  std::uint32_t playerId = 0;
  Team team = Team::Spec;
};

struct DiscMove {
  DeferredInput input;
};

// One entry of a ping update: the player's place in the list and the ping in
// milliseconds (the file's byte times 4).
struct Ping {
  std::uint32_t index = 0;
  std::uint16_t ping = 0;
};

struct PingBroadcast {
  std::span<const Ping> pings;
};

struct TimeUpdate {};

// The alternatives stand in the declaration order of the event kinds, so
// index() is the kind number.
using Event = std::variant<NewPlayer, Departure, ChangeAvatar, Chat, StartMatch, StopMatch,
                           TeamChange, DiscMove, PingBroadcast, TimeUpdate>;

enum class EventKind : std::uint8_t {
  NewPlayer,
  Departure,
  ChangeAvatar,
  Chat,
  StartMatch,
  StopMatch,
  TeamChange,
  DiscMove,
  PingBroadcast,
  TimeUpdate,
};

inline constexpr int kEventKindCount = 10;

inline EventKind kindOf(const Event& event) { return static_cast<EventKind>(event.index()); }

// Selectors of the named event fields; each throws UnhandledError
// "No match in record selector <field>" for an event of another kind.
std::int32_t npId(const Event& event);
ByteView npName(const Event& event);
bool npAdmin(const Event& event);
ByteView npCountry(const Event& event);
std::uint32_t dId(const Event& event);
bool kicked(const Event& event);
bool banned(const Event& event);
std::optional<ByteView> reason(const Event& event);

}  // namespace tarvik
