#pragma once

#include "decoder/byte_reader.hpp"
#include "decoder/parser_state.hpp"
#include "decoder/result.hpp"
#include "model/replay.hpp"

namespace tarvik {

Result<Room> parseRoom(ByteReader& in);

// One disc, its colour and masks as the file's values: its id is the
// state's next disc id, taken before any byte.
Result<DiscValues> parseDisc(ByteReader& in, ParserState& state);

// A count taken as signed (2^31 and above read nothing), then the discs.
// Throws std::bad_alloc once the replay passes the state's memory limit.
Result<DiscList> parseDiscList(ByteReader& in, ParserState& state);

// A count taken as signed, then the players, each stored in the state's
// player table under its id (a repeated id replaces the earlier entry).
// Throws std::bad_alloc once the replay passes the state's memory limit.
Status parsePlayerList(ByteReader& in, ParserState& state);

}  // namespace tarvik
