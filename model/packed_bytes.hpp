#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

// Writing and reading the packed records that the action list and the player
// table keep: fields one after the other, without padding, in the machine's
// own byte order, read back with memcpy so that no field needs alignment.
namespace tarvik::packed {

class Writer {
 public:
  explicit Writer(std::byte* at) : at_(at) {}

  template <typename T>
  void put(T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(at_, &value, sizeof value);
    at_ += sizeof value;
  }
  void putBytes(std::string_view bytes) {
    if (!bytes.empty()) std::memcpy(at_, bytes.data(), bytes.size());
    at_ += bytes.size();
  }
  // A length in 16 bits, or in 32 where the record says its lengths are wide.
  void putLength(std::size_t length, bool wide) {
    if (wide) {
      put(static_cast<std::uint32_t>(length));
    } else {
      put(static_cast<std::uint16_t>(length));
    }
  }
  [[nodiscard]] std::byte* position() const { return at_; }

 private:
  std::byte* at_;
};

class Reader {
 public:
  explicit Reader(const std::byte* at) : at_(at) {}

  template <typename T>
  T get() {
    T value;
    std::memcpy(&value, at_, sizeof value);
    at_ += sizeof value;
    return value;
  }
  std::size_t getLength(bool wide) { return wide ? std::size_t{get<std::uint32_t>()} : std::size_t{get<std::uint16_t>()}; }
  std::string_view bytes(std::size_t size) {
    const std::string_view view(reinterpret_cast<const char*>(at_), size);
    at_ += size;
    return view;
  }
  void skip(std::size_t size) { at_ += size; }
  [[nodiscard]] const std::byte* position() const { return at_; }

 private:
  const std::byte* at_;
};

// The width of a length field: the decoder's texts and lists fit in 16 bits;
// only values built by hand may need 32.
inline bool needsWideLength(std::size_t length) { return length > 0xFFFF; }
inline std::size_t lengthSize(bool wide) { return wide ? 4 : 2; }

}  // namespace tarvik::packed
