// Feeds arbitrary bytes to the decoder, and what decodes to the report and
// the textual form. Any input must end in a replay (reported, or stopped by
// one of the report's own errors), a parse error or a zlib error; everything
// else (a crash, a leak, undefined behaviour, a runaway allocation) is a
// finding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "decoder/replay_decoder.hpp"
#include "fuzz_input.hpp"
#include "model/show.hpp"
#include "model/unhandled_error.hpp"
#include "replay_writer/memory_source.hpp"
#include "replay_writer/replay_writer.hpp"
#include "report/report.hpp"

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

class DiscardingSink : public tarvik::ByteSink {
 public:
  void write(std::string_view bytes) override { size += bytes.size(); }
  std::size_t size = 0;
};

// The whole report, in the time format the control byte picks; a missing
// player or a number without table entry ends it, as it ends a run.
void report(const tarvik::Replay& replay, std::uint8_t control) {
  tarvik::ReportSettings settings;
  settings.showRoom = settings.showDiscs = settings.showPlayers = settings.showEvents = true;
  settings.timeFormat = static_cast<tarvik::TimeFormat>((control >> 6) % 3);
  DiscardingSink sink;
  tarvik::Writer out(sink, tarvik::Buffering::Block);
  try {
    tarvik::renderPlain(settings, replay, out);
  } catch (const tarvik::UnhandledError&) {
  }
  try {
    volatile std::size_t length = tarvik::show(replay).size();
    (void)length;
  } catch (const tarvik::UnhandledError&) {
  }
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
      const auto& replay = std::get<tarvik::Replay>(result);
      volatile std::size_t sum = touch(replay);
      (void)sum;
      report(replay, control);
    }
  } catch (const tarvik::UnhandledError&) {
    // A damaged compressed body: the one expected exception.
  }
  return 0;
}
