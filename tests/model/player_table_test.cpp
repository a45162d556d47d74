#include "model/player_table.hpp"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/action.hpp"
#include "model/equality.hpp"

namespace tarvik {
namespace {

Player whole(std::string name, std::uint8_t number = 0) {
  Player p;
  p.name = std::move(name);
  p.initial = true;
  p.admin = true;
  p.team = Team::Blue;
  p.number = number;
  p.avatar = "\xE2\x9A\xBD";
  p.input = 4294967295u;
  p.autoKick = true;
  p.desync = true;
  p.country = "de";
  p.handicap = 65535;
  p.pDiscId = 4294967294u;
  return p;
}

// The player a NewPlayer event puts in the table.
Player joined(std::string name, bool admin, std::string country) {
  Player p;
  p.name = std::move(name);
  p.admin = admin;
  p.country = std::move(country);
  return p;
}

std::vector<std::pair<std::int32_t, Player>> walk(const PlayerTable& table) {
  return {table.begin(), table.end()};
}

void expectPlayers(const PlayerTable& table, const std::vector<std::pair<std::int32_t, Player>>& expected) {
  const auto players = walk(table);
  ASSERT_EQ(players.size(), expected.size());
  for (std::size_t i = 0; i < players.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(players[i].first, expected[i].first);
    EXPECT_EQ(players[i].second, expected[i].second);
  }
}

TEST(PlayerTable, InsertsKeepSignedKeyOrderAndReplace) {
  PlayerTable table;
  table[7] = whole("seven");
  table.insert_or_assign(-1, whole("minus one"));
  table[0] = whole("zero");
  table[-2147483647 - 1] = whole("lowest");
  table[7] = whole("seven again", 3);
  expectPlayers(table, {{-2147483647 - 1, whole("lowest")},
                        {-1, whole("minus one")},
                        {0, whole("zero")},
                        {7, whole("seven again", 3)}});
  EXPECT_EQ(table.find(0), std::optional<std::size_t>(2));
  EXPECT_EQ(table.find(5), std::nullopt);
  EXPECT_EQ(table.nameAt(3), "seven again");
  EXPECT_EQ(table.at(-1), whole("minus one"));
  EXPECT_THROW(static_cast<void>(table.at(8)), std::out_of_range);
}

// Players of the list and joining players, in file order: the later one
// under a key wins, whatever the kinds and the order of the keys.
TEST(PlayerTableBuilder, LaterPlayerUnderAKeyWins) {
  ActionList actions;
  const auto join = [&](std::int32_t key, const char* name) {
    return actions.pushNewPlayer(9, 100, NewPlayer{key, name, key % 2 == 0, "br"});
  };
  PlayerTableBuilder builder;
  builder.add(5, whole("listed five"));
  builder.add(-3, whole("listed minus three"));
  builder.add(5, whole("listed five again"));
  builder.add(9, whole("listed nine"));
  builder.addJoined(9, join(9, "joined nine"));
  builder.addJoined(2, join(2, "joined two"));
  builder.addJoined(-3, join(-3, "joined minus three"));
  builder.addJoined(2, join(2, "joined two again"));
  const PlayerTable table = std::move(builder).finish();
  expectPlayers(table, {{-3, joined("joined minus three", false, "br")},
                        {2, joined("joined two again", true, "br")},
                        {5, whole("listed five again")},
                        {9, joined("joined nine", false, "br")}});
}

TEST(PlayerTableBuilder, AgreesWithAMapOnManyKeysInAnyOrder) {
  std::mt19937 random(3);
  ActionList actions;
  PlayerTableBuilder builder;
  std::map<std::int32_t, Player> expected;
  for (int i = 0; i < 20000; ++i) {
    const auto key = static_cast<std::int32_t>(random() % 3000) - 1500;
    const std::string name = std::to_string(i);
    if (i < 5000) {
      builder.add(key, whole(name));
      expected[key] = whole(name);
    } else {
      builder.addJoined(key, actions.pushNewPlayer(0, 0, NewPlayer{key, name, false, ""}));
      expected[key] = joined(name, false, "");
    }
  }
  const PlayerTable table = std::move(builder).finish();
  expectPlayers(table, {expected.begin(), expected.end()});
}

// Lengths take 1, 2 or 4 bytes, as the longest text of a player needs.
TEST(PlayerTable, KeepsTextsOfEveryLength) {
  const std::string longName(70000, 'n');
  const std::string middleName(300, 'm');
  ActionList actions;
  PlayerTableBuilder builder;
  builder.add(1, whole(longName));
  builder.addJoined(2, actions.pushNewPlayer(0, 0, NewPlayer{2, "j", false, longName}));
  builder.add(4, whole(middleName));
  builder.addJoined(5, actions.pushNewPlayer(0, 0, NewPlayer{5, middleName, true, "x"}));
  PlayerTable table = std::move(builder).finish();
  table[3] = whole("three");
  expectPlayers(table, {{1, whole(longName)},
                        {2, joined("j", false, longName)},
                        {3, whole("three")},
                        {4, whole(middleName)},
                        {5, joined(middleName, true, "x")}});
}

}  // namespace
}  // namespace tarvik
