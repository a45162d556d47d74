#pragma once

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

// The pings of a ping update, held as the file's bytes (each a quarter of
// its ping): entry i is Ping{i, 4 * byte i}.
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
    const_iterator(const std::uint8_t* at, std::uint32_t index) : at_(at), index_(index) {}
    Ping operator*() const { return Ping{index_, static_cast<std::uint16_t>(*at_ * kScale)}; }
    const_iterator& operator++() {
      ++at_;
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.at_ == b.at_; }

   private:
    const std::uint8_t* at_ = nullptr;
    std::uint32_t index_ = 0;
  };

  PingList() = default;
  explicit PingList(std::span<const std::uint8_t> quarters) : quarters_(quarters) {}

  [[nodiscard]] std::size_t size() const { return quarters_.size(); }
  [[nodiscard]] bool empty() const { return quarters_.empty(); }
  [[nodiscard]] Ping operator[](std::size_t i) const {
    return Ping{static_cast<std::uint32_t>(i), static_cast<std::uint16_t>(quarters_[i] * kScale)};
  }
  [[nodiscard]] const_iterator begin() const { return {quarters_.data(), 0}; }
  [[nodiscard]] const_iterator end() const {
    return {quarters_.data() + quarters_.size(), static_cast<std::uint32_t>(quarters_.size())};
  }
  // The file's bytes.
  [[nodiscard]] std::span<const std::uint8_t> quarters() const { return quarters_; }

 private:
  std::span<const std::uint8_t> quarters_;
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
