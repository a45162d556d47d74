#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "decoder/decode_options.hpp"
#include "decoder/parse_error.hpp"
#include "io/chunk_source.hpp"
#include "model/replay.hpp"

namespace tarvik {

// Decodes a whole replay file: a Replay, or the first parse error. A damaged
// compressed body is not a parse error: it throws UnhandledError
// ("Codec.Compression.Zlib: ...") when the readers reach the damage, as
// does a read error from `file`. A replay that would take more than the
// options' memory limit once decoded throws std::bad_alloc when it passes
// the limit, as if memory had run out. Otherwise the options change the
// speed alone.
std::variant<Replay, ParseError> parseReplay(ChunkSource& file, std::string_view sourceName,
                                             const DecodeOptions& options = {});

// The most memory a decoded replay may take on a machine with
// `physicalMemory` bytes (0 when unknown), in a process whose pointers have
// `pointerSize` bytes: half of the physical memory, and, in a 32-bit
// process, half of its 2 GiB of address space.
std::uint64_t replayMemoryLimit(std::uint64_t physicalMemory, std::size_t pointerSize = sizeof(void*));

}  // namespace tarvik
