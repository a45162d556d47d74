#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/action.hpp"

namespace tarvik {

enum class OutputType : std::uint8_t { Plain, JSON };

enum class TimeFormat : std::uint8_t { Frame, Second, Both };

// One test of the event filter: true exactly for actions whose event is of
// `kind`.
struct ActionTest {
  EventKind kind;
  [[nodiscard]] bool operator()(const Action& action) const { return kindOf(action.actEvent) == kind; }
};

inline ActionTest actionHasEvent(EventKind kind) { return ActionTest{kind}; }

struct Opts {
  OutputType outputType = OutputType::Plain;
  bool showRoom = false;
  bool showDiscs = false;
  bool showPlayers = false;
  bool showEvents = false;
  TimeFormat timeFormat = TimeFormat::Frame;
  std::string file;
  std::vector<ActionTest> eventTypes;  // empty: no filter
};

}  // namespace tarvik
