#include "replay_writer/long_match.hpp"

#include <string>
#include <vector>

#include "replay_writer/replay_writer.hpp"

namespace tarvik::replay_writer {
namespace {

// A small deterministic generator (xorshift32); the figures it gives only
// need to look like a match, not to be random.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  std::uint32_t below(std::uint32_t n) { return n == 0 ? 0 : next() % n; }
  bool chance(std::uint32_t inThousand) { return below(1000) < inThousand; }

 private:
  std::uint32_t state_;
};

std::vector<PlayerRecord> startingPlayers(std::uint32_t count) {
  std::vector<PlayerRecord> players;
  for (std::uint32_t i = 0; i < count; ++i) {
    PlayerRecord p;
    p.id = i + 1;
    p.name = "Player " + std::to_string(i + 1);
    p.admin = i == 0 ? 1 : 0;
    p.team = static_cast<std::uint8_t>(1 + i % 2);
    p.number = static_cast<std::uint8_t>(i);
    p.avatar = std::to_string(i % 100);
    p.country = i % 3 == 0 ? "de" : "br";
    p.discId = i + 1;
    players.push_back(std::move(p));
  }
  return players;
}

void writeStart(BodyWriter& body, const std::vector<PlayerRecord>& players) {
  RoomRecord room;
  room.name = "Hour-long friendly";
  room.scoreLimit = 0;
  room.timeLimit = 60;
  room.kickoffTaken = 1;
  room.timer = 12.5;
  room.stadium = 3;
  body.firstFrame(1000).room(room).inProgress(1);
  std::vector<DiscRecord> discs(players.size() + 1);
  for (std::size_t i = 0; i < discs.size(); ++i) discs[i].posX = static_cast<double>(i) * 31.25;
  body.discs(discs).players(players).zeroBytes();
}

class MatchWriter {
 public:
  MatchWriter(BodyWriter& body, Dice& dice, std::uint32_t players)
      : body_(body), dice_(dice), players_(players), nextId_(players + 1) {}

  void frame(std::uint32_t frameNumber, std::uint32_t actions) {
    for (std::uint32_t i = 0; i < actions; ++i) {
      ActionHead head{0, 0, 1 + dice_.below(players_)};
      if (i == 0) head = ActionHead{1, frameNumber - lastFrame_, head.actor};
      one(head, frameNumber);
      ++count_;
    }
    if (actions != 0) lastFrame_ = frameNumber;
  }

  [[nodiscard]] std::size_t count() const { return count_; }

 private:
  void one(const ActionHead& head, std::uint32_t frameNumber) {
    if (frameNumber % 180 == 0 && frameNumber != pingFrame_) {
      pingFrame_ = frameNumber;
      std::vector<std::uint8_t> pings(players_);
      for (auto& ping : pings) ping = static_cast<std::uint8_t>(5 + dice_.below(60));
      body_.pingBroadcast(head, pings);
      return;
    }
    const std::uint32_t roll = dice_.below(10000);
    if (roll < 9700) {
      body_.discMove(head, static_cast<std::uint8_t>(dice_.below(32)));
    } else if (roll < 9850) {
      body_.chat(head, chatLine());
    } else if (roll < 9900) {
      body_.teamChange(head, 1 + dice_.below(players_), static_cast<std::uint8_t>(dice_.below(3)));
    } else if (roll < 9940) {
      body_.changeAvatar(head, std::to_string(dice_.below(100)));
    } else if (roll < 9960) {
      const std::uint32_t id = nextId_++;
      body_.newPlayer(head, id, "Guest " + std::to_string(id), 0, "fr");
    } else if (roll < 9980) {
      const bool kicked = dice_.chance(300);
      body_.departure(head, static_cast<std::uint16_t>(1 + dice_.below(players_)), kicked ? 1 : 0,
                      "spamming the chat", dice_.chance(100) ? 1 : 0);
    } else if (roll < 9990) {
      body_.stopMatch(head);
    } else {
      body_.startMatch(head);
    }
  }

  std::string chatLine() {
    static constexpr const char* kLines[] = {"gg", "pass!", "nice goal \xc3\xa9\xc3\xa9", "who is on defence?",
                                             "lag", "one more?", "\xf0\x9f\x98\x80", "kickoff please"};
    return kLines[dice_.below(8)];
  }

  BodyWriter& body_;
  Dice& dice_;
  std::uint32_t players_;
  std::uint32_t nextId_;
  std::uint32_t lastFrame_ = 0;
  std::uint32_t pingFrame_ = 0;
  std::size_t count_ = 0;
};

}  // namespace

LongMatch makeLongMatch(const LongMatchOptions& options) {
  Dice dice(options.seed);
  const auto players = startingPlayers(options.players);
  BodyWriter body;
  writeStart(body, players);

  MatchWriter match(body, dice, options.players);
  const std::uint32_t frames = options.minutes * 60 * 60;
  const std::uint32_t perFrame = options.actionsPerSecond / 60;
  for (std::uint32_t f = 1; f <= frames; ++f) match.frame(f, dice.below(2 * perFrame + 1));

  LongMatch result;
  result.bodySize = body.size();
  result.actionCount = match.count();
  result.file = replayFile(Head{5, "HBRP", frames}, compressBody(body.bytes(), options.level));
  return result;
}

}  // namespace tarvik::replay_writer
