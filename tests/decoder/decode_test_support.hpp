#pragma once

// Shared by the decoder tests: runs the decoder over a file held in memory
// at a chosen chunk size and turns its outcome into something to compare.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "decoder/parse_error.hpp"
#include "decoder/parse_replay.hpp"
#include "decoder/replay_decoder.hpp"
#include "model/show.hpp"
#include "model/unhandled_error.hpp"
#include "replay_writer/memory_source.hpp"
#include "replay_writer/replay_writer.hpp"

namespace tarvik::testing {

// Every decode runs with the file read, and the body inflated, in chunks of
// each of these sizes: byte by byte, a size that makes fields straddle
// chunks, and the real one.
inline const std::vector<std::size_t> kChunkSizes = {1, 7, kMaxChunkSize};

// The outcome of a decode in one text: "ok", "Parsing failed: " and the
// rendered error, or the message of an unhandled error.
inline std::string outcomeOf(const std::string& file, std::size_t chunkSize, Replay* decoded = nullptr) {
  replay_writer::MemorySource source(file, chunkSize);
  try {
    auto result = decodeReplay(source, "replay.hbr", chunkSize);
    if (const auto* error = std::get_if<ParseError>(&result)) return "Parsing failed: " + renderParseError(*error);
    if (decoded != nullptr) *decoded = std::move(std::get<Replay>(result));
    return "ok";
  } catch (const UnhandledError& error) {
    return error.what();
  }
}

// A whole decode of `source` in one text: the replay's full form, "Parsing
// failed: " and the rendered error, or the message of an unhandled error.
inline std::string decodedText(ChunkSource& source, const DecodeOptions& options) {
  try {
    auto result = parseReplay(source, "replay.hbr", options);
    if (const auto* error = std::get_if<ParseError>(&result)) return "Parsing failed: " + renderParseError(*error);
    std::string shown;
    showsReplay(0, std::get<Replay>(result), shown);
    return shown;
  } catch (const UnhandledError& error) {
    return error.what();
  }
}

// Decodes at every chunk size, expecting the same outcome each time.
inline void expectOutcome(const std::string& file, const std::string& expected) {
  for (std::size_t chunkSize : kChunkSizes) {
    SCOPED_TRACE("chunk size " + std::to_string(chunkSize));
    EXPECT_EQ(outcomeOf(file, chunkSize), expected);
  }
}

// Decodes a file that must decode, at the given chunk size.
inline Replay decodeOk(const std::string& file, std::size_t chunkSize = kMaxChunkSize) {
  Replay replay;
  EXPECT_EQ(outcomeOf(file, chunkSize, &replay), "ok");
  return replay;
}

inline std::vector<Action> actionsOf(const Replay& replay) {
  return std::vector<Action>(replay.events.begin(), replay.events.end());
}

}  // namespace tarvik::testing
