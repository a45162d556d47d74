#include "report/disc_section.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "report_fixture.hpp"

namespace tarvik {
namespace {

using fixture::crlf;
using fixture::kSmallHead;
using fixture::player;
using fixture::render;
using fixture::smallReplay;

ReportSettings discOpts() {
  ReportSettings opts;
  opts.showDiscs = true;
  opts.showPlayers = true;
  return opts;
}

TEST(DiscSection, EmptyListSaysNoneAndTheReportGoesOn) {
  Replay replay = smallReplay();
  replay.players[1] = player("Ann");
  const fixture::Rendered rendered = render(discOpts(), replay);
  EXPECT_FALSE(rendered.failed);
  EXPECT_TRUE(rendered.out.starts_with(crlf(std::string(kSmallHead) + "Discs: none.\nPlayers:\n#1 Ann\n")));
}

TEST(DiscSection, WritesABlockPerDiscThenThePlayers) {
  Replay replay = smallReplay();
  Disc ball;
  ball.discId = 0;
  ball.pos = {83.46, -24.52};
  ball.speed = {-2.3814, 2.96789};
  ball.radius = 15;
  ball.bCoefficient = 0;
  ball.invMass = 1.5;
  ball.damping = 0.99;
  ball.color = Color{"3d6b56"};
  ball.mask = Mask{{"ball", "red"}};
  ball.group = Mask{{}};
  Disc post;
  post.discId = 1;
  post.speed = {-std::numeric_limits<double>::infinity(), 1e20};
  post.color = Color{"ffffffff"};
  post.mask = Mask{{"wall"}};
  post.group = Mask{{"redKO", "wall", "128"}};
  replay.discs = {ball, post};
  replay.players[-1] = player("Ann");
  const fixture::Rendered rendered = render(discOpts(), replay);
  EXPECT_FALSE(rendered.failed);
  EXPECT_EQ(rendered.out, crlf(std::string(kSmallHead) +
                               "Discs:\n"
                               "#0\n"
                               "  Position: (83.460,-24.520)\n"
                               "  Speed: (-2.381,2.968)\n"
                               "  Radius: 15.000\n"
                               "  B coefficient: 0.000\n"
                               "  Inverse mass: 1.500\n"
                               "  Damping: 0.990\n"
                               "  Color: 3d6b56\n"
                               "  Mask: ball, red\n"
                               "  Group: (none)\n"
                               "#1\n"
                               "  Position: (0.000,0.000)\n"
                               "  Speed: (-Infinity,100000000000000000000.000)\n"
                               "  Radius: 0.000\n"
                               "  B coefficient: 0.000\n"
                               "  Inverse mass: 0.000\n"
                               "  Damping: 0.000\n"
                               "  Color: ffffffff\n"
                               "  Mask: wall\n"
                               "  Group: redKO, wall, 128\n"
                               "Players:\n"
                               "#-1 Ann\n"
                               "  Team: Spec\n"
                               "  Number: 0\n"
                               "  Avatar: \n"
                               "  Input: 0\n"
                               "  Banned: False\n"
                               "  Desynced: False\n"
                               "  Country: \n"
                               "  Handicap: 0\n"
                               "  Disc ID: (none)\n"));
}

TEST(DiscSection, SwitchedOffWritesNoHeading) {
  Replay replay = smallReplay();
  replay.discs.push_back(Disc{});
  EXPECT_EQ(render(ReportSettings{}, replay).out, crlf(kSmallHead));
}

}  // namespace
}  // namespace tarvik
