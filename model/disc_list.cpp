#include "model/disc_list.hpp"

#include <algorithm>

#include "model/disc_fields.hpp"

namespace tarvik {

DiscList::DiscList(std::initializer_list<Disc> discs) {
  for (const Disc& disc : discs) push_back(disc);
}

DiscValues& DiscList::append() {
  if (size_ == blocks_.size() * kBlockDiscs) blocks_.push_back(std::make_unique_for_overwrite<DiscValues[]>(kBlockDiscs));
  DiscValues& slot = blocks_[size_ / kBlockDiscs][size_ % kBlockDiscs];
  ++size_;
  return slot;
}

void DiscList::pushValues(const DiscValues& values) { append() = values; }

void DiscList::push_back(const Disc& disc) {
  const auto color = colorValue(disc.color.hex);
  const auto mask = maskValue(disc.mask.names);
  const auto group = maskValue(disc.group.names);
  DiscValues values{disc.discId,   color.value_or(0),   mask.value_or(0),  group.value_or(0),
                    disc.pos.first, disc.pos.second,    disc.speed.first,  disc.speed.second,
                    disc.radius,    disc.bCoefficient,  disc.invMass,      disc.damping};
  if (!color || !mask || !group) texts_.emplace_back(size_, Texts{disc.color, disc.mask, disc.group});
  pushValues(values);
}

Disc DiscList::read(std::size_t place, const Texts* texts) const {
  const DiscValues& v = values(place);
  Disc disc{v.discId, {v.posX, v.posY}, {v.speedX, v.speedY}, v.radius, v.bCoefficient, v.invMass, v.damping,
            {}, {}, {}};
  if (texts != nullptr) {
    disc.color = texts->color;
    disc.mask = texts->mask;
    disc.group = texts->group;
  } else {
    disc.color = Color{colorHex(v.color)};
    disc.mask = Mask{maskNames(v.mask)};
    disc.group = Mask{maskNames(v.group)};
  }
  return disc;
}

Disc DiscList::operator[](std::size_t place) const {
  const auto kept = std::lower_bound(texts_.begin(), texts_.end(), place,
                                     [](const auto& entry, std::size_t at) { return entry.first < at; });
  return read(place, kept != texts_.end() && kept->first == place ? &kept->second : nullptr);
}

DiscList::const_iterator DiscList::begin() const { return const_iterator(this, 0, 0); }

DiscList::const_iterator DiscList::end() const { return const_iterator(this, size_, texts_.size()); }

std::uint64_t DiscList::storageBytes() const {
  // In 64 bits, as every figure the memory limit adds up: a product in a
  // 32-bit size_t would wrap before the list's memory did.
  return std::uint64_t{blocks_.size()} * (kBlockDiscs * sizeof(DiscValues) + sizeof(blocks_[0])) +
         std::uint64_t{texts_.capacity()} * sizeof(texts_[0]);
}

}  // namespace tarvik
