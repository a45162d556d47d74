#include "model/action.hpp"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace tarvik {
namespace {

// Record layout: a 12-byte head (frame, actor, kind, one small field, the
// record's size in 4-byte units), then the kind's payload, padded to a
// multiple of 4 so that ping entries can be read in place. A record too
// large for the size field (only possible for values built by hand) stores
// 0 there and has its size worked out from its payload.
//   NewPlayer:     id, name length, country length, name bytes, country bytes
//   Departure:     id, [reason length, reason bytes]
//   ChangeAvatar,
//   Chat:          text length, text bytes
//   TeamChange:    player id
//   PingBroadcast: entry count, entries
// The small field holds the input byte of a disc move, the team of a team
// change, the admin flag of a new player and the flags of a departure.
constexpr std::size_t kHeadSize = 12;
constexpr std::size_t kBlockSize = std::size_t{1} << 20;
constexpr std::uint8_t kKickedFlag = 1;
constexpr std::uint8_t kBannedFlag = 2;
constexpr std::uint8_t kReasonFlag = 4;

static_assert(alignof(Ping) <= 4 && sizeof(Ping) == 8);

std::size_t roundUp4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

struct PayloadSize {
  std::size_t operator()(const NewPlayer& e) const { return 12 + e.npName.size() + e.npCountry.size(); }
  std::size_t operator()(const Departure& e) const { return 4 + (e.reason ? 4 + e.reason->size() : 0); }
  std::size_t operator()(const ChangeAvatar& e) const { return 4 + e.avatar.size(); }
  std::size_t operator()(const Chat& e) const { return 4 + e.message.size(); }
  std::size_t operator()(const TeamChange&) const { return 4; }
  std::size_t operator()(const PingBroadcast& e) const { return 4 + e.pings.size_bytes(); }
  std::size_t operator()(const StartMatch&) const { return 0; }
  std::size_t operator()(const StopMatch&) const { return 0; }
  std::size_t operator()(const DiscMove&) const { return 0; }
  std::size_t operator()(const TimeUpdate&) const { return 0; }
};

class RecordWriter {
 public:
  explicit RecordWriter(std::byte* at) : at_(at) {}

  template <typename T>
  void put(T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(at_, &value, sizeof value);
    at_ += sizeof value;
  }
  void putBytes(const void* data, std::size_t size) {
    if (size != 0) std::memcpy(at_, data, size);
    at_ += size;
  }
  void putText(ByteView text) {
    put(static_cast<std::uint32_t>(text.size()));
    putBytes(text.data(), text.size());
  }

 private:
  std::byte* at_;
};

class RecordReader {
 public:
  explicit RecordReader(const std::byte* at) : at_(at) {}

  template <typename T>
  T get() {
    T value;
    std::memcpy(&value, at_, sizeof value);
    at_ += sizeof value;
    return value;
  }
  ByteView bytes(std::size_t size) {
    ByteView view(reinterpret_cast<const char*>(at_), size);
    at_ += size;
    return view;
  }
  ByteView text() { return bytes(get<std::uint32_t>()); }
  const std::byte* position() const { return at_; }

 private:
  const std::byte* at_;
};

std::uint8_t smallField(const Event& event) {
  if (const auto* move = std::get_if<DiscMove>(&event)) return move->input.byte;
  if (const auto* change = std::get_if<TeamChange>(&event)) return static_cast<std::uint8_t>(change->team);
  if (const auto* join = std::get_if<NewPlayer>(&event)) return join->npAdmin ? 1 : 0;
  if (const auto* leave = std::get_if<Departure>(&event)) {
    return static_cast<std::uint8_t>((leave->kicked ? kKickedFlag : 0) | (leave->banned ? kBannedFlag : 0) |
                                     (leave->reason ? kReasonFlag : 0));
  }
  return 0;
}

void writePayload(RecordWriter& out, const Event& event) {
  switch (kindOf(event)) {
    case EventKind::NewPlayer: {
      const auto& e = std::get<NewPlayer>(event);
      out.put(e.npId);
      out.put(static_cast<std::uint32_t>(e.npName.size()));
      out.put(static_cast<std::uint32_t>(e.npCountry.size()));
      out.putBytes(e.npName.data(), e.npName.size());
      out.putBytes(e.npCountry.data(), e.npCountry.size());
      break;
    }
    case EventKind::Departure: {
      const auto& e = std::get<Departure>(event);
      out.put(e.dId);
      if (e.reason) out.putText(*e.reason);
      break;
    }
    case EventKind::ChangeAvatar: out.putText(std::get<ChangeAvatar>(event).avatar); break;
    case EventKind::Chat: out.putText(std::get<Chat>(event).message); break;
    case EventKind::TeamChange: out.put(std::get<TeamChange>(event).playerId); break;
    case EventKind::PingBroadcast: {
      const auto& pings = std::get<PingBroadcast>(event).pings;
      out.put(static_cast<std::uint32_t>(pings.size()));
      out.putBytes(pings.data(), pings.size_bytes());
      break;
    }
    case EventKind::StartMatch:
    case EventKind::StopMatch:
    case EventKind::DiscMove:
    case EventKind::TimeUpdate: break;
  }
}

Event readEvent(EventKind kind, std::uint8_t small, RecordReader& in) {
  switch (kind) {
    case EventKind::NewPlayer: {
      NewPlayer e;
      e.npId = in.get<std::int32_t>();
      const auto nameSize = in.get<std::uint32_t>();
      const auto countrySize = in.get<std::uint32_t>();
      e.npName = in.bytes(nameSize);
      e.npAdmin = small != 0;
      e.npCountry = in.bytes(countrySize);
      return e;
    }
    case EventKind::Departure: {
      Departure e;
      e.dId = in.get<std::uint32_t>();
      e.kicked = (small & kKickedFlag) != 0;
      e.banned = (small & kBannedFlag) != 0;
      if (small & kReasonFlag) e.reason = in.text();
      return e;
    }
    case EventKind::ChangeAvatar: return ChangeAvatar{in.text()};
    case EventKind::Chat: return Chat{in.text()};
    case EventKind::StartMatch: return StartMatch{};
    case EventKind::StopMatch: return StopMatch{};
    case EventKind::TeamChange: {
      const auto playerId = in.get<std::uint32_t>();
      return TeamChange{playerId, static_cast<Team>(small)};
    }
    case EventKind::DiscMove: return DiscMove{DeferredInput{small}};
    case EventKind::PingBroadcast: {
      const auto count = in.get<std::uint32_t>();
      const auto* entries = reinterpret_cast<const Ping*>(in.position());
      return PingBroadcast{std::span<const Ping>(entries, count)};
    }
    case EventKind::TimeUpdate: break;
  }
  return TimeUpdate{};
}

std::size_t payloadRecordSize(const std::byte* record) {
  RecordReader in(record + 8);
  const auto kind = static_cast<EventKind>(in.get<std::uint8_t>());
  const auto small = in.get<std::uint8_t>();
  RecordReader payload(record + kHeadSize);
  switch (kind) {
    case EventKind::NewPlayer: {
      payload.get<std::int32_t>();
      const auto nameSize = payload.get<std::uint32_t>();
      const auto countrySize = payload.get<std::uint32_t>();
      return roundUp4(kHeadSize + 12 + nameSize + countrySize);
    }
    case EventKind::Departure:
      payload.get<std::uint32_t>();
      return roundUp4(kHeadSize + 4 + ((small & kReasonFlag) ? 4 + payload.get<std::uint32_t>() : 0));
    case EventKind::ChangeAvatar:
    case EventKind::Chat: return roundUp4(kHeadSize + 4 + payload.get<std::uint32_t>());
    case EventKind::TeamChange: return kHeadSize + 4;
    case EventKind::PingBroadcast: return kHeadSize + 4 + payload.get<std::uint32_t>() * sizeof(Ping);
    case EventKind::StartMatch:
    case EventKind::StopMatch:
    case EventKind::DiscMove:
    case EventKind::TimeUpdate: break;
  }
  return kHeadSize;
}

}  // namespace

std::byte* ActionList::reserve(std::size_t size) {
  if (blocks_.empty() || blocks_.back().capacity - blocks_.back().used < size) {
    const std::size_t capacity = std::max(kBlockSize, size);
    blocks_.push_back(Block{std::make_unique_for_overwrite<std::byte[]>(capacity), capacity, 0});
  }
  Block& block = blocks_.back();
  std::byte* record = block.bytes.get() + block.used;
  block.used += size;
  return record;
}

void ActionList::push_back(const Action& action) {
  const std::size_t size = roundUp4(kHeadSize + std::visit(PayloadSize{}, action.actEvent));
  RecordWriter out(reserve(size));
  out.put(action.actFrameCount);
  out.put(action.actPlayerId);
  out.put(static_cast<std::uint8_t>(kindOf(action.actEvent)));
  out.put(smallField(action.actEvent));
  const std::size_t units = size / 4;
  out.put(static_cast<std::uint16_t>(units <= 0xFFFF ? units : 0));
  writePayload(out, action.actEvent);
  ++count_;
}

ActionList::const_iterator ActionList::begin() const { return const_iterator(&blocks_, 0, 0); }

ActionList::const_iterator ActionList::end() const { return const_iterator(&blocks_, blocks_.size(), 0); }

// Records never straddle blocks, so every block starts a run.
std::vector<ActionList::const_iterator> ActionList::split(std::size_t parts) const {
  std::vector<const_iterator> starts;
  if (blocks_.empty() || parts == 0) return starts;
  const std::size_t runs = std::min(parts, blocks_.size());
  for (std::size_t run = 0; run < runs; ++run) starts.push_back(const_iterator(&blocks_, run * blocks_.size() / runs, 0));
  return starts;
}

Action ActionList::const_iterator::operator*() const {
  RecordReader in((*blocks_)[block_].bytes.get() + offset_);
  const auto frame = in.get<std::uint32_t>();
  const auto actor = in.get<std::int32_t>();
  const auto kind = static_cast<EventKind>(in.get<std::uint8_t>());
  const auto small = in.get<std::uint8_t>();
  in.get<std::uint16_t>();
  return Action{actor, frame, readEvent(kind, small, in)};
}

ActionList::const_iterator& ActionList::const_iterator::operator++() {
  const Block& block = (*blocks_)[block_];
  const std::byte* record = block.bytes.get() + offset_;
  std::uint16_t units;
  std::memcpy(&units, record + 10, sizeof units);
  offset_ += units != 0 ? std::size_t{units} * 4 : payloadRecordSize(record);
  if (offset_ >= block.used) {
    ++block_;
    offset_ = 0;
  }
  return *this;
}

}  // namespace tarvik
