// Feeds arbitrary bytes to the decoder. Any input must end in a replay, a
// parse error or a zlib error; everything else (a crash, a leak, undefined
// behaviour, a runaway allocation) is a finding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "decoder/replay_decoder.hpp"
#include "fuzz_input.hpp"
#include "model/unhandled_error.hpp"
#include "replay_writer/memory_source.hpp"
#include "replay_writer/replay_writer.hpp"

namespace {

// Walks everything the decoder built, so that a bad view or length shows.
std::size_t touch(const tarvik::Replay& replay) {
  std::size_t sum = replay.room.roomName.size() + replay.discs.size();
  for (const auto& [id, player] : replay.players) sum += player.name.size() + player.country.size();
  for (const tarvik::Action& action : replay.events) {
    std::visit(
        [&](const auto& event) {
          using Kind = std::decay_t<decltype(event)>;
          if constexpr (std::is_same_v<Kind, tarvik::Chat>) {
            for (char c : event.message) sum += static_cast<unsigned char>(c);
          } else if constexpr (std::is_same_v<Kind, tarvik::NewPlayer>) {
            sum += event.npName.size() + event.npCountry.size();
          } else if constexpr (std::is_same_v<Kind, tarvik::PingBroadcast>) {
            for (const tarvik::Ping& ping : event.pings) sum += ping.ping;
          }
        },
        action.actEvent);
  }
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t control = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string file = (control & tarvik::fuzz::kBodyMode)
                               ? tarvik::replay_writer::validReplay(rest, 0)
                               : std::string(rest);
  const std::size_t chunkSize = tarvik::fuzz::chunkSizeOf(control);
  tarvik::replay_writer::MemorySource source(file, chunkSize);
  try {
    auto result = tarvik::decodeReplay(source, "fuzz.hbr", chunkSize);
    if (const auto* error = std::get_if<tarvik::ParseError>(&result)) {
      volatile std::size_t length = tarvik::renderParseError(*error).size();
      (void)length;
    } else {
      volatile std::size_t sum = touch(std::get<tarvik::Replay>(result));
      (void)sum;
    }
  } catch (const tarvik::UnhandledError&) {
    // A damaged compressed body: the one expected exception.
  }
  return 0;
}
