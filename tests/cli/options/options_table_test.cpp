#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/options/options.hpp"
#include "io/writer.hpp"

namespace tarvik {
namespace {

const std::string kBrief =
    " [-o|--output-type TYPE] [-r|--show-room] [-d|--show-discs] [-p|--show-players] [-e|--show-events] "
    "[-t|--time-format FORMAT] FILE [-f|--event-types TYPE]\r\n";
const std::string kUsage = "Usage: tarvik" + kBrief;

std::string errorPage(const std::string& message) { return message + "\r\n\r\n" + kUsage; }

const std::string kHelpPage =
    kUsage +
    "  Parse .hbr files.\r\n"
    "\r\n"
    "Available options:\r\n"
    "  -h,--help                Show this help text\r\n"
    "  -o,--output-type TYPE    Set output type: one of plain [default], json\r\n"
    "  -r,--show-room           Dump room information\r\n"
    "  -d,--show-discs          Dump disc information\r\n"
    "  -p,--show-players        Dump player information\r\n"
    "  -e,--show-events         Dump event information\r\n"
    "  -t,--time-format FORMAT  Change timestamp format: frame, second, or both\r\n"
    "  -f,--event-types TYPE    Filter events by type: new-player (np), departure (d), change-avatar (ca), "
    "chat (c), start-match (start), stop-match (stop), team-change (tc), disc-move (m), ping-broadcast (p), "
    "time-update (t). This option implies --show-events.\r\n";

// What reaches the two streams, written the way the driver writes an outcome.
struct Ending {
  std::string output;
  std::string error;
  int status = 0;
};

Ending endingOf(const std::vector<std::string>& words) {
  const auto result = parseCommandLine(words);
  const auto* exit = std::get_if<CommandLineExit>(&result);
  if (exit == nullptr) return {};
  StringSink sink;
  {
    Writer writer(sink, Buffering::Block);
    if (exit->verbatim) {
      writer.writeVerbatim(exit->text);
    } else {
      writer.write(exit->text);
    }
  }
  Ending ending{{}, {}, exit->status};
  (exit->stream == ExitStream::Output ? ending.output : ending.error) = sink.text;
  return ending;
}

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += "[" + word + "]";
  return text;
}

struct FailingLine {
  std::vector<std::string> words;  // the program's own name first
  std::string error;
};

TEST(CommandLineTest, FailingLinesWriteTheirPageToStandardErrorWithStatusOne) {
  const std::vector<FailingLine> rows = {
      // Control row: the same words with FILE fine give no page at all.
      {{"tarvik", "replay.hbr"}, ""},
      {{"tarvik"}, kUsage},
      {{"tarvik", "-r"}, kUsage},
      {{"tarvik", "--bogus", "replay.hbr"}, errorPage("Invalid option `--bogus'")},
      {{"tarvik", "replay.hbr", "--bogus"}, kUsage},
      {{"tarvik", "-o", "xml", "replay.hbr"}, errorPage("unknown output type xml")},
      {{"tarvik", "replay.hbr", "-o", "xml"}, kUsage},
      {{"tarvik", "-o"}, kUsage},
      {{"tarvik", "replay.hbr", "-o"}, kUsage},
      {{"tarvik", "-rp", "replay.hbr"}, errorPage("Invalid option `-rp'")},
      {{"tarvik", "--show-room=yes", "replay.hbr"}, errorPage("Invalid option `--show-room=yes'")},
      {{"tarvik", "-o", "json", "-o", "plain", "replay.hbr"}, errorPage("Invalid option `-o'")},
      {{"tarvik", "a.hbr", "b.hbr"}, kUsage},
      {{"tarvik", "a.hbr", ""}, kUsage},
      {{"tarvik", "-"}, errorPage("Invalid option `-'")},
      {{"tarvik", "--"}, errorPage("Invalid option `--'")},
      {{"tarvik", "--", "a.hbr"}, errorPage("Invalid option `--'")},
      {{"tarvik", "--help"}, kHelpPage},
      {{"tarvik", "-h"}, kHelpPage},
      {{"tarvik", "-h", "replay.hbr"}, kHelpPage},
      {{"tarvik", "replay.hbr", "--help"}, kHelpPage},
      {{"tarvik", "--help=x"}, kHelpPage},
      {{"tarvik", "-hx"}, kHelpPage},
      {{"tarvik", "-r", "a.hbr", "-h", "-d"}, kHelpPage},
      {{"tarvik", "-o", "--help", "replay.hbr"}, errorPage("unknown output type --help")},
      {{"tarvik", "--bogus", "--help"}, errorPage("Invalid option `--bogus'")},
      {{"tarvik", "replay.hbr", "--bogus", "--help"}, kUsage},
      // Values: attached, taken from the next word whatever it looks like,
      // compared in lower case but echoed as typed.
      {{"tarvik", "-o", " json", "a.hbr"}, errorPage("unknown output type  json")},
      {{"tarvik", "-o", "XML", "a.hbr"}, errorPage("unknown output type XML")},
      {{"tarvik", "--output-type=", "a.hbr"}, errorPage("unknown output type ")},
      {{"tarvik", "-o=json", "a.hbr"}, errorPage("unknown output type =json")},
      {{"tarvik", "-o", "a.hbr"}, errorPage("unknown output type a.hbr")},
      {{"tarvik", "-t", "seconds", "a.hbr"}, errorPage("unknown time format seconds")},
      {{"tarvik", "-t", "-r", "a.hbr"}, errorPage("unknown time format -r")},
      {{"tarvik", "--time-format=fr", "-o", "Plain", "a.hbr"}, errorPage("unknown time format fr")},
      {{"tarvik", "--show-r", "a.hbr"}, errorPage("Invalid option `--show-r'")},
      {{"tarvik", "-x"}, errorPage("Invalid option `-x'")},
      {{"tarvik", "-\t", "a.hbr"}, errorPage("Invalid option `-\t'")},
      // Event types: split at commas, trimmed, lower-cased, the first unknown
      // piece reported as typed.
      {{"tarvik", "-f", "chat,", "a.hbr"}, errorPage("unknown event type ")},
      {{"tarvik", "-f", "", "a.hbr"}, errorPage("unknown event type ")},
      {{"tarvik", "-f", ",chat", "a.hbr"}, errorPage("unknown event type ")},
      {{"tarvik", "-f", "chat,,chat", "a.hbr"}, errorPage("unknown event type ")},
      {{"tarvik", "-f", "chat,Bogus,other", "a.hbr"}, errorPage("unknown event type Bogus")},
      {{"tarvik", "-f", "np, \xC2\xA0 BoGus\t,x", "a.hbr"}, errorPage("unknown event type BoGus")},
      {{"tarvik", "-f", "chat;tc", "a.hbr"}, errorPage("unknown event type chat;tc")},
      {{"tarvik", "-f", "-d", "a.hbr"}, errorPage("unknown event type -d")},
      // Not white space: a zero-width space, a next-line and a byte-order mark.
      {{"tarvik", "-f", "chat\xE2\x80\x8B", "a.hbr"}, errorPage("unknown event type chat\xE2\x80\x8B")},
      {{"tarvik", "-f", "\xC2\x85" "chat", "a.hbr"}, errorPage("unknown event type \xC2\x85" "chat")},
      {{"tarvik", "-f", "\xEF\xBB\xBF" "chat", "a.hbr"}, errorPage("unknown event type \xEF\xBB\xBF" "chat")},
      {{"tarvik", "-f", "ch\xFF" "at", "a.hbr"}, errorPage("unknown event type ch\xFF" "at")},
      {{"tarvik", "-f", "disc-mOve,ca", "-f", "p", "-pd", "a.hbr"}, errorPage("Invalid option `-f'")},
      // Words are echoed byte for byte; only their line feeds become CR LF.
      {{"tarvik", "-o", "\xFF\xC3X\xE2\x82", "a.hbr"}, errorPage("unknown output type \xFF\xC3X\xE2\x82")},
      {{"tarvik", "-o", "x\ny", "a.hbr"}, errorPage("unknown output type x\r\ny")},
      // The program name is the first word after its last '/' or '\'.
      {{"some/dir/tarvik", "-r"}, kUsage},
      {{"C:\\Tools\\tarvik.exe"}, "Usage: tarvik.exe" + kBrief},
      {{"dir\\sub/x%s"}, "Usage: x%s" + kBrief},
      {{"a\\"}, "Usage:" + kBrief},
      {{""}, "Usage:" + kBrief},
      {{}, "Usage:" + kBrief},
  };
  for (const FailingLine& row : rows) {
    SCOPED_TRACE(joined(row.words));
    const Ending ending = endingOf(row.words);
    EXPECT_EQ(ending.error, row.error);
    EXPECT_EQ(ending.output, "");
    EXPECT_EQ(ending.status, row.error.empty() ? 0 : 1);
  }
}

const std::string kScript =
    "_tarvik()\n"
    "{\n"
    "    local cmdline\n"
    "    CMDLINE=(--bash-completion-index $COMP_CWORD)\n"
    "\n"
    "    for arg in ${COMP_WORDS[@]}; do\n"
    "        CMDLINE=(${CMDLINE[@]} --bash-completion-word $arg)\n"
    "    done\n"
    "\n"
    "    COMPREPLY=( $(/opt/bin/tarvik \"${CMDLINE[@]}\") )\n"
    "}\n"
    "\n"
    "complete -o filenames -F _tarvik tarvik\n";

TEST(CommandLineTest, CompletionWritesPlainLineFeedsToStandardOutputWithStatusZero) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
      {{"/usr/bin/tarvik", "--bash-completion-script", "/opt/bin/tarvik"}, kScript},
      {{"tarvik", "--bash-completion-script=/opt/bin/tarvik"}, kScript},
      {{"tarvik", "--bash-completion-index", "1", "--bash-completion-word", "tarvik", "--bash-completion-word",
        "--show-p"},
       "--show-players\n"},
      {{"tarvik", "--bash-completion-index", "2", "--bash-completion-word", "tarvik", "--bash-completion-word",
        "--time-format"},
       "frame\nsecond\nboth\n"},
      {{"tarvik", "--bash-completion-index", "3", "--bash-completion-word", "tarvik", "--bash-completion-word",
        "replay.hbr", "--bash-completion-word", "--time-format", "--bash-completion-word", "bOtH",
        "--bash-completion-word", "-p", "--bash-completion-word", "--s"},
       ""},
  };
  for (const auto& [words, output] : rows) {
    SCOPED_TRACE(joined(words));
    const Ending ending = endingOf(words);
    EXPECT_EQ(ending.output, output);
    EXPECT_EQ(ending.error, "");
    EXPECT_EQ(ending.status, 0);
  }
}

std::vector<EventKind> kindsOf(const std::vector<ActionTest>& tests) {
  std::vector<EventKind> kinds;
  for (const ActionTest& test : tests) kinds.push_back(test.kind);
  return kinds;
}

struct ParsedLine {
  std::vector<std::string> words;
  OutputType outputType = OutputType::Plain;
  bool showRoom = false;
  bool showDiscs = false;
  bool showPlayers = false;
  bool showEvents = false;
  TimeFormat timeFormat = TimeFormat::Frame;
  std::string file = "a.hbr";
  std::vector<EventKind> eventTypes = {};
};

TEST(CommandLineTest, SuccessfulLinesGiveTheirOptionsFieldByField) {
  using enum EventKind;
  const std::vector<ParsedLine> rows = {
      {.words = {"tarvik", "a.hbr"}},
      {.words = {"tarvik", ""}, .file = ""},
      {.words = {"tarvik", "./-"}, .file = "./-"},
      {.words = {"tarvik", "-o", "json", "a.hbr", "-r"}, .outputType = OutputType::JSON, .showRoom = true},
      {.words = {"tarvik", "-r", "a.hbr", "-o", "json"}, .outputType = OutputType::JSON, .showRoom = true},
      {.words = {"tarvik", "--output-type=json", "a.hbr"}, .outputType = OutputType::JSON},
      {.words = {"tarvik", "-ojson", "a.hbr"}, .outputType = OutputType::JSON},
      {.words = {"tarvik", "-o", "JSON", "a.hbr"}, .outputType = OutputType::JSON},
      {.words = {"tarvik", "-o", "Json", "a.hbr"}, .outputType = OutputType::JSON},
      {.words = {"tarvik", "a.hbr", "--output-type", "PLAIN"}},
      {.words = {"tarvik", "-e", "-p", "a.hbr", "-d", "--show-room"},
       .showRoom = true,
       .showDiscs = true,
       .showPlayers = true,
       .showEvents = true},
      {.words = {"tarvik", "-t", "Both", "a.hbr"}, .timeFormat = TimeFormat::Both},
      {.words = {"tarvik", "a.hbr", "--time-format=second"}, .timeFormat = TimeFormat::Second},
      {.words = {"tarvik", "-tFRAME", "a.hbr"}},
      // The event filter keeps piece order and duplicates; it does not turn on
      // the event section by itself.
      {.words = {"tarvik", "-f", "Chat, TC", "a.hbr"}, .eventTypes = {Chat, TeamChange}},
      {.words = {"tarvik", "-f", " NP ", "a.hbr"}, .eventTypes = {NewPlayer}},
      {.words = {"tarvik", "-f", "chat,chat", "a.hbr"}, .eventTypes = {Chat, Chat}},
      {.words = {"tarvik", "a.hbr", "-ft"}, .eventTypes = {TimeUpdate}},
      {.words = {"tarvik", "--event-types=time-update", "a.hbr"}, .eventTypes = {TimeUpdate}},
      {.words = {"tarvik", "-f", "np,d,ca,c,start,stop,tc,m,p,t", "a.hbr"},
       .eventTypes = {NewPlayer, Departure, ChangeAvatar, Chat, StartMatch, StopMatch, TeamChange, DiscMove,
                      PingBroadcast, TimeUpdate}},
      {.words = {"tarvik", "-f", "NEW-PLAYER,Departure,change-AVATAR,start-match,stop-match,disc-move,ping-broadcast",
                 "a.hbr"},
       .eventTypes = {NewPlayer, Departure, ChangeAvatar, StartMatch, StopMatch, DiscMove, PingBroadcast}},
      // Every white space of the set at either end, Unicode included.
      {.words = {"tarvik", "-f",
                 "\xE2\x80\x85" "chat\xE2\x80\xAF\x0C,\t\n\v\r \xE1\x9A\x80" "tc\xE1\xA0\x8E\xE2\x80\x80\xE2\x80\x8A"
                 "\xE2\x81\x9F\xE3\x80\x80",
                 "a.hbr"},
       .eventTypes = {Chat, TeamChange}},
      // Lower-casing goes by character: a capital I with dot above is an i.
      {.words = {"tarvik", "-f", "T\xC4\xB0ME-UPDATE", "a.hbr"}, .eventTypes = {TimeUpdate}},
      {.words = {"tarvik", "a.hbr", "-f", "m", "-t", "both", "-e", "-o", "plain"},
       .showEvents = true,
       .timeFormat = TimeFormat::Both,
       .eventTypes = {DiscMove}},
  };
  for (const ParsedLine& row : rows) {
    SCOPED_TRACE(joined(row.words));
    const auto result = parseCommandLine(row.words);
    const Opts* opts = std::get_if<Opts>(&result);
    ASSERT_NE(opts, nullptr);
    EXPECT_EQ(opts->outputType, row.outputType);
    EXPECT_EQ(opts->showRoom, row.showRoom);
    EXPECT_EQ(opts->showDiscs, row.showDiscs);
    EXPECT_EQ(opts->showPlayers, row.showPlayers);
    EXPECT_EQ(opts->showEvents, row.showEvents);
    EXPECT_EQ(opts->timeFormat, row.timeFormat);
    EXPECT_EQ(opts->file, row.file);
    EXPECT_EQ(kindsOf(opts->eventTypes), row.eventTypes);
  }
}

TEST(EventTypeTest, EachTestAcceptsExactlyItsKind) {
  const std::vector<Event> events = {NewPlayer{},  Departure{},  ChangeAvatar{}, Chat{},          StartMatch{},
                                     StopMatch{},  TeamChange{}, DiscMove{},     PingBroadcast{}, TimeUpdate{}};
  for (const EventTypeName& row : eventTypeNames) {
    SCOPED_TRACE(row.fullName);
    const ActionTest test = actionHasEvent(row.kind);
    for (const Event& event : events) {
      EXPECT_EQ(test(Action{7, 99, event}), kindOf(event) == row.kind);
    }
  }
}

}  // namespace
}  // namespace tarvik
