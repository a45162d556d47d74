#pragma once

#include "model/action.hpp"
#include "model/event.hpp"
#include "model/input.hpp"
#include "model/replay.hpp"

namespace tarvik {

// Structural equality of the model's values. Fields are compared in
// declaration order and the first difference decides, so a comparison only
// looks up the deferred stadium or input numbers it actually reaches; when it
// does, it looks up the left operand's number, then the right one's, and a
// number without table entry throws UnhandledError (even when both numbers
// are the same). Lists are compared from the front with no length check in
// advance. Doubles compare as IEEE 754 values, so a value holding a NaN is
// unequal to itself.
//
// Events compare through std::variant's own ==: different kinds are unequal
// without looking at any field, same kinds use the operators below. The
// enumerations use their built-in ==, and != is everywhere the rewritten
// negation of ==.

bool operator==(const Color& a, const Color& b);
bool operator==(const Mask& a, const Mask& b);
bool operator==(const Disc& a, const Disc& b);
bool operator==(const Room& a, const Room& b);
bool operator==(const Player& a, const Player& b);
bool operator==(const Input& a, const Input& b);
bool operator==(const Action& a, const Action& b);
bool operator==(const ActionList& a, const ActionList& b);
bool operator==(const Replay& a, const Replay& b);

bool operator==(const NewPlayer& a, const NewPlayer& b);
bool operator==(const Departure& a, const Departure& b);
bool operator==(const ChangeAvatar& a, const ChangeAvatar& b);
bool operator==(const Chat& a, const Chat& b);
bool operator==(const StartMatch& a, const StartMatch& b);
bool operator==(const StopMatch& a, const StopMatch& b);
bool operator==(const TeamChange& a, const TeamChange& b);
bool operator==(const DiscMove& a, const DiscMove& b);
bool operator==(const PingBroadcast& a, const PingBroadcast& b);
bool operator==(const TimeUpdate& a, const TimeUpdate& b);

// Same ids, and equal players at every id.
bool playerTablesEqual(const PlayerTable& a, const PlayerTable& b);

}  // namespace tarvik
