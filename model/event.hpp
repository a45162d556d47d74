#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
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

// The pings of a ping update, a view of pings held elsewhere, in one of two
// forms: the file's bytes, each a quarter of its ping (entry i is
// Ping{i, 4 * byte i}), or any list of pairs (built by hand). Both read as
// Ping values.
class PingList {
 public:
  // Each file byte stands for four milliseconds; the product is kept whole
  // (up to 1020), not cut to 8 bits.
  static constexpr std::uint16_t kScale = 4;

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Ping;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Ping;

    const_iterator() = default;
    Ping operator*() const { return pingAt(quarters_, pairs_, index_); }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.index_ == b.index_; }

   private:
    friend class PingList;
    const_iterator(const PingList& list, std::size_t index)
        : quarters_(list.quarters_), pairs_(list.pairs_), index_(index) {}

    const std::uint8_t* quarters_ = nullptr;
    const Ping* pairs_ = nullptr;
    std::size_t index_ = 0;
  };

  PingList() = default;
  // The file's form.
  explicit PingList(std::span<const std::uint8_t> quarters) : quarters_(quarters.data()), size_(quarters.size()) {}
  // Pairs: an array, a vector or a span of Ping.
  template <typename Pairs>
    requires std::convertible_to<const Pairs&, std::span<const Ping>>
  PingList(const Pairs& pairs) {  // NOLINT: implicit, as a span of the pairs would be
    const std::span<const Ping> view(pairs);
    pairs_ = view.data();
    size_ = view.size();
  }

  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }
  [[nodiscard]] Ping operator[](std::size_t i) const { return pingAt(quarters_, pairs_, i); }
  [[nodiscard]] const_iterator begin() const { return {*this, 0}; }
  [[nodiscard]] const_iterator end() const { return {*this, size_}; }

  // Whether the list is in the file's form; then quarters() are its bytes,
  // else pairs() its pairs.
  [[nodiscard]] bool holdsQuarters() const { return pairs_ == nullptr; }
  [[nodiscard]] std::span<const std::uint8_t> quarters() const { return {quarters_, holdsQuarters() ? size_ : 0}; }
  [[nodiscard]] std::span<const Ping> pairs() const { return {pairs_, holdsQuarters() ? 0 : size_}; }

 private:
  static Ping pingAt(const std::uint8_t* quarters, const Ping* pairs, std::size_t i) {
    if (pairs != nullptr) return pairs[i];
    return Ping{static_cast<std::uint32_t>(i), static_cast<std::uint16_t>(quarters[i] * kScale)};
  }

  const std::uint8_t* quarters_ = nullptr;
  const Ping* pairs_ = nullptr;
  std::size_t size_ = 0;
};

struct PingBroadcast {
  PingList pings;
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
