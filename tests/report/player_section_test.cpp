#include "report/player_section.hpp"

#include <gtest/gtest.h>

#include <string>

#include "report_fixture.hpp"

namespace tarvik {
namespace {

using fixture::crlf;
using fixture::kSmallHead;
using fixture::player;
using fixture::render;
using fixture::smallReplay;

ReportSettings playerOpts() {
  ReportSettings opts;
  opts.showPlayers = true;
  return opts;
}

TEST(PlayerSection, WritesEveryFieldOfABlock) {
  Replay replay = smallReplay();
  Player ann = player("Ann %s", false);
  ann.admin = true;
  ann.team = Team::Blue;
  ann.number = 255;
  ann.avatar = "\xE2\x9A\xBD";
  ann.input = 4294967295u;
  ann.autoKick = true;
  ann.desync = false;
  ann.country = "de";
  ann.handicap = 65535;
  ann.pDiscId = 4294967294u;
  replay.players[7] = ann;
  EXPECT_EQ(render(playerOpts(), replay).out, crlf(std::string(kSmallHead) +
                                                   "Players:\n"
                                                   "#7 Ann %s (admin)\n"
                                                   "  This player joined the room during the replay.\n"
                                                   "  Team: Blue\n"
                                                   "  Number: 255\n"
                                                   "  Avatar: \xE2\x9A\xBD\n"
                                                   "  Input: 4294967295\n"
                                                   "  Banned: True\n"
                                                   "  Desynced: False\n"
                                                   "  Country: de\n"
                                                   "  Handicap: 65535\n"
                                                   "  Disc ID: 4294967294\n"));
}

TEST(PlayerSection, WalksSignedIdsInAscendingOrder) {
  Replay replay = smallReplay();
  replay.players[5] = player("five");
  replay.players[-1] = player("\xFFminus");
  Player withDisc = player("zero");
  withDisc.pDiscId = 0;
  replay.players[0] = withDisc;
  replay.players[-2147483647 - 1] = player("lowest");
  const std::string out = render(playerOpts(), replay).out;
  const std::size_t lowest = out.find("#-2147483648 lowest\r\n");
  const std::size_t minusOne = out.find("#-1 \xEF\xBF\xBDminus\r\n");
  const std::size_t zero = out.find("#0 zero\r\n");
  const std::size_t five = out.find("#5 five\r\n");
  ASSERT_NE(lowest, std::string::npos);
  EXPECT_LT(lowest, minusOne);
  EXPECT_LT(minusOne, zero);
  EXPECT_LT(zero, five);
  EXPECT_NE(five, std::string::npos);
  // Initial players have no joined line; the disc id is text.
  EXPECT_EQ(out.find("joined"), std::string::npos);
  EXPECT_NE(out.find(crlf("#0 zero\n  Team: Spec\n")), std::string::npos);
  EXPECT_NE(out.find(crlf("  Disc ID: 0\n")), std::string::npos);
  EXPECT_NE(out.find(crlf("  Avatar: \n  Input: 0\n")), std::string::npos);
  EXPECT_NE(out.find(crlf("  Disc ID: (none)\n")), std::string::npos);
}

TEST(PlayerSection, EmptyTableIsTheHeadingAlone) {
  EXPECT_EQ(render(playerOpts(), smallReplay()).out, crlf(std::string(kSmallHead) + "Players:\n"));
}

}  // namespace
}  // namespace tarvik
