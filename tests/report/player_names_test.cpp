#include "report/player_names.hpp"

#include <gtest/gtest.h>

#include <string>

#include "model/unhandled_error.hpp"
#include "report_fixture.hpp"

namespace tarvik {
namespace {

using fixture::player;

// Names of every kind of key: small ones (formed ahead), large and negative
// ones, plain ASCII (handed out from the table itself), names that need
// decoding, and a small key's name too long to be formed ahead.
TEST(PlayerNames, DecodesEveryNameItIsAskedFor) {
  const std::string longName(100, 'x');
  PlayerTable table;
  table[0] = player("Ann");
  table[3] = player("\xFF" "bad");
  table[4] = player(longName + "\xC3\xA9");
  table[5000] = player("Big \xC3\xA9");
  table[-7] = player("\xC3");
  table[70000] = player("Far");
  const PlayerNames names(table);
  std::string scratch;
  struct Row {
    std::int32_t key;
    std::string name;
  };
  const Row rows[] = {
      {0, "Ann"},
      {3, "\xEF\xBF\xBD" "bad"},
      {4, longName + "\xC3\xA9"},
      {5000, "Big \xC3\xA9"},
      {-7, "\xEF\xBF\xBD"},
      {70000, "Far"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(names(row.key, scratch), row.name);
  }
  EXPECT_EQ(names(70000, scratch).data(), table.nameAt(*table.find(70000)).data());

  ASSERT_EQ(names.smallKeyEnd(), 5u);
  EXPECT_EQ(*names.smallKeyName(0), "Ann");
  EXPECT_EQ(*names.smallKeyName(3), "\xEF\xBF\xBD" "bad");
  EXPECT_EQ(names.smallKeyName(1), nullptr);  // not in the table
  EXPECT_EQ(names.smallKeyName(4), nullptr);  // too long to form ahead
}

TEST(PlayerNames, AKeyTheTableLacksFailsAtItsLookup) {
  PlayerTable table;
  table[2] = player("Bob");
  table[-1] = player("Max");
  const PlayerNames names(table);
  std::string scratch;
  for (const std::int32_t key : {0, 1, 3, 5000, -2}) {
    SCOPED_TRACE(key);
    try {
      static_cast<void>(names(key, scratch));
      ADD_FAILURE() << "no error";
    } catch (const UnhandledError& error) {
      EXPECT_EQ(std::string(error.what()), "IntMap.!: key " + std::to_string(key) + " is not an element of the map");
    }
  }
}

}  // namespace
}  // namespace tarvik
