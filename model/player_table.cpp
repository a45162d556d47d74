#include "model/player_table.hpp"

#include <algorithm>
#include <stdexcept>

namespace tarvik {
namespace {

constexpr std::size_t kBlockSize = std::size_t{64} << 10;
// A deque keeps its entries in pieces of this many bytes.
constexpr std::uint64_t kDequePiece = 512;

}  // namespace

PlayerTable::PlayerTable(std::initializer_list<value_type> players) {
  for (const auto& [key, player] : players) insert_or_assign(key, player);
}

PlayerTable::Entry PlayerTable::entryFor(std::int32_t key, const std::byte* record) {
  const auto address = reinterpret_cast<std::uintptr_t>(record);
  const bool sameBase = !bases_.empty() && address > lastRecord_ && address - bases_.back() <= 0xFFFFFFFFu;
  if (!sameBase) bases_.push_back(address);
  lastRecord_ = address;
  return Entry{key, static_cast<std::uint32_t>(bases_.size() - 1), static_cast<std::uint32_t>(address - bases_.back())};
}

const std::byte* PlayerTable::recordOf(const Entry& entry) const {
  return reinterpret_cast<const std::byte*>(bases_[entry.base] + entry.offset);
}

const std::byte* PlayerTable::storeWhole(const Player& player) {
  const std::size_t size = player_records::wholeSize(player);
  if (static_cast<std::size_t>(end_ - at_) < size) {
    const std::size_t capacity = std::max(kBlockSize, size);
    blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(capacity));
    at_ = blocks_.back().get();
    end_ = at_ + capacity;
    blockBytes_ += capacity;
  }
  std::byte* record = at_;
  at_ = player_records::writeWhole(record, player);
  return record;
}

void PlayerTable::insert_or_assign(std::int32_t key, const Player& player) {
  const Entry entry = entryFor(key, storeWhole(player));
  const auto place =
      std::lower_bound(entries_.begin(), entries_.end(), key, [](const Entry& e, std::int32_t k) { return e.key < k; });
  if (place != entries_.end() && place->key == key) {
    *place = entry;
  } else {
    entries_.insert(place, entry);
  }
}

void PlayerTable::append(std::int32_t key, const std::byte* record) {
  const Entry entry = entryFor(key, record);
  // A run of players under one key (a player rejoining over and over) keeps
  // one entry.
  if (!entries_.empty() && entries_.back().key == key) {
    entries_.back() = entry;
  } else {
    entries_.push_back(entry);
  }
}

void PlayerTable::sortAndKeepLast() {
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    if (a.key != b.key) return a.key < b.key;
    return a.base != b.base ? a.base < b.base : a.offset < b.offset;
  });
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (i + 1 < entries_.size() && entries_[i + 1].key == entries_[i].key) continue;
    entries_[kept++] = entries_[i];
  }
  entries_.resize(kept);
}

PlayerTable::const_iterator PlayerTable::begin() const { return const_iterator(this, 0); }

PlayerTable::const_iterator PlayerTable::end() const { return const_iterator(this, entries_.size()); }

std::optional<std::size_t> PlayerTable::find(std::int32_t key) const {
  const auto place =
      std::lower_bound(entries_.begin(), entries_.end(), key, [](const Entry& e, std::int32_t k) { return e.key < k; });
  if (place == entries_.end() || place->key != key) return std::nullopt;
  return static_cast<std::size_t>(place - entries_.begin());
}

Player PlayerTable::at(std::int32_t key) const {
  const auto place = find(key);
  if (!place) throw std::out_of_range("no player under this key");
  return playerAt(*place);
}

ByteView PlayerTable::nameAt(std::size_t place) const { return player_records::nameOf(recordOf(entries_[place])); }

Player PlayerTable::playerAt(std::size_t place) const { return player_records::readPlayer(recordOf(entries_[place])); }

std::uint64_t PlayerTable::storageBytes() const {
  const std::uint64_t entryBytes = std::uint64_t{entries_.size()} * sizeof(Entry);
  const std::uint64_t pieceSlack = entryBytes / (kDequePiece / sizeof(Entry));
  return entryBytes + pieceSlack + std::uint64_t{bases_.capacity()} * sizeof(std::uintptr_t) + blockBytes_;
}

void PlayerTableBuilder::add(std::int32_t key, const Player& player) { table_.append(key, table_.storeWhole(player)); }

void PlayerTableBuilder::addJoined(std::int32_t key, player_records::JoinedRecord record) {
  table_.append(key, record.at);
}

PlayerTable PlayerTableBuilder::finish() && {
  table_.sortAndKeepLast();
  return std::move(table_);
}

}  // namespace tarvik
