#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "model/disc.hpp"

namespace tarvik {

// A disc as the file holds it: the doubles and the three 32-bit words of
// colour, mask and group, whose texts are formed when the disc is read.
struct DiscValues {
  std::uint32_t discId = 0;
  std::uint32_t color = 0;
  std::uint32_t mask = 0;
  std::uint32_t group = 0;
  double posX = 0.0;
  double posY = 0.0;
  double speedX = 0.0;
  double speedY = 0.0;
  double radius = 0.0;
  double bCoefficient = 0.0;
  double invMass = 0.0;
  double damping = 0.0;
};

// The id and the padding of the doubles fill what the file's 76 bytes leave
// of 80, on 32-bit systems as on 64-bit ones.
static_assert(sizeof(DiscValues) == 80);

// The discs of a replay in order. A match in progress may hold a great many,
// so each is a fixed-size record of its values, in blocks that never move
// or copy as the list grows; reading yields Disc values.
//
// A disc whose texts no value gives (pushed by hand: a colour in capitals, a
// mask with names out of order) keeps its texts beside the records, so
// every Disc reads back as it was pushed.
class DiscList {
 public:
  class const_iterator;

  DiscList() = default;
  DiscList(std::initializer_list<Disc> discs);
  DiscList(DiscList&&) noexcept = default;
  DiscList& operator=(DiscList&&) noexcept = default;
  DiscList(const DiscList&) = delete;
  DiscList& operator=(const DiscList&) = delete;

  // A disc read from a file.
  void pushValues(const DiscValues& values);
  // Any disc: its values where its texts are those of values, else with its
  // texts kept as they are.
  void push_back(const Disc& disc);

  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }
  [[nodiscard]] Disc operator[](std::size_t place) const;
  [[nodiscard]] const_iterator begin() const;
  [[nodiscard]] const_iterator end() const;

  // The memory the list takes, in bytes (about).
  [[nodiscard]] std::uint64_t storageBytes() const;

 private:
  static constexpr std::size_t kBlockDiscs = 1024;

  struct Texts {
    Color color;
    Mask mask;
    Mask group;
  };

  // The disc at `place`, with its texts if it has kept them.
  [[nodiscard]] Disc read(std::size_t place, const Texts* texts) const;
  [[nodiscard]] const DiscValues& values(std::size_t place) const {
    return blocks_[place / kBlockDiscs][place % kBlockDiscs];
  }
  DiscValues& append();

  std::vector<std::unique_ptr<DiscValues[]>> blocks_;
  std::size_t size_ = 0;
  // The places whose discs kept their texts, in ascending order.
  std::vector<std::pair<std::size_t, Texts>> texts_;
};

class DiscList::const_iterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = Disc;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = Disc;

  const_iterator() = default;

  [[nodiscard]] Disc operator*() const { return list_->read(place_, keptTexts()); }
  const_iterator& operator++() {
    if (keptTexts() != nullptr) ++text_;
    ++place_;
    return *this;
  }
  const_iterator operator++(int) {
    const_iterator before = *this;
    ++*this;
    return before;
  }
  friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.place_ == b.place_; }

 private:
  friend class DiscList;
  const_iterator(const DiscList* list, std::size_t place, std::size_t text)
      : list_(list), place_(place), text_(text) {}

  [[nodiscard]] const Texts* keptTexts() const {
    if (text_ == list_->texts_.size() || list_->texts_[text_].first != place_) return nullptr;
    return &list_->texts_[text_].second;
  }

  const DiscList* list_ = nullptr;
  std::size_t place_ = 0;
  std::size_t text_ = 0;  // the first entry of texts_ at or after place_
};

}  // namespace tarvik
