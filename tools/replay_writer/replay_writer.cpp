#include "replay_writer/replay_writer.hpp"

#include <zlib.h>

#include <bit>
#include <stdexcept>

namespace tarvik::replay_writer {

BodyWriter& BodyWriter::u8(std::uint8_t value) {
  bytes_.push_back(static_cast<char>(value));
  return *this;
}

BodyWriter& BodyWriter::u16(std::uint16_t value) {
  return u8(static_cast<std::uint8_t>(value >> 8)).u8(static_cast<std::uint8_t>(value));
}

BodyWriter& BodyWriter::u32(std::uint32_t value) {
  return u16(static_cast<std::uint16_t>(value >> 16)).u16(static_cast<std::uint16_t>(value));
}

BodyWriter& BodyWriter::f64(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  return u32(static_cast<std::uint32_t>(bits >> 32)).u32(static_cast<std::uint32_t>(bits));
}

BodyWriter& BodyWriter::text(std::string_view bytes) {
  return u16(static_cast<std::uint16_t>(bytes.size())).raw(bytes);
}

BodyWriter& BodyWriter::raw(std::string_view bytes) {
  bytes_.append(bytes);
  return *this;
}

BodyWriter& BodyWriter::room(const RoomRecord& r) {
  text(r.name).u8(r.locked).u8(r.scoreLimit).u8(r.timeLimit).u32(r.rules);
  u8(r.kickoffTaken).u8(r.kickoffSide).f64(r.ballX).f64(r.ballY);
  return u32(r.redScore).u32(r.blueScore).f64(r.timer).u8(r.pauseTimer).u8(r.stadium);
}

BodyWriter& BodyWriter::disc(const DiscRecord& d) {
  f64(d.posX).f64(d.posY).f64(d.speedX).f64(d.speedY);
  f64(d.radius).f64(d.bCoefficient).f64(d.invMass).f64(d.damping);
  return u32(d.color).u32(d.mask).u32(d.group);
}

BodyWriter& BodyWriter::discs(std::span<const DiscRecord> discs) {
  discCount(static_cast<std::uint32_t>(discs.size()));
  for (const DiscRecord& d : discs) disc(d);
  return *this;
}

BodyWriter& BodyWriter::player(const PlayerRecord& p) {
  u32(p.id).text(p.name).u8(p.admin).u8(p.team).u8(p.number).text(p.avatar);
  u32(p.input).u8(p.autoKick).u8(p.desync).text(p.country);
  return u16(p.handicap).u32(p.discId);
}

BodyWriter& BodyWriter::players(std::span<const PlayerRecord> players) {
  playerCount(static_cast<std::uint32_t>(players.size()));
  for (const PlayerRecord& p : players) player(p);
  return *this;
}

BodyWriter& BodyWriter::zeroBytes() { return raw(std::string_view("\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 14)); }

BodyWriter& BodyWriter::actionHead(const ActionHead& head, std::uint8_t code) {
  u8(head.timeFlag);
  if (head.timeFlag == 1) u32(head.delta);
  return u32(head.actor).u8(code);
}

namespace {
std::uint8_t code(EventCode c) { return static_cast<std::uint8_t>(c); }
}  // namespace

BodyWriter& BodyWriter::newPlayer(const ActionHead& head, std::uint32_t id, std::string_view name,
                                  std::uint8_t admin, std::string_view country) {
  return actionHead(head, code(EventCode::NewPlayer)).u32(id).text(name).u8(admin).text(country);
}

BodyWriter& BodyWriter::departure(const ActionHead& head, std::uint16_t id, std::uint8_t kicked,
                                  std::string_view reason, std::uint8_t banned) {
  actionHead(head, code(EventCode::Departure)).u16(id).u8(kicked);
  if (kicked == 1) text(reason);
  return u8(banned);
}

BodyWriter& BodyWriter::chat(const ActionHead& head, std::string_view message) {
  return actionHead(head, code(EventCode::Chat)).text(message);
}

BodyWriter& BodyWriter::changeAvatar(const ActionHead& head, std::string_view avatar) {
  return actionHead(head, code(EventCode::ChangeAvatar)).text(avatar);
}

BodyWriter& BodyWriter::startMatch(const ActionHead& head) {
  return actionHead(head, code(EventCode::StartMatch));
}

BodyWriter& BodyWriter::stopMatch(const ActionHead& head) { return actionHead(head, code(EventCode::StopMatch)); }

BodyWriter& BodyWriter::discMove(const ActionHead& head, std::uint8_t input) {
  return actionHead(head, code(EventCode::DiscMove)).u8(input);
}

BodyWriter& BodyWriter::teamChange(const ActionHead& head, std::uint32_t playerId, std::uint8_t team) {
  return actionHead(head, code(EventCode::TeamChange)).u32(playerId).u8(team);
}

BodyWriter& BodyWriter::pingBroadcast(const ActionHead& head, std::span<const std::uint8_t> pings) {
  if (pings.size() > 255) throw std::invalid_argument("a ping broadcast holds at most 255 pings");
  actionHead(head, code(EventCode::PingBroadcast)).u8(static_cast<std::uint8_t>(pings.size()));
  for (std::uint8_t ping : pings) u8(ping);
  return *this;
}

std::string headBytes(const Head& head) {
  BodyWriter out;
  out.u32(head.version).raw(head.magic).u32(head.frameCount);
  return out.bytes();
}

std::string compressBody(std::string_view body, int level) {
  uLongf size = compressBound(static_cast<uLong>(body.size()));
  std::string stream(size, '\0');
  const int status = compress2(reinterpret_cast<Bytef*>(stream.data()), &size,
                               reinterpret_cast<const Bytef*>(body.data()), static_cast<uLong>(body.size()), level);
  if (status != Z_OK) throw std::runtime_error("compress2 failed");
  stream.resize(size);
  return stream;
}

std::string replayFile(const Head& head, std::string_view stream) {
  std::string file = headBytes(head);
  file.append(stream);
  return file;
}

std::string validReplay(std::string_view body, int level) { return replayFile(Head{}, compressBody(body, level)); }

std::string truncatedStream(std::string_view stream, std::size_t keepBytes) {
  return std::string(stream.substr(0, keepBytes));
}

std::string badHeaderStream(std::string_view stream) {
  std::string broken(stream);
  if (broken.size() >= 2) broken[1] = static_cast<char>(broken[1] ^ 1);  // header no longer divisible by 31
  return broken;
}

std::string badChecksumStream(std::string_view stream) {
  std::string broken(stream);
  if (!broken.empty()) broken.back() = static_cast<char>(broken.back() ^ 0x5A);
  return broken;
}

std::size_t streamBytesFor(std::string_view stream, std::size_t inflatedBytes) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw std::runtime_error("inflateInit failed");
  // Fed one byte at a time, the inflation gives out all that byte allows.
  std::string out(65536, '\0');
  std::size_t fed = 0;
  while (z.total_out < inflatedBytes && fed < stream.size()) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data() + fed));
    z.avail_in = 1;
    ++fed;
    int status = Z_OK;
    do {
      z.next_out = reinterpret_cast<Bytef*>(out.data());
      z.avail_out = static_cast<uInt>(out.size());
      status = inflate(&z, Z_NO_FLUSH);
    } while (status == Z_OK && z.avail_out == 0);
    if (status != Z_OK && status != Z_BUF_ERROR) break;
  }
  const bool reached = z.total_out >= inflatedBytes;
  inflateEnd(&z);
  return reached ? fed : stream.size();
}

std::string trailingBytesStream(std::string_view stream, std::string_view extra) {
  std::string longer(stream);
  longer.append(extra);
  return longer;
}

BodyWriter minimalBody(std::span<const PlayerRecord> players) {
  BodyWriter body;
  body.firstFrame(0).room(RoomRecord{}).inProgress(0).players(players).zeroBytes();
  return body;
}

}  // namespace tarvik::replay_writer
