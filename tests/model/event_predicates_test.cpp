#include "model/event_predicates.hpp"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace tarvik {
namespace {

using Predicate = bool (*)(const Event&);

constexpr std::array<Predicate, kEventKindCount> kPredicates = {
    isNewPlayer, isDeparture, isChangeAvatar, isChat,       isStartMatch,
    isStopMatch, isTeamChange, isDiscMove,    isPingBroadcast, isTimeUpdate};

TEST(EventPredicates, ExactlyThePredicateOfTheKindHolds) {
  const Ping pings[] = {{0, 4}};
  const std::uint8_t quarters[] = {1};
  const Event events[] = {
      NewPlayer{-1, "", false, ""},
      Departure{1, false, false, std::nullopt},
      Departure{1, true, true, ByteView("why")},
      ChangeAvatar{""},
      Chat{""},
      StartMatch{},
      StopMatch{},
      TeamChange{0, Team::Red},
      DiscMove{DeferredInput{0}},
      DiscMove{DeferredInput{255}},  // never looked up
      PingBroadcast{},
      PingBroadcast{pings},
      PingBroadcast{PingList(quarters)},
      TimeUpdate{},
  };
  for (const Event& event : events) {
    SCOPED_TRACE(event.index());
    for (std::size_t kind = 0; kind < kPredicates.size(); ++kind) {
      EXPECT_EQ(kPredicates[kind](event), kind == event.index()) << "predicate " << kind;
    }
  }
}

}  // namespace
}  // namespace tarvik
