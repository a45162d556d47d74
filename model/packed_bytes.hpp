#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

// Writing and reading the packed records that the action list and the player
// table keep: fields one after the other in the machine's own byte order,
// read back with memcpy so that no field needs alignment. The only padding
// goes in front of a list handed out in place as objects (align()).
namespace tarvik::packed {

// The bytes from `at` to the next multiple of `alignment`, where a field
// read in place (not copied out) has to start.
inline std::size_t paddingAt(const std::byte* at, std::size_t alignment) {
  return (alignment - reinterpret_cast<std::uintptr_t>(at) % alignment) % alignment;
}

class Writer {
 public:
  explicit Writer(std::byte* at) : at_(at) {}

  template <typename T>
  void put(T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(at_, &value, sizeof value);
    at_ += sizeof value;
  }
  void align(std::size_t alignment) { at_ += paddingAt(at_, alignment); }
  void putBytes(std::string_view bytes) {
    if (!bytes.empty()) std::memcpy(at_, bytes.data(), bytes.size());
    at_ += bytes.size();
  }
  // A length in the bytes its record's length code gives.
  void putLength(std::size_t length, std::uint8_t code) {
    switch (code) {
      case 0: put(static_cast<std::uint8_t>(length)); break;
      case 1: put(static_cast<std::uint16_t>(length)); break;
      default: put(static_cast<std::uint32_t>(length)); break;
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
  std::size_t getLength(std::uint8_t code) {
    switch (code) {
      case 0: return get<std::uint8_t>();
      case 1: return get<std::uint16_t>();
      default: return get<std::uint32_t>();
    }
  }
  std::string_view bytes(std::size_t size) {
    const std::string_view view(reinterpret_cast<const char*>(at_), size);
    at_ += size;
    return view;
  }
  void skip(std::size_t size) { at_ += size; }
  void align(std::size_t alignment) { at_ += paddingAt(at_, alignment); }
  [[nodiscard]] const std::byte* position() const { return at_; }

 private:
  const std::byte* at_;
};

// The lengths of a record all take one size, 1, 2 or 4 bytes, the fewest
// its longest text or list needs (the decoder's fit in 2; only values built
// by hand may need 4). A two-bit code in the record tells which.
inline std::uint8_t lengthCode(std::size_t longest) {
  return longest <= 0xFF ? 0 : longest <= 0xFFFF ? 1 : 2;
}
inline std::size_t lengthBytes(std::uint8_t code) { return std::size_t{1} << code; }

}  // namespace tarvik::packed
