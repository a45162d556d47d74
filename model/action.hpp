#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "model/event.hpp"
#include "model/player_records.hpp"

namespace tarvik {

// The `index`-th of `picks` places spread evenly over `count` (index <
// picks <= count), the first at 0. The product index * count is worked out
// in 64 bits: in a 32-bit size_t it wraps once both pass 65,536.
constexpr std::size_t evenlySpacedPlace(std::size_t index, std::size_t picks, std::size_t count) {
  return static_cast<std::size_t>(std::uint64_t{index} * count / picks);
}

struct Action {
  std::int32_t actPlayerId = 0;
  std::uint32_t actFrameCount = 0;
  Event actEvent;
};

// The actions of a replay in file order. A long match holds millions of
// actions, most of them disc moves, so each action is a packed record in
// large blocks that never move: the byte texts and ping lists of the events
// read back are views into them and stay valid for the life of the list.
//
// A record is a tag byte (the kind, whether a frame follows, how many bytes
// its lengths take), the frame only where it differs from the record
// before (and at the start of every block), the actor, then the kind's
// fields. No record is longer than the action's bytes in the file, save for
// the frame at the start of a block: a disc move takes 6 bytes, or 10 with
// its frame. Reading is front to back.
class ActionList {
 public:
  class const_iterator;

  ActionList() = default;
  ActionList(ActionList&&) noexcept = default;
  ActionList& operator=(ActionList&&) noexcept = default;
  ActionList(const ActionList&) = delete;
  ActionList& operator=(const ActionList&) = delete;

  // Copies the action, with the bytes its event refers to, into the list.
  void push_back(const Action& action);

  // A disc move, written straight into its record.
  void pushDiscMove(std::int32_t actor, std::uint32_t frame, std::uint8_t input) {
    reserve(kLongestDiscMove);
    std::byte* field = writeHead(kDiscMoveTag, frame, actor);
    *field = static_cast<std::byte>(input);
    at_ = field + 1;
    ++count_;
  }

  // A NewPlayer action. Returns where the joining player's record now lies,
  // for the player table to refer to.
  player_records::JoinedRecord pushNewPlayer(std::int32_t actor, std::uint32_t frame, const NewPlayer& join);

  [[nodiscard]] std::size_t size() const { return count_; }
  [[nodiscard]] bool empty() const { return count_ == 0; }
  [[nodiscard]] const_iterator begin() const;
  [[nodiscard]] const_iterator end() const;

  // Cuts the list into at most `parts` runs of consecutive actions, for work
  // shared among threads: the start of each run, begin() first, in order
  // (none for an empty list). Runs start only at every kRunGrain-th action
  // and are about equal in actions otherwise: asked for size() / kRunGrain
  // + 1 parts or more, each run holds at most kRunGrain actions. The list
  // notes where those actions lie as it is written, so that finding the
  // runs costs nothing per action.
  [[nodiscard]] std::vector<const_iterator> split(std::size_t parts) const;
  static constexpr std::size_t kRunGrain = 2048;

  // The memory the blocks take, in bytes.
  [[nodiscard]] std::uint64_t storageBytes() const { return storageBytes_; }

  // The tag byte: the event kind in the low four bits, whether the frame
  // follows, from this bit on the record's length code (packed_bytes.hpp),
  // and whether a ping update holds pairs rather than the file's bytes.
  static constexpr std::uint8_t kKindBits = 15;
  static constexpr std::uint8_t kFrameFollows = 16;
  static constexpr int kLengthCodeShift = 5;
  static constexpr std::uint8_t kPingPairs = 128;

 private:
  static constexpr std::uint8_t kDiscMoveTag = static_cast<std::uint8_t>(EventKind::DiscMove);
  // Tag, frame, actor, input.
  static constexpr std::size_t kLongestDiscMove = 1 + 4 + 4 + 1;

  struct Block {
    std::unique_ptr<std::byte[]> bytes;
    std::size_t capacity = 0;
    std::size_t used = 0;  // set when the next block starts; the last one's runs to at_
  };

  // Where a run may start: a record, in its block, and its frame, which the
  // record itself need not carry.
  struct RunMark {
    std::size_t block = 0;
    const std::byte* at = nullptr;
    std::uint32_t frame = 0;
  };

  // Room for a record of up to `size` bytes: in the current block, or in a
  // new one.
  void reserve(std::size_t size) {
    if (static_cast<std::size_t>(end_ - at_) < size) startBlock(size);
  }
  void startBlock(std::size_t atLeast);
  // Notes the record about to be written at at_ as a run's start.
  void markRun(std::uint32_t frame);
  // Writes the head of a record at at_; returns where its fields go.
  std::byte* writeHead(std::uint8_t tag, std::uint32_t frame, std::int32_t actor) {
    if (count_ % kRunGrain == 0) markRun(frame);
    const bool withFrame = frame != lastFrame_ || at_ == blockStart_;
    std::byte* at = at_;
    *at++ = static_cast<std::byte>(tag | (withFrame ? kFrameFollows : 0));
    if (withFrame) {
      std::memcpy(at, &frame, sizeof frame);
      at += sizeof frame;
    }
    std::memcpy(at, &actor, sizeof actor);
    lastFrame_ = frame;
    return at + sizeof actor;
  }
  [[nodiscard]] std::size_t usedOf(std::size_t block) const;
  [[nodiscard]] const std::byte* blockStart(std::size_t block) const { return blocks_[block].bytes.get(); }

  std::vector<Block> blocks_;
  std::vector<RunMark> runMarks_;  // every kRunGrain-th record
  std::byte* blockStart_ = nullptr;
  std::byte* at_ = nullptr;  // where the next record goes
  std::byte* end_ = nullptr;
  std::uint32_t lastFrame_ = 0;
  std::size_t count_ = 0;
  std::uint64_t storageBytes_ = 0;
};

class ActionList::const_iterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = Action;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = Action;

  const_iterator() = default;

  // Disc moves, nearly all the records of a long match, are read here; the
  // other kinds out of line.
  [[nodiscard]] Action operator*() const {
    const auto tag = static_cast<std::uint8_t>(*at_);
    if ((tag & kKindBits) != kDiscMoveTag) return readRecord();
    const std::byte* actorAt = at_ + ((tag & kFrameFollows) != 0 ? 5 : 1);
    std::int32_t actor = 0;
    std::memcpy(&actor, actorAt, sizeof actor);
    return Action{actor, frame_, DiscMove{DeferredInput{static_cast<std::uint8_t>(actorAt[sizeof actor])}}};
  }

  const_iterator& operator++() {
    const auto tag = static_cast<std::uint8_t>(*at_);
    if ((tag & kKindBits) == kDiscMoveTag) {
      at_ += (tag & kFrameFollows) != 0 ? kLongestDiscMove : kLongestDiscMove - 4;
    } else {
      at_ += recordSize();
    }
    if (at_ == blockEnd_) {
      enterBlock(block_ + 1);
    } else {
      takeFrame();
    }
    return *this;
  }
  const_iterator operator++(int) {
    const_iterator before = *this;
    ++*this;
    return before;
  }
  friend bool operator==(const const_iterator& a, const const_iterator& b) {
    return a.block_ == b.block_ && a.at_ == b.at_;
  }

 private:
  friend class ActionList;

  // At the start of a block, or at the end of the list.
  const_iterator(const ActionList* list, std::size_t block) : list_(list) { enterBlock(block); }
  // At a run's start.
  const_iterator(const ActionList* list, const RunMark& mark);

  void enterBlock(std::size_t block);
  // Takes the frame of the record arrived at, where it carries one.
  void takeFrame() {
    if ((static_cast<std::uint8_t>(*at_) & kFrameFollows) != 0) std::memcpy(&frame_, at_ + 1, sizeof frame_);
  }
  [[nodiscard]] Action readRecord() const;
  [[nodiscard]] std::size_t recordSize() const;

  const ActionList* list_ = nullptr;
  std::size_t block_ = 0;
  const std::byte* at_ = nullptr;  // the record; null at the end
  const std::byte* blockEnd_ = nullptr;
  std::uint32_t frame_ = 0;  // the frame of the record at the position
};

}  // namespace tarvik
