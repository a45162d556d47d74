// Runs the built tool on replay files made by the test writer and compares
// standard output, standard error and the exit status byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "replay_writer/replay_writer.hpp"
#include "tests/support/tool_runner.hpp"

namespace tarvik {
namespace {

namespace rw = replay_writer;
namespace fs = std::filesystem;

// Lines joined as they reach a stream: each ended by CR LF.
std::string crlf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

rw::RoomRecord sampleRoom(std::uint8_t stadium = 6) {
  rw::RoomRecord room;
  room.name = "Arena";
  room.locked = 1;
  room.scoreLimit = 3;
  room.timeLimit = 5;
  room.kickoffTaken = 1;
  room.kickoffSide = 2;
  room.ballX = 1.5;
  room.ballY = -2.25;
  room.redScore = 1;
  room.blueScore = 2;
  room.timer = 12.5;
  room.pauseTimer = 3;
  room.stadium = stadium;
  return room;
}

std::vector<rw::PlayerRecord> samplePlayers() {
  rw::PlayerRecord ann{.id = 1, .name = "Ann", .admin = 1, .team = 1, .number = 7, .avatar = "A1",
                       .input = 0xFFFFFFFF, .autoKick = 1, .desync = 0, .country = "de",
                       .handicap = 65535, .discId = 0};
  rw::PlayerRecord bob{.id = 0xFFFFFFFF, .name = "Bob"};
  return {ann, bob};
}

struct Hazard {
  std::uint8_t stadium = 6;
  std::uint8_t discMoveInput = 5;
  std::uint32_t chatActor = 1;
};

const rw::Head kSampleHead{.version = 7, .frameCount = 3661};

// A short match: a join, chat, a team change, moves and a kick, pings, a
// kick with a reason, the match started and stopped, an avatar and a leave.
rw::BodyWriter sampleBody(const Hazard& hazard = {}) {
  rw::BodyWriter body;
  body.firstFrame(0).room(sampleRoom(hazard.stadium)).inProgress(1);
  const rw::DiscRecord disc{.posX = 1.0, .posY = 2.0, .speedY = -0.5, .color = 0xFF00, .mask = 67, .group = 0};
  body.discs(std::span(&disc, 1));
  const auto players = samplePlayers();
  body.players(players).zeroBytes();
  const std::uint8_t pings[] = {10, 64};
  body.newPlayer({.timeFlag = 1, .delta = 60, .actor = 2}, 2, "Cy", 0, "fr")
      .chat({.actor = hazard.chatActor}, "hi %d")
      .teamChange({.timeFlag = 1, .delta = 3601, .actor = 1}, 2, 1)
      .discMove({.actor = 2}, hazard.discMoveInput)
      .discMove({.actor = 2}, 16)
      .pingBroadcast({.actor = 0xFFFFFFFF}, pings)
      .departure({.timeFlag = 1, .delta = 120, .actor = 1}, 2, 1, "spam", 0)
      .startMatch({.actor = 1})
      .stopMatch({.actor = 0xFFFFFFFF})
      .changeAvatar({.actor = 2}, "XD")
      .departure({.actor = 2}, 2, 0, "", 0);
  return body;
}

std::string sampleReplay(const Hazard& hazard = {}) {
  return rw::replayFile(kSampleHead, rw::compressBody(sampleBody(hazard).bytes()));
}

const std::string kUsage =
    "Usage: tarvik [-o|--output-type TYPE] [-r|--show-room] [-d|--show-discs] [-p|--show-players] "
    "[-e|--show-events] [-t|--time-format FORMAT] FILE [-f|--event-types TYPE]";

const std::string kHeader = crlf({"HBRP version 7.", "Length: 3661 frames (1:1.017).", "First frame: 0."});
const std::string kRoom = crlf({"Room name: Arena.", "The room is locked.", "Score limit: 3.", "Time limit: 5 min.",
                                "Rules? 0.", "The kickoff has been taken by Blue.", "The ball is at (1.500,-2.250).",
                                "Score: Red 1 - 2 Blue.", "Current timer: 12.500 (unpaused in 3 sec)."});
const std::string kStadium = crlf({"Current stadium: BigHockey."});
const std::string kInProgress = crlf({"The game is in progress."});
const std::string kDiscs =
    crlf({"Discs:", "#0", "  Position: (1.000,2.000)", "  Speed: (0.000,-0.500)", "  Radius: 10.000",
          "  B coefficient: 0.500", "  Inverse mass: 1.000", "  Damping: 0.990", "  Color: ff00",
          "  Mask: ball, red, 64", "  Group: (none)"});
const std::string kPlayers =
    crlf({"Players:", "#-1 Bob", "  Team: Spec", "  Number: 0", "  Avatar: ", "  Input: 0", "  Banned: False",
          "  Desynced: False", "  Country: ", "  Handicap: 0", "  Disc ID: (none)", "#1 Ann (admin)", "  Team: Red",
          "  Number: 7", "  Avatar: A1", "  Input: 4294967295", "  Banned: True", "  Desynced: False",
          "  Country: de", "  Handicap: 65535", "  Disc ID: 0", "#2 Cy",
          "  This player joined the room during the replay.", "  Team: Spec", "  Number: 0", "  Avatar: ",
          "  Input: 0", "  Banned: False", "  Desynced: False", "  Country: fr", "  Handicap: 0",
          "  Disc ID: (none)"});

// The event texts, each with the frame it happens at.
struct EventLine {
  std::string_view frame, second, text;
};
const EventLine kEvents[] = {
    {"00060", "00:01.000", "new player joins: Cy (from fr)"},
    {"00060", "00:01.000", "Ann: \"hi %d\""},
    {"03661", "01:01.017", "Ann moves Cy to Red"},
    {"03661", "01:01.017", "Cy moves \xE2\x86\x91\xE2\x86\x90"},
    {"03661", "01:01.017", "Cy kicks"},
    {"03661", "01:01.017", "ping update: [(0,40),(1,256)]"},
    {"03781", "01:03.017", "Ann kicks Cy (spam)"},
    {"03781", "01:03.017", "Ann starts match"},
    {"03781", "01:03.017", "Bob stops match"},
    {"03781", "01:03.017", "Cy changes avatar to \"XD\""},
    {"03781", "01:03.017", "Cy leaves"},
};

enum class Stamp { Frame, Second, Both };

std::string events(Stamp stamp, std::initializer_list<int> which = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
  std::string text = "Events:\r\n";
  for (int i : which) {
    const EventLine& e = kEvents[i];
    if (stamp == Stamp::Frame) text += "frame " + std::string(e.frame);
    if (stamp == Stamp::Second) text += "(" + std::string(e.second) + ")";
    if (stamp == Stamp::Both) text += "frame " + std::string(e.frame) + " (" + std::string(e.second) + ")";
    text += ": " + std::string(e.text) + "\r\n";
  }
  return text;
}

struct Row {
  std::string name;
  std::vector<std::string> args;
  std::optional<std::string> file;  // written as sample.hbr when present
  std::string out;
  std::string err;
  int status;
};

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef TARVIK_TOOL_PATH
    GTEST_SKIP() << "the tool is not built";
#endif
    dir_ = testing::makeTemporaryDirectory(std::string("tarvik-e2e-") +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(testing::unlimitedPath(dir_), ignored);
  }

  // `name` is UTF-8 and may name a file in a subdirectory, which is made.
  void writeFile(const std::string& name, const std::string& bytes) {
    const fs::path path = testing::unlimitedPath(dir_ / utf8Path(name));
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  static fs::path utf8Path(const std::string& name) { return fs::path(std::u8string(name.begin(), name.end())); }

  void check(const Row& row) {
    SCOPED_TRACE(row.name);
    if (row.file) writeFile("sample.hbr", *row.file);
#ifdef TARVIK_TOOL_PATH
    const auto run = testing::runTool(TARVIK_TOOL_PATH, "some/dir/tarvik", row.args, dir_);
    EXPECT_EQ(run.out, row.out);
    EXPECT_EQ(run.err, row.err);
    EXPECT_EQ(run.status, row.status);
#endif
  }

  fs::path dir_;
};

TEST_F(EndToEnd, ReportSectionsAndSwitches) {
  const std::string file = sampleReplay();
  const Row rows[] = {
      {"no switch", {"sample.hbr"}, file, kHeader + kInProgress, "", 0},
      {"room", {"-r", "sample.hbr"}, file, kHeader + kRoom + kStadium + kInProgress, "", 0},
      {"discs", {"sample.hbr", "--show-discs"}, file, kHeader + kInProgress + kDiscs, "", 0},
      {"players", {"-p", "sample.hbr"}, file, kHeader + kInProgress + kPlayers, "", 0},
      {"events by frame", {"-e", "sample.hbr"}, file, kHeader + kInProgress + events(Stamp::Frame), "", 0},
      {"events by second", {"-e", "-t", "second", "sample.hbr"}, file,
       kHeader + kInProgress + events(Stamp::Second), "", 0},
      {"everything, both stamps", {"-r", "-d", "-p", "-e", "-t", "both", "sample.hbr"}, file,
       kHeader + kRoom + kStadium + kInProgress + kDiscs + kPlayers + events(Stamp::Both), "", 0},
      {"filter implies events", {"sample.hbr", "-f", "chat, TC,np"}, file,
       kHeader + kInProgress + events(Stamp::Frame, {0, 1, 2}), "", 0},
      {"filter on a kind never decoded", {"-ft", "sample.hbr"}, file, kHeader + kInProgress + events(Stamp::Frame, {}),
       "", 0},
  };
  for (const Row& row : rows) check(row);
}

TEST_F(EndToEnd, EveryWayARunEnds) {
  const std::string file = sampleReplay();
  // Whether a directory gets past the system's open decides its message.
  const std::string directoryMessage = testing::openRefusesDirectories()
                                           ? "tarvik: .: openFile: permission denied (Permission denied)"
                                           : "tarvik: .: openFile: inappropriate type (is a directory)";
  const std::string body = rw::minimalBody().bytes();
  const std::string stream = rw::compressBody(body);
  const Row rows[] = {
      {"bad command line", {"--bogus", "sample.hbr"}, file, "", crlf({"Invalid option `--bogus'", "", kUsage}), 1},
      {"missing file", {"none.hbr"}, std::nullopt, "", crlf({"tarvik: none.hbr: openFile: does not exist (No such file or directory)"}), 1},
      {"directory", {"."}, std::nullopt, "", crlf({directoryMessage}), 1},
      {"empty file", {"sample.hbr"}, std::string(), "",
       crlf({"Parsing failed: \"sample.hbr\" (line 1, column 1):", "unexpected end of input"}), 1},
      {"wrong magic", {"sample.hbr"}, rw::replayFile({.magic = "HBRX"}, stream), "",
       crlf({"Parsing failed: \"sample.hbr\" (line 1, column 9):",
             "Did not find correct HBR header. Expected HBRP, found \"HBRX\""}), 1},
      {"body cut short", {"sample.hbr"}, rw::replayFile({}, rw::truncatedStream(stream, stream.size() / 2)), "",
       crlf({"tarvik: Codec.Compression.Zlib: premature end of compressed stream"}), 1},
      {"bad checksum", {"sample.hbr"}, rw::replayFile({}, rw::badChecksumStream(stream)), "",
       crlf({"tarvik: Codec.Compression.Zlib: incorrect data check"}), 1},
      {"json after a full decode", {"-o", "json", "-r", "sample.hbr"}, file, "",
       crlf({"tarvik: no JSON renderer yet"}), 1},
      {"json on a damaged file", {"-ojson", "sample.hbr"}, rw::replayFile({.magic = "HBRX"}, stream), "",
       crlf({"Parsing failed: \"sample.hbr\" (line 1, column 9):",
             "Did not find correct HBR header. Expected HBRP, found \"HBRX\""}), 1},
      {"json on a missing file", {"-o", "JSON", "gone.hbr"}, std::nullopt, "",
       crlf({"tarvik: gone.hbr: openFile: does not exist (No such file or directory)"}), 1},
      {"stadium without entry", {"-r", "-e", "sample.hbr"}, sampleReplay({.stadium = 11}), kHeader + kRoom,
       crlf({"tarvik: Prelude.(!!): index too large", ""}), 1},
      {"input without entry", {"-e", "sample.hbr"}, sampleReplay({.discMoveInput = 40}),
       kHeader + kInProgress + events(Stamp::Frame, {0, 1, 2}), crlf({"tarvik: Prelude.(!!): index too large", ""}),
       1},
      {"player missing from the table", {"-e", "-p", "sample.hbr"}, sampleReplay({.chatActor = 9}),
       kHeader + kInProgress + kPlayers + events(Stamp::Frame, {0}),
       crlf({"tarvik: IntMap.!: key 9 is not an element of the map"}), 1},
  };
  for (const Row& row : rows) check(row);
}

// Words outside ASCII reach the tool whole, whatever code page the system
// keeps for narrow text, and name the files they name.
TEST_F(EndToEnd, WordsOutsideAscii) {
  const std::string file = sampleReplay();
  writeFile("\xE6\x97\xA5\xE6\x9C\xAC.hbr", file);            // 日本.hbr
  writeFile("\xC3\xA9t\xC3\xA9/sample \xF0\x9F\x98\x80.hbr", file);  // été/sample 😀.hbr
  const Row rows[] = {
      {"a name in another script", {"\xE6\x97\xA5\xE6\x9C\xAC.hbr"}, std::nullopt, kHeader + kInProgress, "", 0},
      {"accents, a blank and a character beyond 16 bits",
       {"-e", "\xC3\xA9t\xC3\xA9/sample \xF0\x9F\x98\x80.hbr"}, std::nullopt,
       kHeader + kInProgress + events(Stamp::Frame), "", 0},
      {"a filter whose dotted capital I lowers to i", {"-f", "P\xC4\xB0NG-BROADCAST", "sample.hbr"}, file,
       kHeader + kInProgress + events(Stamp::Frame, {5}), "", 0},
  };
  for (const Row& row : rows) check(row);
}

// A path longer than Windows takes in its plain form reaches the file
// however it is typed, and completion lists its folder; a file missing
// there has the message of any missing file.
TEST_F(EndToEnd, LongPaths) {
  std::string chain;  // five folders of 60 letters each
  for (char letter = 'a'; letter < 'f'; ++letter) chain += (chain.empty() ? "" : "/") + std::string(60, letter);
  writeFile(chain + "/sample.hbr", sampleReplay());
  const std::u8string base = dir_.u8string();
  std::vector<std::string> paths = {chain + "/sample.hbr", chain.substr(0, 60) + "/../" + chain + "/./sample.hbr",
                                    std::string(base.begin(), base.end()) + "/" + chain + "/sample.hbr"};
  if (testing::backslashSeparatesFolders()) {
    std::string backslashed = chain + "/sample.hbr";
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    paths.push_back(backslashed);
    paths.push_back(dir_.root_name().string() + chain + "/sample.hbr");  // from the drive's current folder
  }
  std::vector<Row> rows;
  for (const std::string& path : paths) rows.push_back({path, {path}, std::nullopt, kHeader + kInProgress, "", 0});
  const std::string missing = chain + "/missing.hbr";
  rows.push_back({"missing", {missing}, std::nullopt, "",
                  crlf({"tarvik: " + missing + ": openFile: does not exist (No such file or directory)"}), 1});
  for (const std::string& typed : {chain + "/", chain + "/s"}) {
    const std::vector<std::string> words = {"--bash-completion-index", "1", "--bash-completion-word", "tarvik",
                                            "--bash-completion-word", typed};
    rows.push_back({"completing " + typed, words, std::nullopt, chain + "/sample.hbr\n", "", 0});
  }
  for (const Row& row : rows) check(row);
}

// Messages on standard error are in the code page of a process without a
// console: its bytes differ between systems, its characters do not. A name
// that is no text (a lone surrogate where names are UTF-16) becomes what
// the code page makes of such a character, never bytes that the code page
// cannot read.
TEST_F(EndToEnd, MessagesInTheCodePageOfStandardError) {
  const std::string loneSurrogate = "\xED\xA0\x80";
  std::string eAcute;
  std::string shownSurrogate = loneSurrogate;
  switch (testing::standardErrorCodePage()) {
    case 65001:
      eAcute = "\xC3\xA9";
      if (testing::namesAreUtf16()) shownSurrogate = "\xEF\xBF\xBD";
      break;
    case 1252:
      eAcute = "\xE9";
      shownSurrogate = "?";
      break;
    default: GTEST_SKIP() << "standard error's code page is neither UTF-8 nor 1252";
  }
  const Row rows[] = {
      {"missing file with an accent", {"\xC3\xA9.hbr"}, std::nullopt, "",
       crlf({"tarvik: " + eAcute + ".hbr: openFile: does not exist (No such file or directory)"}), 1},
      {"missing file with a lone surrogate", {loneSurrogate + "\xC3\xA9.hbr"}, std::nullopt, "",
       crlf({"tarvik: " + shownSurrogate + eAcute + ".hbr: openFile: does not exist (No such file or directory)"}),
       1},
  };
  for (const Row& row : rows) check(row);
}

TEST_F(EndToEnd, ReportThatCannotBeWrittenFails) {
#ifdef TARVIK_TOOL_PATH
  if (!std::ofstream("/dev/full")) GTEST_SKIP() << "no device here that is always full: /dev/full cannot be opened";
  writeFile("sample.hbr", sampleReplay());
  const std::string noSpace = crlf({"tarvik: <stdout>: hPutBuf: resource exhausted (No space left on device)"});
  const std::vector<std::string> runs[] = {
      {"-r", "-p", "-e", "sample.hbr"},
      {"--bash-completion-script", "/bin/tarvik"},
  };
  for (const auto& args : runs) {
    SCOPED_TRACE(args.front());
    const auto run = testing::runTool(TARVIK_TOOL_PATH, "tarvik", args, dir_, "/dev/full");
    EXPECT_EQ(run.err, noSpace);
    EXPECT_EQ(run.status, 1);
  }
  // A run that failed already keeps its own message alone.
  const auto failed = testing::runTool(TARVIK_TOOL_PATH, "tarvik", {"-o", "json", "sample.hbr"}, dir_, "/dev/full");
  EXPECT_EQ(failed.err, crlf({"tarvik: no JSON renderer yet"}));
  EXPECT_EQ(failed.status, 1);
#endif
}

std::string replaced(std::string text, std::string_view what, std::string_view with) {
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

// A replay read through a pipe whose writer has sent the bytes that decide
// the run, then waits with the pipe open: the run ends on those bytes, not
// once the writer sends more or closes.
TEST_F(EndToEnd, APipeWhoseWriterWaitsIsNotWaitedFor) {
#ifdef TARVIK_TOOL_PATH
  rw::BodyWriter bad = sampleBody();
  const std::size_t badAt = bad.size();
  bad.u8(2);  // an action whose time flag is 2
  for (int i = 0; i < 500; ++i) bad.chat({.actor = 1}, "still to come " + std::to_string(i));
  const std::string badStream = rw::compressBody(bad.bytes());
  const std::string good = sampleReplay();
  struct PipeRow {
    const char* name;
    std::string file;
    std::size_t sent;  // what the writer sends before it waits
    int status;
  };
  const PipeRow rows[] = {
      {"a bad action", rw::replayFile(kSampleHead, badStream), 12 + rw::streamBytesFor(badStream, badAt + 1), 1},
      {"a whole replay", good, good.size(), 0},
  };
  constexpr auto kPatience = std::chrono::seconds(30);
  for (const PipeRow& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_LE(row.sent, row.file.size());
    // The same replay read whole from a file.
    writeFile("sample.hbr", row.file);
    const auto expected = testing::runTool(TARVIK_TOOL_PATH, "tarvik", {"-e", "sample.hbr"}, dir_);
    EXPECT_EQ(expected.status, row.status);

    testing::WrittenPipe pipe(dir_);
    testing::StartedTool tool(TARVIK_TOOL_PATH, "tarvik", {"-e", pipe.path()}, dir_);
    ASSERT_TRUE(pipe.waitForReader(kPatience));
    EXPECT_TRUE(pipe.write(std::string_view(row.file).substr(0, row.sent)));
    const bool endedWhileTheWriterWaits = tool.endsWithin(kPatience);
    pipe.close();
    const auto run = tool.finish();
    EXPECT_TRUE(endedWhileTheWriterWaits);
    EXPECT_EQ(run.out, expected.out);
    // A parse error names its file between quotes, as it is.
    EXPECT_EQ(run.err, replaced(expected.err, "\"sample.hbr\"", "\"" + pipe.path() + "\""));
    EXPECT_EQ(run.status, expected.status);
  }
#endif
}

TEST_F(EndToEnd, HelpPageGoesToStandardErrorWithStatusOne) {
#ifdef TARVIK_TOOL_PATH
  const auto run = testing::runTool(TARVIK_TOOL_PATH, "tarvik", {"--help"}, dir_);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.substr(0, kUsage.size() + 2), kUsage + "\r\n");
  EXPECT_NE(run.err.find("\r\n  -f,--event-types TYPE    Filter events by type"), std::string::npos);
  EXPECT_EQ(run.status, 1);
#endif
}

TEST_F(EndToEnd, CompletionAnswersOnStandardOutput) {
#ifdef TARVIK_TOOL_PATH
  const auto run = testing::runTool(TARVIK_TOOL_PATH, "tarvik",
                                    {"--bash-completion-index", "2", "--bash-completion-word", "tarvik",
                                     "--bash-completion-word", "-t", "--bash-completion-word", "s"},
                                    dir_);
  EXPECT_EQ(run.out, "second\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
#endif
}

}  // namespace
}  // namespace tarvik
