#include "cli/options/options.hpp"

namespace tarvik {

ReportSettings reportSettings(const Opts& opts) {
  ReportSettings settings;
  settings.showRoom = opts.showRoom;
  settings.showDiscs = opts.showDiscs;
  settings.showPlayers = opts.showPlayers;
  settings.showEvents = opts.showEvents || !opts.eventTypes.empty();
  settings.timeFormat = opts.timeFormat;
  for (const ActionTest& test : opts.eventTypes) settings.eventFilter.show(test.kind);
  return settings;
}

}  // namespace tarvik
