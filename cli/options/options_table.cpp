#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "cli/options/options.hpp"
#include "cli/options/unicode_text.hpp"

namespace tarvik {
namespace {

constexpr std::string_view kEventTypesHelp =
    "Filter events by type: new-player (np), departure (d), change-avatar (ca), chat (c), "
    "start-match (start), stop-match (stop), team-change (tc), disc-move (m), ping-broadcast (p), "
    "time-update (t). This option implies --show-events.";

// A value of an option and the name that selects it (in any case).
template <class T>
struct NamedValue {
  std::string_view name;
  T value;
};

constexpr std::array<NamedValue<OutputType>, 2> kOutputTypes{{{"plain", OutputType::Plain}, {"json", OutputType::JSON}}};
constexpr std::array<NamedValue<TimeFormat>, 3> kTimeFormats{
    {{"frame", TimeFormat::Frame}, {"second", TimeFormat::Second}, {"both", TimeFormat::Both}}};

// The names of a table's rows, in order, for shell completion.
template <class T, std::size_t N>
constexpr std::array<std::string_view, N> namesOf(const std::array<NamedValue<T>, N>& table) {
  std::array<std::string_view, N> names{};
  for (std::size_t i = 0; i < N; ++i) names[i] = table[i].name;
  return names;
}

constexpr auto kOutputTypeValues = namesOf(kOutputTypes);
constexpr auto kTimeFormatValues = namesOf(kTimeFormats);
constexpr std::array<std::string_view, kEventKindCount> kEventTypeValues = [] {
  std::array<std::string_view, kEventKindCount> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = eventTypeNames[i].fullName;
  return names;
}();

ReadValue<std::vector<ActionTest>> unknownEventType(std::string_view piece) {
  return ValueError{"unknown event type " + std::string(piece)};
}

std::optional<EventKind> eventKindNamed(std::string_view lowerCased) {
  for (const EventTypeName& row : eventTypeNames) {
    if (lowerCased == row.fullName || lowerCased == row.abbreviation) return row.kind;
  }
  return std::nullopt;
}

// The value whose name `value` is in any case; `what` names the option's
// values in the error.
template <class T, std::size_t N>
ReadValue<T> readNamed(std::string_view value, const std::array<NamedValue<T>, N>& table, std::string_view what) {
  const std::string lower = lowerCaseUtf8(value);
  for (const NamedValue<T>& row : table) {
    if (lower == row.name) return row.value;
  }
  return ValueError{"unknown " + std::string(what) + " " + std::string(value)};
}

}  // namespace

ReadValue<OutputType> readOutputType(std::string_view value) { return readNamed(value, kOutputTypes, "output type"); }

ReadValue<TimeFormat> readTimeFormat(std::string_view value) { return readNamed(value, kTimeFormats, "time format"); }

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

namespace {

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
  const std::string name(words.empty() ? std::string_view() : programName(words.front()));
  return runParser(optsParserInfo, name, words.empty() ? words : words.subspan(1));
}

}  // namespace tarvik
