#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "decoder/decode_options.hpp"
#include "decoder/parse_error.hpp"
#include "io/chunk_source.hpp"
#include "model/replay.hpp"

namespace tarvik {

// parseReplay on the caller's thread alone, with a chosen size of the
// inflated chunks handed to the readers (at most kMaxChunkSize), so tests
// can make fields straddle chunks.
std::variant<Replay, ParseError> decodeReplay(ChunkSource& file, std::string_view sourceName,
                                              std::size_t inflatedChunkSize,
                                              std::uint64_t memoryLimit = kNoMemoryLimit);

}  // namespace tarvik
