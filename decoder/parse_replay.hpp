#pragma once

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
// does a read error from `file`. The options change the speed alone.
std::variant<Replay, ParseError> parseReplay(ChunkSource& file, std::string_view sourceName,
                                             const DecodeOptions& options = {});

}  // namespace tarvik
