#pragma once

#include <cstdint>
#include <iterator>

#include "model/enums.hpp"

namespace tarvik {

// Stadium is the one ordered, enumerable enumeration of the model. Order and
// equality are the built-in relations of the enumeration (by number), so
// <, <=, <=>, std::min and std::max need nothing here.

inline constexpr Stadium kLowestStadium = Stadium::Classic;
inline constexpr Stadium kHighestStadium = Stadium::Custom;

namespace stadium_detail {
// Throw UnhandledError with the message of each failure.
[[noreturn]] void failToEnum(std::int32_t number);
[[noreturn]] void failSucc();
[[noreturn]] void failPred();
}  // namespace stadium_detail

constexpr std::int32_t stadiumNumber(Stadium stadium) { return static_cast<std::int32_t>(stadium); }

template <typename Enum>
constexpr Enum toEnum(std::int32_t number);

// The stadium numbered `number`; throws UnhandledError outside 0 to 10.
template <>
constexpr Stadium toEnum<Stadium>(std::int32_t number) {
  if (number < 0 || number > stadiumNumber(kHighestStadium)) stadium_detail::failToEnum(number);
  return static_cast<Stadium>(number);
}

// The next and previous stadium; throw UnhandledError past either end.
constexpr Stadium succ(Stadium stadium) {
  if (stadium == kHighestStadium) stadium_detail::failSucc();
  return toEnum<Stadium>(stadiumNumber(stadium) + 1);
}

constexpr Stadium pred(Stadium stadium) {
  if (stadium == kLowestStadium) stadium_detail::failPred();
  return toEnum<Stadium>(stadiumNumber(stadium) - 1);
}

// An arithmetic progression of stadiums, produced on demand: first, first +
// step, ... for as long as the numbers stay on the near side of `bound` (at
// most `bound` for a step of 0 or more, at least `bound` for a negative step).
// A step of 0 with first <= bound repeats `first` without end, the way an
// enumeration from a value "then" the same value does; take a prefix of such
// a sequence, never iterate it to its end.
class StadiumSequence {
 public:
  class iterator {
   public:
    using value_type = Stadium;
    using difference_type = std::ptrdiff_t;
    using iterator_category = std::forward_iterator_tag;

    constexpr iterator() = default;
    constexpr Stadium operator*() const { return toEnum<Stadium>(number_); }
    constexpr iterator& operator++() {
      number_ += step_;
      return *this;
    }
    constexpr iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    friend constexpr bool operator==(const iterator& a, const iterator& b) {
      return a.number_ == b.number_ && a.step_ == b.step_ && a.bound_ == b.bound_;
    }
    friend constexpr bool operator==(const iterator& it, std::default_sentinel_t) {
      return it.step_ >= 0 ? it.number_ > it.bound_ : it.number_ < it.bound_;
    }

   private:
    friend class StadiumSequence;
    constexpr iterator(std::int32_t number, std::int32_t step, std::int32_t bound)
        : number_(number), step_(step), bound_(bound) {}

    std::int32_t number_ = 0;
    std::int32_t step_ = 0;
    std::int32_t bound_ = -1;
  };

  constexpr StadiumSequence(std::int32_t first, std::int32_t step, std::int32_t bound)
      : first_(first), step_(step), bound_(bound) {}

  [[nodiscard]] constexpr iterator begin() const { return iterator(first_, step_, bound_); }
  [[nodiscard]] constexpr std::default_sentinel_t end() const { return {}; }
  [[nodiscard]] constexpr bool empty() const { return begin() == end(); }
  [[nodiscard]] constexpr bool endless() const { return step_ == 0 && !empty(); }

 private:
  std::int32_t first_;
  std::int32_t step_;
  std::int32_t bound_;
};

// `from` and every stadium after it.
constexpr StadiumSequence stadiumsFrom(Stadium from) {
  return StadiumSequence(stadiumNumber(from), 1, stadiumNumber(kHighestStadium));
}

// `from` to `to`, both included; empty when `from` comes after `to`.
constexpr StadiumSequence stadiumRange(Stadium from, Stadium to) {
  return StadiumSequence(stadiumNumber(from), 1, stadiumNumber(to));
}

// `from`, `then`, and on with the same step up to the last stadium (step of 0
// or more) or down to the first (negative step). Endless when from == then.
constexpr StadiumSequence stadiumsFromThen(Stadium from, Stadium then) {
  const std::int32_t step = stadiumNumber(then) - stadiumNumber(from);
  const Stadium end = step >= 0 ? kHighestStadium : kLowestStadium;
  return StadiumSequence(stadiumNumber(from), step, stadiumNumber(end));
}

// `from`, `then`, and on with the same step as far as `to`. Endless when
// from == then and `to` is not before `from`.
constexpr StadiumSequence stadiumsFromThenTo(Stadium from, Stadium then, Stadium to) {
  return StadiumSequence(stadiumNumber(from), stadiumNumber(then) - stadiumNumber(from),
                         stadiumNumber(to));
}

}  // namespace tarvik
