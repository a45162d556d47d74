#pragma once

#include <string>
#include <string_view>

#include "io/writer.hpp"
#include "model/replay.hpp"
#include "model/unhandled_error.hpp"
#include "report/report.hpp"

namespace tarvik::fixture {

// What a report run leaves: the bytes that reached the sink and, when a line
// failed, the error's message.
struct Rendered {
  std::string out;
  bool failed = false;
  std::string error;
};

inline Rendered render(const ReportSettings& settings, const Replay& replay) {
  StringSink sink;
  Rendered rendered;
  {
    Writer writer(sink, Buffering::Block);
    try {
      renderPlain(settings, replay, writer);
    } catch (const UnhandledError& error) {
      rendered.failed = true;
      rendered.error = error.what();
    }
  }
  rendered.out = sink.text;
  return rendered;
}

// The text with every line feed written as CR LF, as the writer does.
inline std::string crlf(std::string_view text) {
  std::string bytes;
  for (char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return bytes;
}

// The four lines every report starts with, for the replay of smallReplay().
inline const char* const kSmallHead =
    "HBRP version 7.\n"
    "Length: 3661 frames (1:1.017).\n"
    "First frame: 0.\n"
    "The game is in progress.\n";

inline Replay smallReplay() {
  Replay replay;
  replay.version = 7;
  replay.frameCount = 3661;
  replay.firstFrame = 0;
  replay.inProgress = true;
  return replay;
}

inline Player player(std::string name, bool initial = true) {
  Player p;
  p.name = std::move(name);
  p.initial = initial;
  return p;
}

inline Action action(std::int32_t actor, std::uint32_t frame, Event event) {
  return Action{actor, frame, std::move(event)};
}

}  // namespace tarvik::fixture
