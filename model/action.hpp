#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "model/event.hpp"

namespace tarvik {

struct Action {
  std::int32_t actPlayerId = 0;
  std::uint32_t actFrameCount = 0;
  Event actEvent;
};

// The actions of a replay in file order. A long match holds millions of
// actions, most of them disc moves, so each action is stored as a compact
// record (12 bytes for a disc move) in large blocks that never move: the
// byte texts and ping lists of the events read back are views into them and
// stay valid for the life of the list. Reading is front to back.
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

  [[nodiscard]] std::size_t size() const { return count_; }
  [[nodiscard]] bool empty() const { return count_ == 0; }
  [[nodiscard]] const_iterator begin() const;
  [[nodiscard]] const_iterator end() const;

  // Cuts the list into at most `parts` runs of consecutive actions, for work
  // shared among threads: the start of each run, begin() first, in order
  // (none for an empty list). The runs are about equal in bytes; finding
  // them costs nothing per action.
  [[nodiscard]] std::vector<const_iterator> split(std::size_t parts) const;

 private:
  struct Block {
    std::unique_ptr<std::byte[]> bytes;
    std::size_t capacity = 0;
    std::size_t used = 0;
  };

  std::byte* reserve(std::size_t recordSize);

  std::vector<Block> blocks_;
  std::size_t count_ = 0;
};

class ActionList::const_iterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = Action;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = Action;

  const_iterator() = default;

  [[nodiscard]] Action operator*() const;
  const_iterator& operator++();
  const_iterator operator++(int) {
    const_iterator before = *this;
    ++*this;
    return before;
  }
  friend bool operator==(const const_iterator& a, const const_iterator& b) {
    return a.block_ == b.block_ && a.offset_ == b.offset_;
  }

 private:
  friend class ActionList;
  const_iterator(const std::vector<Block>* blocks, std::size_t block, std::size_t offset)
      : blocks_(blocks), block_(block), offset_(offset) {}

  const std::vector<Block>* blocks_ = nullptr;
  std::size_t block_ = 0;
  std::size_t offset_ = 0;
};

}  // namespace tarvik
