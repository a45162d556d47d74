#include "model/action.hpp"

#include <algorithm>

#include "model/packed_bytes.hpp"

namespace tarvik {
namespace {

// Records after the head, by kind (lengths take the bytes the tag's length
// code gives):
//   NewPlayer:     id, the joining player's record (player_records)
//   Departure:     id, flags (kicked, banned, reason present), [reason length, reason]
//   ChangeAvatar,
//   Chat:          text length, text
//   TeamChange:    player id, team
//   DiscMove:      input byte
//   PingBroadcast: count, the file's ping bytes; or, with kPingPairs in
//                  the tag, count, padding to a Ping's alignment, the pairs
//   StartMatch, StopMatch, TimeUpdate: nothing
constexpr std::size_t kBlockSize = std::size_t{1} << 20;
constexpr std::size_t kLongestHead = 1 + 4 + 4;  // tag, frame, actor
constexpr std::uint8_t kKicked = 1;
constexpr std::uint8_t kBanned = 2;
constexpr std::uint8_t kHasReason = 4;

static_assert(kEventKindCount <= ActionList::kKindBits + 1);

EventKind kindOfTag(std::uint8_t tag) { return static_cast<EventKind>(tag & ActionList::kKindBits); }
std::uint8_t lengthCodeOfTag(std::uint8_t tag) { return (tag >> ActionList::kLengthCodeShift) & 3; }
bool holdsPingPairs(std::uint8_t tag) { return (tag & ActionList::kPingPairs) != 0; }

// Whether the bytes of the file's form can stand for the pings: entry i is
// (i, 4 * a byte). A ping update built by hand need not be.
bool fitsQuarters(const PingList& pings) {
  if (pings.holdsQuarters()) return true;
  std::uint32_t index = 0;
  for (const Ping& entry : pings.pairs()) {
    if (entry.index != index++ || entry.ping % PingList::kScale != 0 || entry.ping / PingList::kScale > 0xFF) {
      return false;
    }
  }
  return true;
}

// Extra tag bits of a record: the pairs flag of a ping update that needs it.
std::uint8_t formBits(const Event& event) {
  const auto* broadcast = std::get_if<PingBroadcast>(&event);
  return broadcast != nullptr && !fitsQuarters(broadcast->pings) ? ActionList::kPingPairs : 0;
}

// The one length of a kind that has one.
std::size_t lengthOf(const Event& event) {
  switch (kindOf(event)) {
    case EventKind::Departure: {
      const auto& reason = std::get<Departure>(event).reason;
      return reason ? reason->size() : 0;
    }
    case EventKind::ChangeAvatar: return std::get<ChangeAvatar>(event).avatar.size();
    case EventKind::Chat: return std::get<Chat>(event).message.size();
    case EventKind::PingBroadcast: return std::get<PingBroadcast>(event).pings.size();
    default: return 0;
  }
}

// The bytes of the fields after the head, for every kind but NewPlayer (at
// most: the padding of ping pairs depends on where they go).
std::size_t fieldsSize(const Event& event, std::uint8_t tag) {
  const std::uint8_t lengths = lengthCodeOfTag(tag);
  const std::size_t length = lengthOf(event);
  switch (kindOf(event)) {
    case EventKind::Departure:
      return 4 + 1 + (std::get<Departure>(event).reason ? packed::lengthBytes(lengths) + length : 0);
    case EventKind::ChangeAvatar:
    case EventKind::Chat: return packed::lengthBytes(lengths) + length;
    case EventKind::PingBroadcast:
      if (holdsPingPairs(tag)) return packed::lengthBytes(lengths) + alignof(Ping) - 1 + length * sizeof(Ping);
      return packed::lengthBytes(lengths) + length;
    case EventKind::TeamChange: return 4 + 1;
    case EventKind::DiscMove: return 1;
    default: return 0;
  }
}

std::string_view asText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

void writePings(packed::Writer& out, const PingList& pings, std::uint8_t tag) {
  out.putLength(pings.size(), lengthCodeOfTag(tag));
  if (holdsPingPairs(tag)) {
    const std::span<const Ping> pairs = pings.pairs();
    out.align(alignof(Ping));
    out.putBytes({reinterpret_cast<const char*>(pairs.data()), pairs.size_bytes()});
  } else if (pings.holdsQuarters()) {
    out.putBytes(asText(pings.quarters()));
  } else {
    for (const Ping& entry : pings.pairs()) out.put(static_cast<std::uint8_t>(entry.ping / PingList::kScale));
  }
}

void writeFields(packed::Writer& out, const Event& event, std::uint8_t tag) {
  const std::uint8_t lengths = lengthCodeOfTag(tag);
  switch (kindOf(event)) {
    case EventKind::Departure: {
      const auto& e = std::get<Departure>(event);
      out.put(e.dId);
      out.put(static_cast<std::uint8_t>((e.kicked ? kKicked : 0) | (e.banned ? kBanned : 0) |
                                        (e.reason ? kHasReason : 0)));
      if (e.reason) {
        out.putLength(e.reason->size(), lengths);
        out.putBytes(*e.reason);
      }
      break;
    }
    case EventKind::ChangeAvatar:
      out.putLength(std::get<ChangeAvatar>(event).avatar.size(), lengths);
      out.putBytes(std::get<ChangeAvatar>(event).avatar);
      break;
    case EventKind::Chat:
      out.putLength(std::get<Chat>(event).message.size(), lengths);
      out.putBytes(std::get<Chat>(event).message);
      break;
    case EventKind::TeamChange:
      out.put(std::get<TeamChange>(event).playerId);
      out.put(static_cast<std::uint8_t>(std::get<TeamChange>(event).team));
      break;
    case EventKind::DiscMove: out.put(std::get<DiscMove>(event).input.byte); break;
    case EventKind::PingBroadcast: writePings(out, std::get<PingBroadcast>(event).pings, tag); break;
    case EventKind::NewPlayer:
    case EventKind::StartMatch:
    case EventKind::StopMatch:
    case EventKind::TimeUpdate: break;
  }
}

std::size_t headSize(std::uint8_t tag) {
  return (tag & ActionList::kFrameFollows) != 0 ? kLongestHead : kLongestHead - 4;
}

// The size of the whole record at `record`.
std::size_t recordSize(const std::byte* record) {
  const auto tag = static_cast<std::uint8_t>(*record);
  const std::size_t head = headSize(tag);
  const std::uint8_t lengths = lengthCodeOfTag(tag);
  packed::Reader in(record + head);
  switch (kindOfTag(tag)) {
    case EventKind::NewPlayer: return head + 4 + player_records::joinedSizeAt(record + head + 4);
    case EventKind::Departure: {
      in.skip(4);
      if ((in.get<std::uint8_t>() & kHasReason) == 0) return head + 5;
      return head + 5 + packed::lengthBytes(lengths) + in.getLength(lengths);
    }
    case EventKind::ChangeAvatar:
    case EventKind::Chat: return head + packed::lengthBytes(lengths) + in.getLength(lengths);
    case EventKind::PingBroadcast: {
      const std::size_t count = in.getLength(lengths);
      if (!holdsPingPairs(tag)) return head + packed::lengthBytes(lengths) + count;
      in.align(alignof(Ping));
      return static_cast<std::size_t>(in.position() - record) + count * sizeof(Ping);
    }
    case EventKind::TeamChange: return head + 5;
    case EventKind::DiscMove: return head + 1;
    case EventKind::StartMatch:
    case EventKind::StopMatch:
    case EventKind::TimeUpdate: break;
  }
  return head;
}

Event readEvent(std::uint8_t tag, packed::Reader& in) {
  const std::uint8_t lengths = lengthCodeOfTag(tag);
  switch (kindOfTag(tag)) {
    case EventKind::NewPlayer: {
      NewPlayer e;
      e.npId = in.get<std::int32_t>();
      const player_records::Joined joined = player_records::readJoined(in.position());
      e.npName = joined.name;
      e.npAdmin = joined.admin;
      e.npCountry = joined.country;
      return e;
    }
    case EventKind::Departure: {
      Departure e;
      e.dId = in.get<std::uint32_t>();
      const auto flags = in.get<std::uint8_t>();
      e.kicked = (flags & kKicked) != 0;
      e.banned = (flags & kBanned) != 0;
      if ((flags & kHasReason) != 0) e.reason = in.bytes(in.getLength(lengths));
      return e;
    }
    case EventKind::ChangeAvatar: return ChangeAvatar{in.bytes(in.getLength(lengths))};
    case EventKind::Chat: return Chat{in.bytes(in.getLength(lengths))};
    case EventKind::StartMatch: return StartMatch{};
    case EventKind::StopMatch: return StopMatch{};
    case EventKind::TeamChange: {
      const auto playerId = in.get<std::uint32_t>();
      return TeamChange{playerId, static_cast<Team>(in.get<std::uint8_t>())};
    }
    case EventKind::DiscMove: return DiscMove{DeferredInput{in.get<std::uint8_t>()}};
    case EventKind::PingBroadcast: {
      const std::size_t count = in.getLength(lengths);
      if (holdsPingPairs(tag)) {
        // The pairs were copied in whole where a Ping may lie, so they are
        // handed out in place.
        in.align(alignof(Ping));
        return PingBroadcast{std::span<const Ping>(reinterpret_cast<const Ping*>(in.position()), count)};
      }
      const auto* quarters = reinterpret_cast<const std::uint8_t*>(in.position());
      return PingBroadcast{PingList(std::span<const std::uint8_t>(quarters, count))};
    }
    case EventKind::TimeUpdate: break;
  }
  return TimeUpdate{};
}

}  // namespace

void ActionList::startBlock(std::size_t atLeast) {
  const std::size_t capacity = std::max(kBlockSize, atLeast);
  Block block{std::make_unique_for_overwrite<std::byte[]>(capacity), capacity, 0};
  if (!blocks_.empty()) blocks_.back().used = static_cast<std::size_t>(at_ - blockStart_);
  blocks_.push_back(std::move(block));
  blockStart_ = at_ = blocks_.back().bytes.get();
  end_ = blockStart_ + capacity;
  storageBytes_ += capacity;
}

void ActionList::markRun(std::uint32_t frame) { runMarks_.push_back({blocks_.size() - 1, at_, frame}); }

player_records::JoinedRecord ActionList::pushNewPlayer(std::int32_t actor, std::uint32_t frame,
                                                       const NewPlayer& join) {
  reserve(kLongestHead + 4 + player_records::joinedSize(join));
  packed::Writer out(writeHead(static_cast<std::uint8_t>(EventKind::NewPlayer), frame, actor));
  out.put(join.npId);
  const std::byte* joined = out.position();
  at_ = player_records::writeJoined(out.position(), join);
  ++count_;
  return player_records::JoinedRecord{joined};
}

void ActionList::push_back(const Action& action) {
  const Event& event = action.actEvent;
  if (const auto* join = std::get_if<NewPlayer>(&event)) {
    pushNewPlayer(action.actPlayerId, action.actFrameCount, *join);
    return;
  }
  const std::uint8_t lengths = packed::lengthCode(lengthOf(event));
  const auto tag = static_cast<std::uint8_t>(static_cast<std::uint8_t>(kindOf(event)) | (lengths << kLengthCodeShift) |
                                             formBits(event));
  reserve(kLongestHead + fieldsSize(event, tag));
  packed::Writer out(writeHead(tag, action.actFrameCount, action.actPlayerId));
  writeFields(out, event, tag);
  at_ = out.position();
  ++count_;
}

std::size_t ActionList::usedOf(std::size_t block) const {
  if (block + 1 == blocks_.size()) return static_cast<std::size_t>(at_ - blockStart_);
  return blocks_[block].used;
}

ActionList::const_iterator ActionList::begin() const { return const_iterator(this, 0); }

ActionList::const_iterator ActionList::end() const { return const_iterator(this, blocks_.size()); }

std::vector<ActionList::const_iterator> ActionList::split(std::size_t parts) const {
  std::vector<const_iterator> starts;
  if (runMarks_.empty() || parts == 0) return starts;
  const std::size_t runs = std::min(parts, runMarks_.size());
  for (std::size_t run = 0; run < runs; ++run) {
    starts.push_back(const_iterator(this, runMarks_[evenlySpacedPlace(run, runs, runMarks_.size())]));
  }
  return starts;
}

ActionList::const_iterator::const_iterator(const ActionList* list, const RunMark& mark)
    : list_(list), block_(mark.block), at_(mark.at), frame_(mark.frame) {
  blockEnd_ = list_->blockStart(block_) + list_->usedOf(block_);
}

void ActionList::const_iterator::enterBlock(std::size_t block) {
  block_ = block;
  if (block_ == list_->blocks_.size()) {
    at_ = blockEnd_ = nullptr;
    return;
  }
  at_ = list_->blockStart(block_);
  blockEnd_ = at_ + list_->usedOf(block_);
  takeFrame();  // the first record of a block always carries its frame
}

std::size_t ActionList::const_iterator::recordSize() const { return tarvik::recordSize(at_); }

Action ActionList::const_iterator::readRecord() const {
  const auto tag = static_cast<std::uint8_t>(*at_);
  packed::Reader in(at_ + headSize(tag) - 4);
  const auto actor = in.get<std::int32_t>();
  return Action{actor, frame_, readEvent(tag, in)};
}

}  // namespace tarvik
