#include "report/event_section.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/input.hpp"
#include "report/timestamp.hpp"
#include "report_fixture.hpp"
#include "timestamp_reference.hpp"

namespace tarvik {
namespace {

using fixture::action;
using fixture::crlf;
using fixture::kSmallHead;
using fixture::player;
using fixture::render;
using fixture::smallReplay;

ReportSettings eventOpts(TimeFormat format = TimeFormat::Frame) {
  ReportSettings opts;
  opts.showEvents = true;
  opts.timeFormat = format;
  return opts;
}

// A replay with Ann (1), Bob (2) and Max (-1) in the table.
Replay replayWith(const std::vector<Action>& actions) {
  Replay replay = smallReplay();
  replay.players[1] = player("Ann");
  replay.players[2] = player("Bob");
  replay.players[-1] = player("Max");
  for (const Action& a : actions) replay.events.push_back(a);
  return replay;
}

// The event lines of a run, without the header lines and the heading.
std::string eventLines(const fixture::Rendered& rendered) {
  const std::string head = crlf(std::string(kSmallHead) + "Events:\n");
  EXPECT_TRUE(rendered.out.starts_with(head));
  return rendered.out.substr(head.size());
}

struct StampRow {
  std::uint32_t frame;
  const char* frameStamp;
  const char* secondStamp;
  const char* bothStamp;
};

TEST(EventSection, TimeStampsInTheThreeFormats) {
  const StampRow rows[] = {
      {0, "frame 00000", "(00:00.000)", "frame 00000 (00:00.000)"},
      {82, "frame 00082", "(00:01.367)", "frame 00082 (00:01.367)"},
      {3661, "frame 03661", "(01:01.017)", "frame 03661 (01:01.017)"},
      {123456, "frame 123456", "(34:17.600)", "frame 123456 (34:17.600)"},
      {216000, "frame 216000", "(60:00.000)", "frame 216000 (60:00.000)"},
      {4294967295u, "frame 4294967295", "(1193046:28.250)", "frame 4294967295 (1193046:28.250)"},
  };
  for (const StampRow& row : rows) {
    SCOPED_TRACE(row.frameStamp);
    // Two actions in the same frame share one stamp.
    const Replay replay = replayWith({action(1, row.frame, StartMatch{}), action(1, row.frame, StopMatch{})});
    const std::pair<TimeFormat, const char*> formats[] = {
        {TimeFormat::Frame, row.frameStamp}, {TimeFormat::Second, row.secondStamp}, {TimeFormat::Both, row.bothStamp}};
    for (const auto& [format, stamp] : formats) {
      EXPECT_EQ(eventLines(render(eventOpts(format), replay)),
                crlf(std::string(stamp) + ": Ann starts match\n" + stamp + ": Ann stops match\n"));
    }
  }
}

struct TextRow {
  const char* text;
  Action act;
};

const Ping kPings[] = {{0, 100}, {1, 1020}, {12, 28}};
const std::uint8_t kPingBytes[] = {25, 255, 7};  // the file's form: a quarter of each ping

TEST(EventSection, TextOfEveryKind) {
  const TextRow rows[] = {
      {"new player joins: Zo\xC3\xAB (from \xEF\xBF\xBD)", action(99, 0, NewPlayer{42, "Zo\xC3\xAB", true, "\xFF"})},
      {"Ann bans Bob (cheating)", action(1, 0, Departure{2, true, true, "cheating"})},
      {"Ann bans Bob (no reason)", action(1, 0, Departure{2, false, true, std::nullopt})},
      {"Ann kicks Bob (nice goal)", action(1, 0, Departure{2, true, false, "nice goal"})},
      {"Ann kicks Bob ()", action(1, 0, Departure{2, true, false, ""})},
      {"Max kicks Bob (\xEF\xBF\xBD)", action(-1, 0, Departure{2, true, false, "\xC0"})},
      {"Bob leaves", action(7, 0, Departure{2, false, false, "ignored"})},
      {"Max leaves", action(1, 0, Departure{4294967295u, false, false, std::nullopt})},
      {"Ann changes avatar to \"\xE2\x9A\xBD\"", action(1, 0, ChangeAvatar{"\xE2\x9A\xBD"})},
      {"Ann changes avatar to \"\"", action(1, 0, ChangeAvatar{""})},
      {"Ann: \"100%d %s\"", action(1, 0, Chat{"100%d %s"})},
      {"Ann: \"two\r\nlines\"", action(1, 0, Chat{"two\nlines"})},
      {"Max starts match", action(-1, 0, StartMatch{})},
      {"Ann stops match", action(1, 0, StopMatch{})},
      {"Ann moves Bob to Red", action(1, 0, TeamChange{2, Team::Red})},
      {"Ann moves Max to Spec", action(1, 0, TeamChange{4294967295u, Team::Spec})},
      {"Ann stops moving", action(1, 0, DiscMove{DeferredInput{0}})},
      {"Ann kicks", action(1, 0, DiscMove{DeferredInput{16}})},
      {"Ann moves \xE2\x86\x91", action(1, 0, DiscMove{DeferredInput{1}})},
      {"Ann moves \xE2\x86\x91\xE2\x86\x93\xE2\x86\x90\xE2\x86\x92", action(1, 0, DiscMove{DeferredInput{15}})},
      {"Ann moves \xE2\x86\x90\xE2\x86\x92 and kicks", action(1, 0, DiscMove{DeferredInput{28}})},
      {"ping update: [(0,100),(1,1020),(12,28)]", action(77, 0, PingBroadcast{kPings})},
      {"ping update: [(0,100),(1,1020),(2,28)]", action(77, 0, PingBroadcast{PingList(kPingBytes)})},
      {"ping update: []", action(77, 0, PingBroadcast{})},
  };
  for (const TextRow& row : rows) {
    SCOPED_TRACE(row.text);
    const fixture::Rendered rendered = render(eventOpts(), replayWith({row.act}));
    EXPECT_FALSE(rendered.failed) << rendered.error;
    EXPECT_EQ(eventLines(rendered), "frame 00000: " + std::string(row.text) + "\r\n");
  }
}

TEST(EventSection, FilterKeepsMatchingActionsInOrder) {
  const Replay replay = replayWith({
      action(9, 1, NewPlayer{9, "Joe", false, "fr"}),
      action(1, 2, Chat{"hi"}),
      action(5, 3, Departure{5, false, false, std::nullopt}),  // not in the table, filtered out
      action(2, 4, Chat{"hello"}),
      action(1, 5, StartMatch{}),
  });
  ReportSettings chats = eventOpts();
  chats.eventFilter.show(EventKind::Chat);
  EXPECT_EQ(eventLines(render(chats, replay)), crlf("frame 00002: Ann: \"hi\"\nframe 00004: Bob: \"hello\"\n"));

  ReportSettings two = eventOpts();
  for (const EventKind kind : {EventKind::StartMatch, EventKind::NewPlayer, EventKind::StartMatch}) {
    two.eventFilter.show(kind);
  }
  EXPECT_EQ(eventLines(render(two, replay)),
            crlf("frame 00001: new player joins: Joe (from fr)\nframe 00005: Ann starts match\n"));
}

TEST(EventSection, SwitchedOffOrEmpty) {
  const Replay replay = replayWith({action(1, 0, StartMatch{})});
  EXPECT_EQ(render(ReportSettings{}, replay).out, crlf(kSmallHead));
  EXPECT_EQ(eventLines(render(eventOpts(), replayWith({}))), "");
}

struct FailureRow {
  const char* name;
  Action act;
  const char* message;
};

TEST(EventSection, FailingLineLeavesEarlierLinesAndNothingOfItself) {
  const std::string longName(5000, 'x');
  const FailureRow rows[] = {
      {"missing actor", action(3, 9, StartMatch{}), "IntMap.!: key 3 is not an element of the map"},
      // The acting player is looked up first.
      {"kick, both missing", action(3, 9, Departure{4, true, false, std::nullopt}),
       "IntMap.!: key 3 is not an element of the map"},
      {"ban, departing missing", action(1, 9, Departure{4, false, true, std::nullopt}),
       "IntMap.!: key 4 is not an element of the map"},
      {"leave looks up only the departing id", action(1, 9, Departure{4, false, false, std::nullopt}),
       "IntMap.!: key 4 is not an element of the map"},
      {"moved id by its bits", action(1, 9, TeamChange{4294967294u, Team::Red}),
       "IntMap.!: key -2 is not an element of the map"},
      {"most negative key", action(-2147483647 - 1, 9, Chat{"x"}),
       "IntMap.!: key -2147483648 is not an element of the map"},
      {"input without entry", action(1, 9, DiscMove{DeferredInput{32}}), "Prelude.(!!): index too large\n"},
      {"actor before input", action(3, 9, DiscMove{DeferredInput{255}}),
       "IntMap.!: key 3 is not an element of the map"},
      {"time update", action(1, 9, TimeUpdate{}), "TimeUpdate"},
      {"long text before the failure", action(8, 9, TeamChange{6, Team::Blue}),
       "IntMap.!: key 6 is not an element of the map"},
  };
  for (const FailureRow& row : rows) {
    SCOPED_TRACE(row.name);
    Replay replay = replayWith({action(1, 1, Chat{"before"}), row.act, action(1, 10, Chat{"after"})});
    replay.players[8] = player(longName);
    const fixture::Rendered rendered = render(eventOpts(), replay);
    EXPECT_TRUE(rendered.failed);
    EXPECT_EQ(rendered.error, row.message);
    EXPECT_EQ(eventLines(rendered), crlf("frame 00001: Ann: \"before\"\n"));
  }
}

// The input text of a byte, from the bits: 1 up, 2 down, 4 left, 8 right,
// 16 the kick.
std::string inputText(int byte) {
  std::string arrows;
  if (byte & 1) arrows += "\u2191";
  if (byte & 2) arrows += "\u2193";
  if (byte & 4) arrows += "\u2190";
  if (byte & 8) arrows += "\u2192";
  const bool kick = (byte & 16) != 0;
  if (arrows.empty()) return kick ? "kicks" : "stops moving";
  return "moves " + arrows + (kick ? " and kicks" : "");
}

struct NameRow {
  std::int32_t key;
  std::string name;   // as stored
  std::string shown;  // as the line shows it, before line feeds become CR LF
};

// Disc moves whose pieces fit their slots take a path of their own; names
// that do not (long, outside the small keys) take the general one. The lines
// must not tell which.
TEST(EventSection, DiscMoveLinesOfEveryNameAndInput) {
  const NameRow rows[] = {
      {1, "Ann", "Ann"},
      {2, "two\nlines\n", "two\nlines\n"},
      // A name and its blank fill 64 bytes at most on the fast path.
      {3, std::string(63, 'n'), std::string(63, 'n')},
      {4, std::string(64, 'n'), std::string(64, 'n')},
      {5, std::string(60, 'n') + "\n\n", std::string(60, 'n') + "\n\n"},
      {6, "\xFF\xC3", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {7, "", ""},
      {1023, "last slot", "last slot"},
      {1024, "past the slots", "past the slots"},
      {-1, "Max", "Max"},
      {-2147483647 - 1, "lowest", "lowest"},
  };
  for (const TimeFormat format : {TimeFormat::Frame, TimeFormat::Second, TimeFormat::Both}) {
    Replay replay = smallReplay();
    for (const NameRow& row : rows) replay.players[row.key] = player(row.name);
    std::string expected;
    std::uint32_t frame = 0;
    for (const NameRow& row : rows) {
      for (int byte = 0; byte < kInputTableSize; ++byte, frame += 7) {
        const std::uint32_t at = frame / 3;  // three actions share a frame
        replay.events.push_back(action(row.key, at, DiscMove{DeferredInput{static_cast<std::uint8_t>(byte)}}));
        reference::appendTimestamp(expected, format, at);
        expected += ": " + row.shown + " " + inputText(byte) + "\n";
      }
    }
    SCOPED_TRACE(static_cast<int>(format));
    const fixture::Rendered rendered = render(eventOpts(format), replay);
    EXPECT_FALSE(rendered.failed) << rendered.error;
    EXPECT_EQ(eventLines(rendered), crlf(expected));
  }
}

// A line that fails after many lines that were formed in place, enough to
// have filled the writer's buffer several times over.
TEST(EventSection, FailingLineAfterManyBufferedLines) {
  const FailureRow rows[] = {
      {"missing actor", action(3, 9000, DiscMove{DeferredInput{1}}), "IntMap.!: key 3 is not an element of the map"},
      {"input without entry", action(1, 9000, DiscMove{DeferredInput{32}}), "Prelude.(!!): index too large\n"},
      {"long name, input without entry", action(8, 9000, DiscMove{DeferredInput{200}}),
       "Prelude.(!!): index too large\n"},
      {"other kind", action(1, 9000, TeamChange{6, Team::Blue}), "IntMap.!: key 6 is not an element of the map"},
  };
  for (const FailureRow& row : rows) {
    SCOPED_TRACE(row.name);
    Replay replay = replayWith({});
    replay.players[8] = player(std::string(70, 'x'));
    std::string expected;
    for (std::uint32_t i = 0; i < 20000; ++i) {
      const std::int32_t actor = i % 3 == 0 ? 8 : 1;
      replay.events.push_back(action(actor, i / 4, DiscMove{DeferredInput{static_cast<std::uint8_t>(i % 32)}}));
      reference::appendTimestamp(expected, TimeFormat::Both, i / 4);
      expected += ": " + (actor == 8 ? std::string(70, 'x') : std::string("Ann")) + " " + inputText(i % 32) + "\n";
    }
    replay.events.push_back(row.act);
    replay.events.push_back(action(1, 9001, DiscMove{DeferredInput{0}}));
    const fixture::Rendered rendered = render(eventOpts(TimeFormat::Both), replay);
    EXPECT_TRUE(rendered.failed);
    EXPECT_EQ(rendered.error, row.message);
    EXPECT_EQ(eventLines(rendered), crlf(expected));
  }
}

}  // namespace
}  // namespace tarvik
