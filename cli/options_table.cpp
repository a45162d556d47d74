#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "cli/options.hpp"
#include "cli/unicode_text.hpp"

namespace tarvik {
namespace {

constexpr std::string_view kEventTypesHelp =
    "Filter events by type: new-player (np), departure (d), change-avatar (ca), chat (c), "
    "start-match (start), stop-match (stop), team-change (tc), disc-move (m), ping-broadcast (p), "
    "time-update (t). This option implies --show-events.";

constexpr std::array<std::string_view, 2> kOutputTypeValues{"plain", "json"};
constexpr std::array<std::string_view, 3> kTimeFormatValues{"frame", "second", "both"};
constexpr std::array<std::string_view, kEventKindCount> kEventTypeValues = [] {
  std::array<std::string_view, kEventKindCount> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = eventTypeNames[i].fullName;
  return names;
}();

// What an option value reader returns when it rejects the value.
struct ValueError {
  std::string text;
};

template <class T>
using ReadValue = std::variant<T, ValueError>;

ReadValue<std::vector<ActionTest>> unknownEventType(std::string_view piece) {
  return ValueError{"unknown event type " + std::string(piece)};
}

std::optional<EventKind> eventKindNamed(std::string_view lowerCased) {
  for (const EventTypeName& row : eventTypeNames) {
    if (lowerCased == row.fullName || lowerCased == row.abbreviation) return row.kind;
  }
  return std::nullopt;
}

ReadValue<OutputType> readOutputType(std::string_view value) {
  const std::string lower = lowerCaseUtf8(value);
  if (lower == "json") return OutputType::JSON;
  if (lower == "plain") return OutputType::Plain;
  return ValueError{"unknown output type " + std::string(value)};
}

ReadValue<TimeFormat> readTimeFormat(std::string_view value) {
  const std::string lower = lowerCaseUtf8(value);
  if (lower == "frame") return TimeFormat::Frame;
  if (lower == "second") return TimeFormat::Second;
  if (lower == "both") return TimeFormat::Both;
  return ValueError{"unknown time format " + std::string(value)};
}

ReadValue<std::vector<ActionTest>> parseEventTypeList(std::span<const std::string_view> pieces) {
  std::vector<ActionTest> tests;
  for (std::string_view piece : pieces) {
    const std::string_view trimmed = trimWhiteSpace(piece);
    const std::optional<EventKind> kind = eventKindNamed(lowerCaseUtf8(trimmed));
    if (!kind) return unknownEventType(trimmed);
    tests.push_back(actionHasEvent(*kind));
  }
  return tests;
}

// Splits the value at every comma, empty pieces included.
ReadValue<std::vector<ActionTest>> readEventTypes(std::string_view value) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const std::size_t comma = value.find(',');
    pieces.push_back(value.substr(0, comma));
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return parseEventTypeList(pieces);
}

// No path for a word that begins with '-'.
std::optional<std::string> readFileArgument(std::string_view word) {
  if (word.starts_with('-')) return std::nullopt;
  return std::string(word);
}

template <class T>
ReadResult store(ReadValue<T> value, T& field) {
  if (auto* error = std::get_if<ValueError>(&value)) {
    return CommandLineError{CommandLineErrorKind::ErrorMsg, std::move(error->text)};
  }
  field = std::get<T>(std::move(value));
  return Taken{};
}

ReadResult setOutputType(std::string_view value, Opts& opts) { return store(readOutputType(value), opts.outputType); }
ReadResult setTimeFormat(std::string_view value, Opts& opts) { return store(readTimeFormat(value), opts.timeFormat); }
ReadResult setEventTypes(std::string_view value, Opts& opts) { return store(readEventTypes(value), opts.eventTypes); }

template <bool Opts::*field>
ReadResult setFlag(std::string_view /*word*/, Opts& opts) {
  opts.*field = true;
  return Taken{};
}

ReadResult setFile(std::string_view word, Opts& opts) {
  std::optional<std::string> path = readFileArgument(word);
  if (!path) return Declined{};
  opts.file = std::move(*path);
  return Taken{};
}

constexpr Item<Opts> option(char shortName, std::string_view longName, std::string_view metavar,
                            std::string_view help, ReadResult (*read)(std::string_view, Opts&),
                            std::span<const std::string_view> values) {
  return {ItemKind::OptReader, {shortName, longName}, metavar, help, Visibility::Visible, true, read,
          CommandLineErrorKind::ErrorMsg, values};
}

constexpr Item<Opts> flag(char shortName, std::string_view longName, std::string_view help,
                          ReadResult (*read)(std::string_view, Opts&)) {
  return {ItemKind::FlagReader, {shortName, longName}, "", help, Visibility::Visible, true, read,
          CommandLineErrorKind::ErrorMsg, {}};
}

constexpr Item<Opts> requiredArgument(std::string_view metavar, ReadResult (*read)(std::string_view, Opts&)) {
  return {ItemKind::ArgReader, {}, metavar, "", Visibility::Visible, false, read, CommandLineErrorKind::ErrorMsg, {}};
}

}  // namespace

constexpr std::array<Item<Opts>, 8> optsParser{{
    option('o', "output-type", "TYPE", "Set output type: one of plain [default], json", setOutputType,
           kOutputTypeValues),
    flag('r', "show-room", "Dump room information", setFlag<&Opts::showRoom>),
    flag('d', "show-discs", "Dump disc information", setFlag<&Opts::showDiscs>),
    flag('p', "show-players", "Dump player information", setFlag<&Opts::showPlayers>),
    flag('e', "show-events", "Dump event information", setFlag<&Opts::showEvents>),
    option('t', "time-format", "FORMAT", "Change timestamp format: frame, second, or both", setTimeFormat,
           kTimeFormatValues),
    requiredArgument("FILE", setFile),
    option('f', "event-types", "TYPE", kEventTypesHelp, setEventTypes, kEventTypeValues),
}};

namespace {
constexpr auto kOptsItems = withHelpOption(optsParser);
}

constexpr ParserInfo<Opts> optsParserInfo{kOptsItems, true, "Parse .hbr files.", "", "", 1};

std::variant<Opts, CommandLineExit> parseCommandLine(std::span<const std::string> words) {
  const std::string name = words.empty() ? std::string() : programName(words.front());
  return runParser(optsParserInfo, name, words.empty() ? words : words.subspan(1));
}

}  // namespace tarvik
