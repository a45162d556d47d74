#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "io/chunk_source.hpp"

namespace tarvik::fuzz {

// A fuzz input is one control byte and the data. Bit 0 of the control byte
// says what the data is: 0 a whole replay file, 1 an inflated body that the
// fuzzer wraps in a head and a stored zlib stream, so that mutations reach
// the readers instead of dying in the zlib checks. The other bits pick the
// chunk size the file is read and inflated in.
inline constexpr std::uint8_t kBodyMode = 1;
inline constexpr std::array<std::size_t, 8> kChunkSizes = {kMaxChunkSize, 1, 2, 3, 7, 13, 64, 4096};

inline std::size_t chunkSizeOf(std::uint8_t control) { return kChunkSizes[(control >> 1) % kChunkSizes.size()]; }

}  // namespace tarvik::fuzz
