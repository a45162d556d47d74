// The event lines formed on several threads must be the bytes that one
// thread forms, whole or cut short by a failing line, and forming must stop
// once the output is refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "event_runs_fixture.hpp"
#include "report/report.hpp"

namespace tarvik {
namespace {

using event_runs::copyOfLongMatch;
using event_runs::eventSettings;
using event_runs::every;
using event_runs::inRuns;
using event_runs::longMatch;
using event_runs::Outcome;
using event_runs::printed;
using event_runs::singleThreaded;
using event_runs::startsAt;

TEST(EventRuns, SameBytesAsOneThreadOnTheLongMatch) {
  const Replay& match = longMatch();
  const ActionList& events = match.events;
  ASSERT_GT(events.storageBytes(), std::uint64_t{1} << 20) << "the match should fill more than one block";
  std::vector<std::size_t> uneven = every(997, events.size());
  uneven.insert(uneven.begin() + 3, uneven[2]);  // a run without actions
  struct Shape {
    const char* name;
    std::vector<ActionIterator> starts;
    unsigned workers;
  };
  const Shape shapes[] = {
      {"runs of 2048, one thread", startsAt(events, every(2048, events.size())), 1},
      {"runs of 2048, eight threads", startsAt(events, every(2048, events.size())), 8},
      {"the list's shortest runs", events.split(events.size()), 8},
      {"uneven runs", startsAt(events, uneven), 3},
      {"runs of 100", startsAt(events, every(100, events.size())), 3},
      {"runs of one action", startsAt(events, every(1, events.size())), 4},
      {"runs of 1500", startsAt(events, every(1500, events.size())), 5},
  };
  ReportSettings chatsAndMoves = eventSettings(TimeFormat::Second);
  chatsAndMoves.eventFilter.show(EventKind::Chat);
  chatsAndMoves.eventFilter.show(EventKind::DiscMove);
  for (const ReportSettings& settings :
       {eventSettings(TimeFormat::Both), eventSettings(TimeFormat::Frame), chatsAndMoves}) {
    const Outcome expected = singleThreaded(settings, match);
    ASSERT_TRUE(expected.error.empty()) << expected.error;
    for (const Shape& shape : shapes) {
      SCOPED_TRACE(shape.name);
      const Outcome outcome = inRuns(settings, match, shape.starts, shape.workers);
      EXPECT_TRUE(outcome.error.empty()) << outcome.error;
      EXPECT_TRUE(outcome.out == expected.out) << "the bytes differ";
    }
    // The section's own choice, with the threads of a larger machine.
    ReportSettings many = settings;
    many.threads = 8;
    const Outcome chosen = printed(Buffering::Block, [&](ReportLines& lines) { printEvents(lines, many, match); });
    EXPECT_TRUE(chosen.out == expected.out) << "the bytes differ";
  }
}

// A failing line in each place a run can put it: the lines before it are
// written, nothing of it or after it, and its error is raised; the same with
// every buffering of the output, with long runs and short ones.
TEST(EventRuns, FailingLineCutsTheOutputWhereOneThreadWould) {
  constexpr std::size_t kCount = 30000;
  constexpr std::size_t kRunStep = 1000;
  constexpr std::size_t kShortRunStep = 64;
  struct Place {
    const char* name;
    std::size_t at;
  };
  const Place places[] = {
      {"first action", 0},
      {"middle of a run", 10537},
      {"first line of a run", 12000},
      {"last line of a run", 12999},
      {"first line of a short run", 12000 + 2 * kShortRunStep},
      {"last action", kCount - 1},
  };
  const Action bads[] = {
      Action{99999, 4000, DiscMove{DeferredInput{1}}},
      Action{1, 4000, TeamChange{99998, Team::Red}},
      Action{1, 4000, Departure{99997, false, false, std::nullopt}},
  };
  const ReportSettings settings = eventSettings(TimeFormat::Both);
  for (const Place& place : places) {
    for (const Action& bad : bads) {
      SCOPED_TRACE(std::string(place.name) + ", " + std::to_string(bad.actPlayerId));
      const Replay replay = copyOfLongMatch(kCount, place.at, bad);
      // Runs of each length, one of them starting at the failing line.
      const auto startsWithFailing = [&](std::size_t step) {
        std::vector<std::size_t> runStarts = every(step, kCount);
        runStarts.push_back(place.at);
        std::sort(runStarts.begin(), runStarts.end());
        runStarts.erase(std::unique(runStarts.begin(), runStarts.end()), runStarts.end());
        return startsAt(replay.events, runStarts);
      };
      const std::vector<ActionIterator> longRuns = startsWithFailing(kRunStep);
      const std::vector<ActionIterator> shortRuns = startsWithFailing(kShortRunStep);
      struct Shape {
        const std::vector<ActionIterator>& starts;
        unsigned workers;
      };
      const Shape shapes[] = {{shortRuns, 1}, {shortRuns, 3}, {shortRuns, 8}, {longRuns, 3}, {longRuns, 8}};
      for (const Buffering buffering : {Buffering::Block, Buffering::Line, Buffering::None}) {
        const Outcome expected = singleThreaded(settings, replay, buffering);
        ASSERT_TRUE(expected.error.starts_with("IntMap.!: key 9999")) << expected.error;
        for (const Shape& shape : shapes) {
          const Outcome outcome = inRuns(settings, replay, shape.starts, shape.workers, buffering);
          EXPECT_EQ(outcome.error, expected.error);
          EXPECT_TRUE(outcome.out == expected.out)
              << "the bytes differ: " << outcome.out.size() << " bytes, not " << expected.out.size();
        }
      }
    }
  }
}

// Takes its time over every write, as a pipe to a slow reader does.
class SlowSink : public ByteSink {
 public:
  void write(std::string_view bytes) override {
    std::this_thread::sleep_for(std::chrono::microseconds(50));
    text.append(bytes);
  }
  std::string text;
};

// An output slower than the helpers sends them home part-way; the writing
// thread forms the rest, and the bytes are the same.
TEST(EventRuns, SlowOutputSameBytes) {
  const Replay replay = copyOfLongMatch(30000);
  const ReportSettings settings = eventSettings(TimeFormat::Both);
  const Outcome expected = singleThreaded(settings, replay);
  SlowSink sink;
  {
    Writer writer(sink, Buffering::Block);
    ReportLines lines(writer);
    printEventsInRuns(lines, settings, replay, startsAt(replay.events, every(64, replay.events.size())), 4);
  }
  EXPECT_TRUE(sink.text == expected.out) << "the bytes differ";
}

// Takes `limit` bytes and then refuses, as a full disk does.
class RefusingSink : public ByteSink {
 public:
  explicit RefusingSink(std::size_t limit) : limit_(limit) {}
  void write(std::string_view bytes) override {
    ++writes;
    if (taken + bytes.size() > limit_) {
      refused_ = true;
      return;
    }
    taken += bytes.size();
  }
  [[nodiscard]] bool refused() const override { return refused_; }

  std::size_t taken = 0;
  std::size_t writes = 0;

 private:
  std::size_t limit_;
  bool refused_ = false;
};

// A refused output stops the forming: a line that would fail at the end of
// the list is never reached, on one thread or on several.
TEST(EventRuns, RefusedOutputStopsTheForming) {
  Replay replay = copyOfLongMatch(longMatch().events.size());
  replay.events.push_back(Action{99999, 0, StartMatch{}});
  for (const unsigned threads : {1U, 8U}) {
    SCOPED_TRACE(threads);
    ReportSettings settings = eventSettings(TimeFormat::Both);
    settings.threads = threads;
    RefusingSink sink(100000);
    {
      Writer writer(sink, Buffering::Block);
      EXPECT_NO_THROW(renderPlain(settings, replay, writer));
      EXPECT_TRUE(writer.refused());
    }
    EXPECT_LE(sink.taken, 100000U);
  }
}

// After a refusal, nothing more is formed than the output's buffer held
// and the runs the helpers had taken: at most twice as many as there are
// threads ahead of the output, and the one each helper is forming.
TEST(EventRuns, RefusedOutputBoundsTheActionsFormed) {
  const ActionList& events = longMatch().events;
  constexpr std::string_view kLine = "a line of some forty bytes, give or take\n";
  constexpr std::size_t kBuffer = 4096;
  constexpr std::size_t kRunLength = 100;
  const std::vector<ActionIterator> starts = startsAt(events, every(kRunLength, events.size()));
  for (const unsigned workers : {1U, 4U}) {
    SCOPED_TRACE(workers);
    std::atomic<std::size_t> formed{0};
    const FormActions form = [&formed, kLine](ActionIterator begin, ActionIterator end, Writer& out) {
      for (; begin != end && !out.refused(); ++begin) {
        formed.fetch_add(1, std::memory_order_relaxed);
        out.write(kLine);
      }
    };
    RefusingSink sink(0);
    Writer writer(sink, Buffering::Block, kBuffer);
    formRunsInOrder(writer, starts, events.end(), workers, form);
    EXPECT_TRUE(writer.refused());
    EXPECT_EQ(sink.writes, 1U);
    EXPECT_LE(formed.load(), kBuffer / kLine.size() + 1 + 3 * workers * kRunLength);
  }
}

}  // namespace
}  // namespace tarvik
