#include "model/quoted_text.hpp"
#include "model/show.hpp"
#include "model/show_basic.hpp"

namespace tarvik {

using namespace show_detail;

void showsColor(int level, const Color& color, std::string& out) {
  PositionalForm form(level, "Color", out);
  appendQuoted(form.argument(), color.hex);
  form.close();
}

void showsMask(int level, const Mask& mask, std::string& out) {
  PositionalForm form(level, "Mask", out);
  std::string& text = form.argument();
  text += '[';
  for (std::size_t i = 0; i < mask.names.size(); ++i) {
    if (i != 0) text += ',';
    appendQuoted(text, mask.names[i]);
  }
  text += ']';
  form.close();
}

void showsDisc(int level, const Disc& disc, std::string& out) {
  RecordForm form(level, "Disc", out);
  showsUnsigned(disc.discId, form.field("discId"));
  showsDoublePair(disc.pos.first, disc.pos.second, form.field("pos"));
  showsDoublePair(disc.speed.first, disc.speed.second, form.field("speed"));
  showsDouble(0, disc.radius, form.field("radius"));
  showsDouble(0, disc.bCoefficient, form.field("bCoefficient"));
  showsDouble(0, disc.invMass, form.field("invMass"));
  showsDouble(0, disc.damping, form.field("damping"));
  showsColor(0, disc.color, form.field("color"));
  showsMask(0, disc.mask, form.field("mask"));
  showsMask(0, disc.group, form.field("group"));
  form.close();
}

void showsRoom(int level, const Room& room, std::string& out) {
  RecordForm form(level, "Room", out);
  appendQuoted(form.field("roomName"), room.roomName);
  showsFlag(room.locked, form.field("locked"));
  showsUnsigned(room.scoreLimit, form.field("scoreLimit"));
  showsUnsigned(room.timeLimit, form.field("timeLimit"));
  showsUnsigned(room.rules, form.field("rules"));
  showsFlag(room.kickoffTaken, form.field("kickoffTaken"));
  showsTeam(0, room.kickoffSide, form.field("kickoffSide"));
  showsDoublePair(room.ballCoords.first, room.ballCoords.second, form.field("ballCoords"));
  showsUnsigned(room.redScore, form.field("redScore"));
  showsUnsigned(room.blueScore, form.field("blueScore"));
  showsDouble(0, room.timer, form.field("timer"));
  showsUnsigned(room.pauseTimer, form.field("pauseTimer"));
  showsStadium(0, room.stadium.value(), form.field("stadium"));
  form.close();
}

void showsPlayer(int level, const Player& player, std::string& out) {
  RecordForm form(level, "Player", out);
  appendQuoted(form.field("name"), player.name);
  showsFlag(player.initial, form.field("initial"));
  showsFlag(player.admin, form.field("admin"));
  showsTeam(0, player.team, form.field("team"));
  showsUnsigned(player.number, form.field("number"));
  appendQuoted(form.field("avatar"), player.avatar);
  showsUnsigned(player.input, form.field("input"));
  showsFlag(player.autoKick, form.field("autoKick"));
  showsFlag(player.desync, form.field("desync"));
  appendQuoted(form.field("country"), player.country);
  showsUnsigned(player.handicap, form.field("handicap"));
  showsUnsigned(player.pDiscId, form.field("pDiscId"));
  form.close();
}

void showsDirection(int /*level*/, Direction direction, std::string& out) {
  out += directionName(direction);
}

void showsInput(int level, const Input& input, std::string& out) {
  switch (input.kind) {
    case InputKind::Nop: out += "Nop"; return;
    case InputKind::Kick: out += "Kick"; return;
    case InputKind::Move:
    case InputKind::MoveKick: break;
  }
  PositionalForm form(level, input.kind == InputKind::Move ? "Move" : "MoveKick", out);
  showsList(input.directions, form.argument());
  form.close();
}

void showsTeam(int /*level*/, Team team, std::string& out) { out += teamName(team); }

void showsStadium(int /*level*/, Stadium stadium, std::string& out) { out += stadiumName(stadium); }

}  // namespace tarvik
