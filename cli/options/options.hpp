#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/engine/command_line.hpp"
#include "model/action.hpp"
#include "report/report_settings.hpp"

namespace tarvik {

enum class OutputType : std::uint8_t { Plain, JSON };

// One test of the event filter: true exactly for actions whose event is of
// `kind`.
struct ActionTest {
  EventKind kind;
  [[nodiscard]] bool operator()(const Action& action) const { return kindOf(action.actEvent) == kind; }
};

inline ActionTest actionHasEvent(EventKind kind) { return ActionTest{kind}; }

struct Opts {
  OutputType outputType = OutputType::Plain;
  bool showRoom = false;
  bool showDiscs = false;
  bool showPlayers = false;
  bool showEvents = false;
  TimeFormat timeFormat = TimeFormat::Frame;
  std::string file;
  std::vector<ActionTest> eventTypes;  // empty: no filter
};

// What the report is asked to write. A chosen event type shows the event
// section even without --show-events.
ReportSettings reportSettings(const Opts& opts);

// Textual forms in the record style of the data model; for diagnostics.
std::string_view showOutputType(OutputType outputType);
std::string_view showTimeFormat(TimeFormat timeFormat);
std::string showOpts(const Opts& opts);

struct EventTypeName {
  std::string_view fullName;
  std::string_view abbreviation;
  EventKind kind;
};

// The names accepted by --event-types, in the order they are tried.
inline constexpr std::array<EventTypeName, kEventKindCount> eventTypeNames{{
    {"new-player", "np", EventKind::NewPlayer},
    {"departure", "d", EventKind::Departure},
    {"change-avatar", "ca", EventKind::ChangeAvatar},
    {"chat", "c", EventKind::Chat},
    {"start-match", "start", EventKind::StartMatch},
    {"stop-match", "stop", EventKind::StopMatch},
    {"team-change", "tc", EventKind::TeamChange},
    {"disc-move", "m", EventKind::DiscMove},
    {"ping-broadcast", "p", EventKind::PingBroadcast},
    {"time-update", "t", EventKind::TimeUpdate},
}};

// What an option value reader returns when it rejects the value.
struct ValueError {
  std::string text;
};

template <class T>
using ReadValue = std::variant<T, ValueError>;

ReadValue<OutputType> readOutputType(std::string_view value);
ReadValue<TimeFormat> readTimeFormat(std::string_view value);
// Splits the value at every comma, empty pieces included.
ReadValue<std::vector<ActionTest>> readEventTypes(std::string_view value);
ReadValue<std::vector<ActionTest>> parseEventTypeList(std::span<const std::string_view> pieces);
// No path for a word that begins with '-'.
std::optional<std::string> readFileArgument(std::string_view word);

// The program's own items, in the order of the usage line and of Opts.
extern const std::array<Item<Opts>, 8> optsParser;
// The help option and optsParser, with the program description.
extern const ParserInfo<Opts> optsParserInfo;

// `words` is the whole command line, the program's own name first (it may be
// empty). Gives the options, or how the run ends instead.
std::variant<Opts, CommandLineExit> parseCommandLine(std::span<const std::string> words);

}  // namespace tarvik
