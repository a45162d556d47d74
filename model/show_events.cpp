#include <variant>

#include "model/quoted_text.hpp"
#include "model/show.hpp"
#include "model/show_basic.hpp"

namespace tarvik {

using namespace show_detail;

namespace {

// The form of one event kind; kinds without fields are bare names at every
// level.
class EventForm {
 public:
  EventForm(int level, std::string& out) : level_(level), out_(out) {}

  void operator()(const NewPlayer& e) const {
    RecordForm form(level_, "NewPlayer", out_);
    showsSigned(0, e.npId, form.field("npId"));
    appendQuoted(form.field("npName"), e.npName);
    showsFlag(e.npAdmin, form.field("npAdmin"));
    appendQuoted(form.field("npCountry"), e.npCountry);
    form.close();
  }

  void operator()(const Departure& e) const {
    RecordForm form(level_, "Departure", out_);
    showsUnsigned(e.dId, form.field("dId"));
    showsFlag(e.kicked, form.field("kicked"));
    showsFlag(e.banned, form.field("banned"));
    std::string& reason = form.field("reason");
    if (e.reason) {
      reason += "Just ";
      appendQuoted(reason, *e.reason);
    } else {
      reason += "Nothing";
    }
    form.close();
  }

  void operator()(const ChangeAvatar& e) const { showsText("ChangeAvatar", e.avatar); }
  void operator()(const Chat& e) const { showsText("Chat", e.message); }
  void operator()(const StartMatch&) const { out_ += "StartMatch"; }
  void operator()(const StopMatch&) const { out_ += "StopMatch"; }

  void operator()(const TeamChange& e) const {
    PositionalForm form(level_, "TeamChange", out_);
    showsUnsigned(e.playerId, form.argument());
    showsTeam(kArgumentLevel, e.team, form.argument());
    form.close();
  }

  void operator()(const DiscMove& e) const {
    PositionalForm form(level_, "DiscMove", out_);
    showsInput(kArgumentLevel, e.input.value(), form.argument());
    form.close();
  }

  void operator()(const PingBroadcast& e) const {
    PositionalForm form(level_, "PingBroadcast", out_);
    std::string& list = form.argument();
    list += '[';
    for (std::size_t i = 0; i < e.pings.size(); ++i) {
      if (i != 0) list += ',';
      list += '(';
      showsUnsigned(e.pings[i].index, list);
      list += ',';
      showsUnsigned(e.pings[i].ping, list);
      list += ')';
    }
    list += ']';
    form.close();
  }

  void operator()(const TimeUpdate&) const { out_ += "TimeUpdate"; }

 private:
  void showsText(std::string_view name, ByteView text) const {
    PositionalForm form(level_, name, out_);
    appendQuoted(form.argument(), text);
    form.close();
  }

  int level_;
  std::string& out_;
};

}  // namespace

void showsEvent(int level, const Event& event, std::string& out) {
  std::visit(EventForm(level, out), event);
}

void showsAction(int level, const Action& action, std::string& out) {
  RecordForm form(level, "Action", out);
  showsSigned(0, action.actPlayerId, form.field("actPlayerId"));
  showsUnsigned(action.actFrameCount, form.field("actFrameCount"));
  showsEvent(0, action.actEvent, form.field("actEvent"));
  form.close();
}

void showsPlayerTable(int level, const PlayerTable& players, std::string& out) {
  const bool enclosed = level >= kArgumentLevel;
  if (enclosed) out += '(';
  out += "fromList [";
  bool first = true;
  for (const auto& [id, player] : players) {
    if (!first) out += ',';
    first = false;
    out += '(';
    showsSigned(0, id, out);
    out += ',';
    showsPlayer(0, player, out);
    out += ')';
  }
  out += ']';
  if (enclosed) out += ')';
}

void showsReplay(int level, const Replay& replay, std::string& out) {
  RecordForm form(level, "Replay", out);
  showsUnsigned(replay.version, form.field("version"));
  showsUnsigned(replay.frameCount, form.field("frameCount"));
  showsUnsigned(replay.firstFrame, form.field("firstFrame"));
  showsRoom(0, replay.room, form.field("room"));
  showsFlag(replay.inProgress, form.field("inProgress"));
  showsList(replay.discs, form.field("discs"));
  showsPlayerTable(0, replay.players, form.field("players"));
  showsList(replay.events, form.field("events"));
  form.close();
}

}  // namespace tarvik
