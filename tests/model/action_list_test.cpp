#include "model/action.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

// Texts of every length a record's length fields may take: 1, 2 or 4 bytes;
// ping updates in the file's form and as pairs.
std::vector<Action> sampleActions(const std::string& longText, const std::vector<std::uint8_t>& pings,
                                  const std::vector<Ping>& pairs) {
  static const std::string middle(300, 'm');
  return {
      {5, 0, NewPlayer{-1, "Ann", true, "de"}},
      {5, 0, NewPlayer{7, longText, false, ""}},
      {5, 0, NewPlayer{8, "Bo", false, middle}},
      {2, 12, Chat{middle}},
      {-1, 10, Departure{65535, true, false, ByteView("")}},
      {2, 10, Departure{3, false, true, std::nullopt}},
      {2, 10, Departure{70000, true, true, ByteView(longText)}},
      {2, 11, ChangeAvatar{"XY"}},
      {2, 12, Chat{longText}},
      {0, 13, StartMatch{}},
      {0, 14, StopMatch{}},
      {7, 15, TeamChange{4294967295u, Team::Blue}},
      {7, 16, DiscMove{DeferredInput{200}}},
      {7, 17, PingBroadcast{PingList(pings)}},
      {7, 17, PingBroadcast{pairs}},
      {7, 18, PingBroadcast{}},
      {7, 19, TimeUpdate{}},
  };
}

void expectSameAction(const Action& expected, const Action& actual) {
  EXPECT_EQ(expected.actPlayerId, actual.actPlayerId);
  EXPECT_EQ(expected.actFrameCount, actual.actFrameCount);
  ASSERT_EQ(expected.actEvent.index(), actual.actEvent.index());
  std::visit(
      [&](const auto& want) {
        using Kind = std::decay_t<decltype(want)>;
        const auto& got = std::get<Kind>(actual.actEvent);
        if constexpr (std::is_same_v<Kind, NewPlayer>) {
          EXPECT_EQ(want.npId, got.npId);
          EXPECT_EQ(want.npName, got.npName);
          EXPECT_EQ(want.npAdmin, got.npAdmin);
          EXPECT_EQ(want.npCountry, got.npCountry);
        } else if constexpr (std::is_same_v<Kind, Departure>) {
          EXPECT_EQ(want.dId, got.dId);
          EXPECT_EQ(want.kicked, got.kicked);
          EXPECT_EQ(want.banned, got.banned);
          EXPECT_EQ(want.reason, got.reason);
        } else if constexpr (std::is_same_v<Kind, ChangeAvatar>) {
          EXPECT_EQ(want.avatar, got.avatar);
        } else if constexpr (std::is_same_v<Kind, Chat>) {
          EXPECT_EQ(want.message, got.message);
        } else if constexpr (std::is_same_v<Kind, TeamChange>) {
          EXPECT_EQ(want.playerId, got.playerId);
          EXPECT_EQ(want.team, got.team);
        } else if constexpr (std::is_same_v<Kind, DiscMove>) {
          EXPECT_EQ(want.input.byte, got.input.byte);
        } else if constexpr (std::is_same_v<Kind, PingBroadcast>) {
          ASSERT_EQ(want.pings.size(), got.pings.size());
          for (std::size_t i = 0; i < want.pings.size(); ++i) {
            EXPECT_EQ(want.pings[i].index, got.pings[i].index);
            EXPECT_EQ(want.pings[i].ping, got.pings[i].ping);
          }
        }
      },
      expected.actEvent);
}

TEST(ActionList, ReadsBackEveryKindInOrder) {
  const std::vector<std::uint8_t> pings = {10, 255, 0};
  const std::vector<Ping> pairs = {{0, 40}, {1, 1020}, {2, 0}};
  const std::string invalidUtf8(3, '\xff');
  const auto actions = sampleActions(invalidUtf8, pings, pairs);
  ActionList list;
  for (const Action& action : actions) list.push_back(action);
  ASSERT_EQ(list.size(), actions.size());
  std::size_t i = 0;
  for (const Action& action : list) expectSameAction(actions[i++], action);
  EXPECT_EQ(i, actions.size());
}

TEST(ActionList, KeepsViewsValidAcrossManyBlocks) {
  const std::vector<std::uint8_t> pings(70000, 3);  // longer than a 16-bit length counts
  std::vector<Ping> pairs(70000, Ping{70001, 7});
  const std::string bigText(300000, 'x');
  const auto actions = sampleActions(bigText, pings, pairs);
  ActionList list;
  for (int round = 0; round < 20; ++round) {
    for (const Action& action : actions) list.push_back(action);
  }
  ActionList moved = std::move(list);
  std::size_t i = 0;
  for (const Action& action : moved) expectSameAction(actions[i++ % actions.size()], action);
  EXPECT_EQ(i, moved.size());
}

// Frames are kept only where they change (and at each block's start), so
// every way of reaching a record must know its frame: reading straight
// through, and starting at each run that split() hands out.
TEST(ActionList, EveryActionKeepsItsFrameAcrossBlocks) {
  std::vector<Action> expected;
  ActionList list;
  std::uint32_t frame = 0;
  for (std::uint32_t i = 0; i < 700000; ++i) {
    if (i % 7 == 0) frame = i % 3 == 0 ? 0 : frame + 1 + i % 5;  // back to 0 now and then
    if (i % 1000 == 999) frame = 0xFFFFFFFF;
    const auto actor = static_cast<std::int32_t>(i % 13) - 1;
    const auto input = static_cast<std::uint8_t>(i % 40);
    if (i % 50 == 0) {
      expected.push_back(Action{actor, frame, Chat{"gg"}});
      list.push_back(expected.back());
    } else {
      expected.push_back(Action{actor, frame, DiscMove{DeferredInput{input}}});
      list.pushDiscMove(actor, frame, input);
    }
  }
  ASSERT_EQ(list.size(), expected.size());
  std::size_t i = 0;
  for (const Action& action : list) expectSameAction(expected[i++], action);

  const auto starts = list.split(100);
  ASSERT_GT(starts.size(), 2u);
  std::size_t read = 0;
  for (std::size_t run = 0; run < starts.size(); ++run) {
    const auto stop = run + 1 < starts.size() ? starts[run + 1] : list.end();
    for (auto at = starts[run]; at != stop; ++at) expectSameAction(expected[read++], *at);
  }
  EXPECT_EQ(read, expected.size());
}

// A disc move takes 6 bytes, and 4 more where the frame changes: a million
// of them, a new frame every tenth, fit in 7 MiB of blocks.
TEST(ActionList, DiscMovesAreCompact) {
  ActionList list;
  for (std::uint32_t i = 0; i < 1000000; ++i) list.pushDiscMove(1, i / 10, 5);
  EXPECT_LE(list.storageBytes(), std::uint64_t{7} << 20);
  EXPECT_GE(list.storageBytes(), std::uint64_t{6} << 20);
}

// A ping update built by hand keeps any pairs. Where the pairs are what the
// file's bytes would give, (i, 4 * byte i), the bytes are stored, and they
// come back in the file's form, as the decoder's own updates do.
TEST(ActionList, PingUpdatesKeepAnyPairsAndStoreTheFileFormAsBytes) {
  struct Row {
    const char* name;
    std::vector<Ping> pairs;
    bool asBytes;
  };
  const Row rows[] = {
      {"none", {}, true},
      {"the file's form", {{0, 40}, {1, 1020}, {2, 0}}, true},
      {"an index not its place", {{3, 1020}}, false},
      {"an index repeated", {{0, 4}, {0, 4}}, false},
      {"indices out of order", {{1, 4}, {0, 4}}, false},
      {"a ping not a multiple of 4", {{0, 1021}}, false},
      {"a ping past a byte's quarter", {{0, 1024}}, false},
      {"the largest values", {{4294967295u, 65535}, {0, 0}}, false},
  };
  const std::uint8_t quarters[] = {0, 255, 7};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Records start at every offset from the alignment of a Ping, after
    // chats of 0 to 3 bytes.
    std::vector<Action> actions;
    for (std::size_t shift = 0; shift < alignof(Ping); ++shift) {
      actions.push_back(Action{1, 2, Chat{std::string_view("abc", shift)}});
      actions.push_back(Action{-1, 3, PingBroadcast{row.pairs}});
      actions.push_back(Action{-1, 3, PingBroadcast{PingList(quarters)}});
    }
    ActionList list;
    for (const Action& action : actions) list.push_back(action);
    std::size_t i = 0;
    for (const Action& action : list) {
      expectSameAction(actions[i], action);
      if (const auto* read = std::get_if<PingBroadcast>(&action.actEvent)) {
        const bool handBuilt = i % 3 == 1;
        EXPECT_EQ(read->pings.holdsQuarters(), !handBuilt || row.asBytes);
        if (!handBuilt) {
          EXPECT_EQ(std::vector<std::uint8_t>(read->pings.quarters().begin(), read->pings.quarters().end()),
                    std::vector<std::uint8_t>(std::begin(quarters), std::end(quarters)));
        }
      }
      ++i;
    }
    EXPECT_EQ(i, actions.size());
  }
}

TEST(ActionList, EmptyListHasNoActions) {
  ActionList list;
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(list.begin() == list.end());
  EXPECT_TRUE(list.split(4).empty());
}

// The runs, read one after the other, are the whole list in order, and none
// is empty, however many are asked for; asked for enough, none holds more
// than the grain. Records of every kind, some of them long, fill several
// blocks.
TEST(ActionList, SplitCutsTheListIntoRunsInOrder) {
  const std::vector<std::uint8_t> pings = {1};
  const std::vector<Ping> pairs = {{5, 1}};
  const std::string bigText(3000, 'x');
  const auto actions = sampleActions(bigText, pings, pairs);
  ActionList list;
  for (int round = 0; round < 400; ++round) {
    for (const Action& action : actions) list.push_back(action);
  }
  ASSERT_GT(list.storageBytes(), std::uint64_t{2} << 20);
  const std::size_t enough = list.size() / ActionList::kRunGrain + 1;
  ASSERT_GE(enough, 4U);
  for (const std::size_t parts : {std::size_t{1}, std::size_t{2}, std::size_t{3}, enough, std::size_t{1000}}) {
    SCOPED_TRACE(parts);
    const auto starts = list.split(parts);
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.size(), std::min(parts, enough));
    EXPECT_TRUE(starts.front() == list.begin());
    std::size_t read = 0;
    for (std::size_t run = 0; run < starts.size(); ++run) {
      const auto stop = run + 1 < starts.size() ? starts[run + 1] : list.end();
      EXPECT_FALSE(starts[run] == stop);
      const std::size_t runStart = read;
      for (auto at = starts[run]; at != stop; ++at) expectSameAction(actions[read++ % actions.size()], *at);
      if (parts >= enough) {
        EXPECT_LE(read - runStart, ActionList::kRunGrain);
      }
    }
    EXPECT_EQ(read, list.size());
  }
}

// The pick of run starts: evenly spaced, in order and in range, also where
// index * count passes 2^32. A list of 2^32 actions has 2^21 run marks.
TEST(EvenlySpacedPlace, StaysExactWherePlainProductsWrap) {
  struct Row {
    std::size_t index, picks, count, place;
  };
  constexpr std::size_t kMostMarks = std::size_t{1} << 21;
  constexpr std::size_t kLargestCount = 0xFFFFFFFF;
  const Row rows[] = {
      {0, 4, 10, 0},
      {1, 4, 10, 2},
      {3, 4, 10, 7},
      {65535, 65536, 65536, 65535},
      {65536, 65537, 65537, 65536},
      {kMostMarks - 1, kMostMarks, kMostMarks, kMostMarks - 1},
      {kMostMarks / 2, kMostMarks, kMostMarks + 1, kMostMarks / 2},
      {7, 8, kLargestCount, 3758096383},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.index << " of " << row.picks << " over " << row.count);
    EXPECT_EQ(evenlySpacedPlace(row.index, row.picks, row.count), row.place);
  }
  for (const std::size_t picks : {kMostMarks, kMostMarks - 12345}) {
    std::size_t before = 0;
    for (std::size_t index = 1; index < picks; ++index) {
      const std::size_t place = evenlySpacedPlace(index, picks, kMostMarks);
      ASSERT_GT(place, before) << index;
      ASSERT_LT(place, kMostMarks) << index;
      before = place;
    }
  }
}

}  // namespace
}  // namespace tarvik
