#include <gtest/gtest.h>

#include "cli/options/options.hpp"

namespace tarvik {
namespace {

TEST(OptsTextTest, WritesTheRecordWithEveryFieldInOrder) {
  EXPECT_EQ(showOpts(Opts{}),
            "Opts {outputType = Plain, showRoom = False, showDiscs = False, showPlayers = False, "
            "showEvents = False, timeFormat = Frame, file = \"\", eventTypes = []}");

  Opts opts;
  opts.outputType = OutputType::JSON;
  opts.showRoom = true;
  opts.showEvents = true;
  opts.timeFormat = TimeFormat::Both;
  opts.file = "d\xC3\xA9j\xC3\xA0\"1\\\n\x0EH\xC3\xA9" "9\xFF";
  opts.eventTypes = {actionHasEvent(EventKind::Chat), actionHasEvent(EventKind::Chat)};
  EXPECT_EQ(showOpts(opts),
            "Opts {outputType = JSON, showRoom = True, showDiscs = False, showPlayers = False, "
            "showEvents = True, timeFormat = Both, file = \"d\\233j\\224\\\"1\\\\\\n\\SO\\&H\\233\\&9\\255\", "
            "eventTypes = [(filter),(filter)]}");
}

TEST(OptsTextTest, NamesEveryEnumerator) {
  EXPECT_EQ(showOutputType(OutputType::Plain), "Plain");
  EXPECT_EQ(showOutputType(OutputType::JSON), "JSON");
  EXPECT_EQ(showTimeFormat(TimeFormat::Frame), "Frame");
  EXPECT_EQ(showTimeFormat(TimeFormat::Second), "Second");
  EXPECT_EQ(showTimeFormat(TimeFormat::Both), "Both");
}

}  // namespace
}  // namespace tarvik
