#pragma once

#include <string>

#include "model/event.hpp"
#include "model/input.hpp"
#include "model/replay.hpp"

namespace tarvik {

// One-line diagnostic forms of the model's values, in the notation of their
// declarations: constructor and field names, quoted byte texts, decimal
// numbers. Each showsX appends the form of a value standing at precedence
// `level` to `out`; what the caller appends afterwards is the rest of the
// text. A value on its own, a record field, a list or pair element stands at
// level 0; an unnamed constructor argument at level 11, where forms with
// fields are put in parentheses.
//
// Showing a room's stadium or a disc move's input looks its number up and so
// throws UnhandledError for a number without table entry.

void showsColor(int level, const Color& color, std::string& out);
void showsMask(int level, const Mask& mask, std::string& out);
void showsDisc(int level, const Disc& disc, std::string& out);
void showsRoom(int level, const Room& room, std::string& out);
void showsPlayer(int level, const Player& player, std::string& out);
void showsDirection(int level, Direction direction, std::string& out);
void showsInput(int level, const Input& input, std::string& out);
void showsTeam(int level, Team team, std::string& out);
void showsStadium(int level, Stadium stadium, std::string& out);
void showsEvent(int level, const Event& event, std::string& out);
void showsAction(int level, const Action& action, std::string& out);
void showsReplay(int level, const Replay& replay, std::string& out);
void showsPlayerTable(int level, const PlayerTable& players, std::string& out);

// The same operations as one overload set, for the generic forms below.
inline void shows(int level, const Color& v, std::string& out) { showsColor(level, v, out); }
inline void shows(int level, const Mask& v, std::string& out) { showsMask(level, v, out); }
inline void shows(int level, const Disc& v, std::string& out) { showsDisc(level, v, out); }
inline void shows(int level, const Room& v, std::string& out) { showsRoom(level, v, out); }
inline void shows(int level, const Player& v, std::string& out) { showsPlayer(level, v, out); }
inline void shows(int level, Direction v, std::string& out) { showsDirection(level, v, out); }
inline void shows(int level, const Input& v, std::string& out) { showsInput(level, v, out); }
inline void shows(int level, Team v, std::string& out) { showsTeam(level, v, out); }
inline void shows(int level, Stadium v, std::string& out) { showsStadium(level, v, out); }
inline void shows(int level, const Event& v, std::string& out) { showsEvent(level, v, out); }
inline void shows(int level, const Action& v, std::string& out) { showsAction(level, v, out); }
inline void shows(int level, const Replay& v, std::string& out) { showsReplay(level, v, out); }
inline void shows(int level, const PlayerTable& v, std::string& out) { showsPlayerTable(level, v, out); }

// "[", the elements at level 0 separated by ",", "]".
template <typename Range>
void showsList(const Range& values, std::string& out) {
  out += '[';
  bool first = true;
  for (const auto& value : values) {
    if (!first) out += ',';
    first = false;
    shows(0, value, out);
  }
  out += ']';
}

// The top-level form of a value: its form at level 0 on its own.
template <typename T>
std::string show(const T& value) {
  std::string out;
  shows(0, value, out);
  return out;
}

template <typename Range>
std::string showList(const Range& values) {
  std::string out;
  showsList(values, out);
  return out;
}

}  // namespace tarvik
