#pragma once

#include <array>
#include <cstdint>
#include <utility>

namespace tarvik {

// Why a decoder step failed. A failure is a few bytes, cheap to pass back;
// its messages are built only when decoding ends with it.
enum class FailureKind : std::uint8_t {
  EndOfInput,        // a field needed a byte past the end
  UnexpectedByte,    // a tested byte was rejected and left unread (bytes[0])
  BadMagic,          // the four magic bytes (bytes)
  BadBool,           // a flag byte other than 0 or 1 (bytes[0])
  CustomStadium,     // stadium byte 255
  UnknownEventType,  // an event type with no payload reader (bytes[0])
};

struct Failure {
  FailureKind kind = FailureKind::EndOfInput;
  std::array<std::uint8_t, 4> bytes{};
  std::uint64_t offset = 0;          // bytes read before the failure's position
  const char* expecting = nullptr;   // label of a reader that failed without reading
};

// The value of a decoder step, or the failure that ends decoding.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit on purpose
  Result(const Failure& failure) : failure_(failure), failed_(true) {}  // NOLINT

  [[nodiscard]] bool ok() const { return !failed_; }
  [[nodiscard]] T& value() & { return value_; }
  [[nodiscard]] T&& value() && { return std::move(value_); }
  [[nodiscard]] const Failure& failure() const { return failure_; }

 private:
  T value_{};
  Failure failure_{};
  bool failed_ = false;
};

// The value of a step without a value: success or the failure.
struct Done {};
using Status = Result<Done>;

}  // namespace tarvik

// Reads a step into `target`, or returns its failure from the enclosing
// function.
#define TARVIK_READ(target, step)                                      \
  do {                                                                 \
    auto tarvik_read_result_ = (step);                                 \
    if (!tarvik_read_result_.ok()) return tarvik_read_result_.failure(); \
    (target) = std::move(tarvik_read_result_).value();                 \
  } while (false)

// Runs a step for its effect, or returns its failure.
#define TARVIK_CHECK(step)                                             \
  do {                                                                 \
    auto tarvik_check_result_ = (step);                                \
    if (!tarvik_check_result_.ok()) return tarvik_check_result_.failure(); \
  } while (false)
