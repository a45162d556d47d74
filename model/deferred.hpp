#pragma once

#include <cstdint>

#include "model/enums.hpp"
#include "model/input.hpp"

namespace tarvik {

// The file's stadium byte and a disc move's input byte are accepted whatever
// they hold and looked up only when a value is needed: a number without table
// entry then raises UnhandledError(kIndexTooLarge).
inline constexpr const char* kIndexTooLarge = "Prelude.(!!): index too large\n";

struct DeferredStadium {
  std::uint8_t number = 0;

  // The stadium numbered `number`; throws UnhandledError for 11 and above.
  [[nodiscard]] Stadium value() const;
};

struct DeferredInput {
  std::uint8_t byte = 0;

  // The entry `byte` of the input table; throws UnhandledError for 32 and above.
  [[nodiscard]] Input value() const;
};

}  // namespace tarvik
