#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tarvik {

// A short text in a slot of fixed size. Copying the whole slot is one copy of
// constant size, which compiles to a few wide moves; the copy's end is then
// set back to the text's own end, and the next piece overwrites the rest.
template <std::size_t N>
class PaddedText {
  static_assert(N <= 255, "the size is kept in one byte");

 public:
  static constexpr std::size_t kSlotSize = N;

  // The text fits when it is at most N bytes; a text that does not leaves
  // the slot empty and returns false.
  [[nodiscard]] bool assign(std::string_view text) {
    bytes_.fill(0);
    size_ = 0;
    if (text.size() > N) return false;
    std::memcpy(bytes_.data(), text.data(), text.size());
    size_ = static_cast<std::uint8_t>(text.size());
    return true;
  }

  // For a text written in place: at most N bytes at slot(), then their count.
  char* slot() { return bytes_.data(); }
  void setSize(std::size_t size) { size_ = static_cast<std::uint8_t>(size); }

  // Copies N bytes to `out`, which must have room for them, and returns the
  // end of the text there.
  char* copyTo(char* out) const {
    std::memcpy(out, bytes_.data(), N);
    return out + size_;
  }

  [[nodiscard]] std::string_view view() const { return {bytes_.data(), size_}; }
  [[nodiscard]] bool empty() const { return size_ == 0; }

 private:
  std::array<char, N> bytes_{};
  std::uint8_t size_ = 0;
};

}  // namespace tarvik
