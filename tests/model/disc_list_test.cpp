#include "model/disc_list.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/disc_fields.hpp"
#include "model/equality.hpp"
#include "model/show.hpp"

namespace tarvik {
namespace {

using Names = std::vector<std::string>;

// Texts that no 32-bit value gives, and values whose texts must come back
// as themselves.
TEST(DiscFields, ValuesOfTextsAreExactlyTheInverseOfTheirTexts) {
  for (const std::uint32_t value : {0u, 1u, 3u, 63u, 64u, 193u, 0x3D6B56u, 0x80000020u, 4294967294u, 4294967295u}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(colorValue(colorHex(value)), value);
    EXPECT_EQ(maskValue(maskNames(value)), value);
  }
  for (const char* hex : {"", "FF", "Ff", "0ff", "00", "+1", "-1", " 1", "0x1", "1g", "100000000", "fffffffff"}) {
    SCOPED_TRACE(hex);
    EXPECT_EQ(colorValue(hex), std::nullopt);
  }
  const Names noValue[] = {
      {"red", "ball"},         // out of order
      {"ball", "ball"},        // repeated
      {"all", "ball"},         // every bit names "all" alone
      {"ball", "red", "blue", "redKO", "blueKO", "wall", "all"},
      {"Ball"},                // unknown name
      {"3"},                   // a number that is not one bit
      {"064"},                 // a bit, not written as its value is
      {"128", "64"},           // bits by value out of order
      {"64", "ball"},          // bits by value before the named ones
      {"1"},                   // the bit of a named flag
      {"4294967296"},          // past 32 bits
      {""},
  };
  for (const Names& names : noValue) {
    SCOPED_TRACE(testing::PrintToString(names));
    EXPECT_EQ(maskValue(names), std::nullopt);
  }
}

Disc disc(std::uint32_t id, Color color, Mask mask, Mask group) {
  return Disc{.discId = id,
              .pos = {1.5 * id, -2.0},
              .speed = {std::numeric_limits<double>::infinity(), -0.0},
              .radius = 10.0,
              .bCoefficient = 0.5,
              .invMass = 1.0 / (id + 1),
              .damping = 0.99,
              .color = std::move(color),
              .mask = std::move(mask),
              .group = std::move(group)};
}

// Discs pushed by hand read back as they were pushed, whatever their texts,
// among discs read from a file, across many blocks, by iteration and by
// place.
TEST(DiscList, HandBuiltDiscsKeepTheirTextsAmongDecodedOnes) {
  const std::vector<Disc> handBuilt = {
      disc(0, Color{"FF00FF"}, Mask{{"red", "ball"}}, Mask{}),
      disc(0, Color{"ff"}, Mask{{"ball", "ball"}}, Mask{{"all"}}),
      disc(0, Color{""}, Mask{{"all"}}, Mask{{"all", "wall"}}),
      disc(0, Color{"not a colour"}, Mask{{"064"}}, Mask{{"purple"}}),
      disc(0, Color{"3d6b56"}, Mask{{"ball", "64"}}, Mask{{"redKO", "wall", "128"}}),  // texts of values
      disc(0, Color{"0"}, Mask{}, Mask{{"ball", "red", "blue", "redKO", "blueKO", "wall"}}),
  };
  std::vector<Disc> expected;
  DiscList list;
  for (std::uint32_t id = 0; id < 3000; ++id) {
    if (id % 7 == 3) {
      Disc pushed = handBuilt[id % handBuilt.size()];
      pushed.discId = id * 11;  // any id, not only its place
      expected.push_back(pushed);
      list.push_back(pushed);
    } else {
      const DiscValues values{id, id * 0x01010101u, id % 5 == 0 ? 0xFFFFFFFF : id, id << 20,
                              1.5 * id, -2.0, 0.25, std::nan(""), 10.0, 0.5, 1.0, 0.99};
      list.pushValues(values);
      expected.push_back(Disc{id, {values.posX, values.posY}, {values.speedX, values.speedY}, values.radius,
                              values.bCoefficient, values.invMass, values.damping, Color{colorHex(values.color)},
                              Mask{maskNames(values.mask)}, Mask{maskNames(values.group)}});
    }
  }
  ASSERT_EQ(list.size(), expected.size());
  // Shown forms compare the NaNs too.
  std::size_t i = 0;
  for (const Disc& read : list) {
    SCOPED_TRACE(i);
    EXPECT_EQ(show(read), show(expected[i]));
    ++i;
  }
  EXPECT_EQ(i, expected.size());
  for (const std::size_t place : {std::size_t{0}, std::size_t{3}, std::size_t{1023}, std::size_t{1024},
                                  std::size_t{2998}, std::size_t{2999}}) {
    SCOPED_TRACE(place);
    EXPECT_EQ(show(list[place]), show(expected[place]));
  }
}

// A hand-built disc whose texts a value gives is stored as values alone,
// as small as a decoded one.
TEST(DiscList, DiscsWithTheTextsOfValuesTakeNoMoreThanDecodedOnes) {
  DiscList decoded;
  DiscList handBuilt;
  for (std::uint32_t id = 0; id < 2000; ++id) {
    decoded.pushValues(DiscValues{id, 0xFF00FF, 3, 0xFFFFFFFF, 0, 0, 0, 0, 0, 0, 0, 0});
    handBuilt.push_back(disc(id, Color{"ff00ff"}, Mask{{"ball", "red"}}, Mask{{"all"}}));
  }
  EXPECT_EQ(handBuilt.storageBytes(), decoded.storageBytes());
  EXPECT_LE(decoded.storageBytes(), 2000 * sizeof(DiscValues) + 2 * 1024 * sizeof(DiscValues));
  const Disc read = handBuilt[1999];
  EXPECT_EQ(read.color, decoded[1999].color);
  EXPECT_EQ(read.mask, decoded[1999].mask);
  EXPECT_EQ(read.group, decoded[1999].group);
}

TEST(DiscList, BuildsFromAListAndComparesByDiscs) {
  const Disc first = disc(0, Color{"FF"}, Mask{}, Mask{});
  const Disc second = disc(1, Color{"ff"}, Mask{}, Mask{});
  const DiscList list = {first, second};
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], first);
  EXPECT_EQ(list[1], second);
  EXPECT_FALSE(list[0] == list[1]);
  EXPECT_EQ(showList(list), showList(std::vector<Disc>{first, second}));
  const DiscList none;
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(none.begin() == none.end());
}

}  // namespace
}  // namespace tarvik
