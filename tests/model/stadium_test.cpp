#include "model/stadium.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <compare>
#include <functional>
#include <ranges>
#include <string>
#include <vector>

#include "model/deferred.hpp"
#include "model/unhandled_error.hpp"

namespace tarvik {
namespace {

using enum Stadium;

static_assert(std::ranges::forward_range<StadiumSequence>);

std::vector<Stadium> collect(const StadiumSequence& sequence) {
  std::vector<Stadium> all;
  for (Stadium stadium : sequence) all.push_back(stadium);
  return all;
}

std::vector<Stadium> firstOf(const StadiumSequence& sequence, std::size_t count) {
  std::vector<Stadium> taken;
  for (auto it = sequence.begin(); it != sequence.end() && taken.size() < count; ++it) {
    taken.push_back(*it);
  }
  return taken;
}

template <typename Operation>
std::string failureOf(Operation operation) {
  try {
    operation();
  } catch (const UnhandledError& error) {
    return error.what();
  }
  return "no failure";
}

const std::vector<Stadium> kAll = {Classic, Easy,    Small,      Big,  Rounded, Hockey,
                                   BigHockey, BigEasy, BigRounded, Huge, Custom};

TEST(Stadium, OrdersByNumber) {
  EXPECT_EQ(std::min(Big, Big), Big);
  EXPECT_EQ(std::max(Big, Big), Big);
  EXPECT_EQ(std::min(Huge, Easy), Easy);
  EXPECT_EQ(std::max(Classic, Custom), Custom);
  EXPECT_EQ(Hockey <=> BigHockey, std::strong_ordering::less);
  EXPECT_TRUE(BigRounded > BigEasy);
  EXPECT_TRUE(Custom >= Custom);
  EXPECT_EQ(kLowestStadium, Classic);
  EXPECT_EQ(kHighestStadium, Custom);
  EXPECT_TRUE(Team::Spec == Team::Spec);
  EXPECT_TRUE(Team::Red != Team::Blue);
}

TEST(Stadium, ConvertsToAndFromNumbers) {
  for (std::int32_t number = 0; number < kStadiumCount; ++number) {
    SCOPED_TRACE(number);
    EXPECT_EQ(stadiumNumber(toEnum<Stadium>(number)), number);
  }
  EXPECT_EQ(stadiumNumber(BigHockey), 6);
  EXPECT_EQ(toEnum<Stadium>(10), Custom);
  EXPECT_EQ(succ(Huge), Custom);
  EXPECT_EQ(pred(Easy), Classic);
  static_assert(succ(Classic) == Easy && pred(Custom) == Huge);
}

TEST(Stadium, ConversionsFailPastTheEnds) {
  struct Row {
    const char* name;
    std::function<void()> run;
    const char* message;
  };
  const Row rows[] = {
      {"toEnum 11", [] { (void)toEnum<Stadium>(11); },
       "toEnum{Stadium}: tag (11) is outside of enumeration's range (0,10)"},
      {"toEnum -1", [] { (void)toEnum<Stadium>(-1); },
       "toEnum{Stadium}: tag (-1) is outside of enumeration's range (0,10)"},
      {"toEnum min", [] { (void)toEnum<Stadium>(INT32_MIN); },
       "toEnum{Stadium}: tag (-2147483648) is outside of enumeration's range (0,10)"},
      {"succ Custom", [] { (void)succ(Custom); },
       "succ{Stadium}: tried to take `succ' of last tag in enumeration"},
      {"pred Classic", [] { (void)pred(Classic); },
       "pred{Stadium}: tried to take `pred' of first tag in enumeration"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(failureOf(row.run), row.message);
  }
}

TEST(Stadium, EnumeratesProgressions) {
  struct Row {
    const char* name;
    StadiumSequence sequence;
    std::vector<Stadium> expected;
  };
  const Row rows[] = {
      {"from Custom", stadiumsFrom(Custom), {Custom}},
      {"from Classic", stadiumsFrom(Classic), kAll},
      {"range Classic Custom", stadiumRange(Classic, Custom), kAll},
      {"range Huge Big", stadiumRange(Huge, Big), {}},
      {"range Big Big", stadiumRange(Big, Big), {Big}},
      {"from Easy then Big", stadiumsFromThen(Easy, Big), {Easy, Big, Hockey, BigEasy, Huge}},
      {"from Huge then Big", stadiumsFromThen(Huge, Big), {Huge, Big}},
      {"from Custom then Classic", stadiumsFromThen(Custom, Classic), {Custom, Classic}},
      {"from Custom then Huge to BigEasy", stadiumsFromThenTo(Custom, Huge, BigEasy),
       {Custom, Huge, BigRounded, BigEasy}},
      {"from Small then Hockey to Classic", stadiumsFromThenTo(Small, Hockey, Classic), {}},
      {"from Small then Hockey to Big", stadiumsFromThenTo(Small, Hockey, Big), {Small}},
      {"from Big then Small to Huge", stadiumsFromThenTo(Big, Small, Huge), {}},
      {"from Big then Small to Easy", stadiumsFromThenTo(Big, Small, Easy), {Big, Small, Easy}},
      {"zero step past its bound", stadiumsFromThenTo(Huge, Huge, Big), {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(row.sequence.endless());
    EXPECT_EQ(collect(row.sequence), row.expected);
  }
}

TEST(Stadium, ZeroStepRepeatsWithoutEnd) {
  for (const StadiumSequence& sequence :
       {stadiumsFromThen(Big, Big), stadiumsFromThenTo(Big, Big, Big),
        stadiumsFromThenTo(Big, Big, Huge)}) {
    EXPECT_TRUE(sequence.endless());
    EXPECT_EQ(firstOf(sequence, 4), (std::vector<Stadium>{Big, Big, Big, Big}));
  }
}

TEST(Stadium, DeferredNumberLooksUpTheStadiumTable) {
  for (std::uint8_t number = 0; number < kStadiumCount; ++number) {
    SCOPED_TRACE(static_cast<int>(number));
    EXPECT_EQ(DeferredStadium{number}.value(), kAll[number]);
  }
  for (std::uint8_t number : {11, 20, 255}) {
    SCOPED_TRACE(static_cast<int>(number));
    EXPECT_EQ(failureOf([&] { (void)DeferredStadium{number}.value(); }),
              "Prelude.(!!): index too large\n");
  }
}

}  // namespace
}  // namespace tarvik
