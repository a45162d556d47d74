#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "model/event.hpp"
#include "model/player.hpp"
#include "model/player_records.hpp"

namespace tarvik {

// Players keyed by the file's 32-bit id taken as signed; walked in ascending
// signed order, so ids of 2^31 and above come first. Walking yields (key,
// Player) pairs by value.
//
// A table may hold a great many players, so each is a packed record, and an
// entry of 12 bytes puts it in key order. The record of a player that
// joined during the replay is the one inside its NewPlayer action: such a
// table refers into the ActionList that holds those actions (the replay
// keeps both) and must not outlive it.
class PlayerTable {
 public:
  using value_type = std::pair<std::int32_t, Player>;
  class const_iterator;

  // players[key] = player inserts or replaces, as insert_or_assign does.
  class Slot {
   public:
    Slot& operator=(const Player& player) {
      table_.insert_or_assign(key_, player);
      return *this;
    }

   private:
    friend class PlayerTable;
    Slot(PlayerTable& table, std::int32_t key) : table_(table), key_(key) {}
    PlayerTable& table_;
    std::int32_t key_;
  };

  PlayerTable() = default;
  PlayerTable(std::initializer_list<value_type> players);
  PlayerTable(PlayerTable&&) noexcept = default;
  PlayerTable& operator=(PlayerTable&&) noexcept = default;
  PlayerTable(const PlayerTable&) = delete;
  PlayerTable& operator=(const PlayerTable&) = delete;

  // Copies the player in; a player already under `key` is replaced. Keeps
  // the key order, moving the entries after the key.
  void insert_or_assign(std::int32_t key, const Player& player);
  Slot operator[](std::int32_t key) { return Slot(*this, key); }

  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  [[nodiscard]] bool empty() const { return entries_.empty(); }
  [[nodiscard]] const_iterator begin() const;
  [[nodiscard]] const_iterator end() const;

  // The player under `key`; throws std::out_of_range when there is none.
  [[nodiscard]] Player at(std::int32_t key) const;

  // Players by their place in key order (0 to size() - 1).
  [[nodiscard]] std::optional<std::size_t> find(std::int32_t key) const;
  [[nodiscard]] std::int32_t keyAt(std::size_t place) const { return entries_[place].key; }
  [[nodiscard]] ByteView nameAt(std::size_t place) const;
  [[nodiscard]] Player playerAt(std::size_t place) const;

  // The memory the table takes, in bytes (about).
  [[nodiscard]] std::uint64_t storageBytes() const;

 private:
  friend class PlayerTableBuilder;

  // A record's address is a base (one of bases_) and an offset from it, and
  // (base, offset) grows with every record added, so that it also tells
  // which of two entries under one key came last.
  struct Entry {
    std::int32_t key;
    std::uint32_t base;
    std::uint32_t offset;
  };
  static_assert(sizeof(Entry) == 12);

  Entry entryFor(std::int32_t key, const std::byte* record);
  [[nodiscard]] const std::byte* recordOf(const Entry& entry) const;
  // A copy of the whole player in the table's own blocks.
  const std::byte* storeWhole(const Player& player);
  // Appends without keeping the order; sortAndKeepLast() restores it.
  void append(std::int32_t key, const std::byte* record);
  void sortAndKeepLast();

  std::deque<Entry> entries_;
  std::vector<std::uintptr_t> bases_;
  std::uintptr_t lastRecord_ = 0;
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::byte* at_ = nullptr;  // where the next whole record goes
  std::byte* end_ = nullptr;
  std::uint64_t blockBytes_ = 0;
};

class PlayerTable::const_iterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = PlayerTable::value_type;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = value_type;

  const_iterator() = default;
  value_type operator*() const { return {table_->keyAt(place_), table_->playerAt(place_)}; }
  const_iterator& operator++() {
    ++place_;
    return *this;
  }
  const_iterator operator++(int) {
    const_iterator before = *this;
    ++place_;
    return before;
  }
  friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.place_ == b.place_; }

 private:
  friend class PlayerTable;
  const_iterator(const PlayerTable* table, std::size_t place) : table_(table), place_(place) {}

  const PlayerTable* table_ = nullptr;
  std::size_t place_ = 0;
};

// Fills a table in file order, where a later player under a key replaces
// the earlier one, at a constant cost a player whatever order the keys come
// in; finish() puts the table in key order.
class PlayerTableBuilder {
 public:
  // A player of the player list, copied in.
  void add(std::int32_t key, const Player& player);
  // A joining player, whose record stays in the action list.
  void addJoined(std::int32_t key, player_records::JoinedRecord record);

  [[nodiscard]] std::uint64_t storageBytes() const { return table_.storageBytes(); }
  [[nodiscard]] PlayerTable finish() &&;

 private:
  PlayerTable table_;
};

}  // namespace tarvik
