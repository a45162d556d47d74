// Memory that runs out while event lines are formed on several threads. A
// helper that cannot have memory costs only its help: the bytes are those of
// one thread. The writing thread that cannot have memory for a line it forms
// ends the section as a failing line does: the lines before it are written,
// nothing of it, and std::bad_alloc is raised.

#include <gtest/gtest.h>

#include <charconv>
#include <cstddef>
#include <new>
#include <string>
#include <vector>

#include "event_runs_fixture.hpp"
#include "report/event_lines.hpp"
#include "tests/support/failing_allocations.hpp"
#include "tests/support/memory_short_sink.hpp"

namespace tarvik {
namespace {

using event_runs::copyOfLongMatch;
using event_runs::eventSettings;
using event_runs::every;
using event_runs::longMatch;
using event_runs::Outcome;
using event_runs::printed;
using event_runs::singleThreaded;
using event_runs::startsAt;
using testing::AllocatingThreads;
using testing::AllocationPlan;
using testing::FailingAllocations;
using testing::MemoryShortSink;

// Allocations of this size and more are the buffers for a run's lines
// formed ahead and the memory traded for them in a slot; no line of the long
// match needs as much.
constexpr std::size_t kRunBuffers = std::size_t{1} << 17;

std::string nameOf(AllocatingThreads threads) {
  switch (threads) {
    case AllocatingThreads::This: return "the writing thread";
    case AllocatingThreads::Others: return "the helpers";
    case AllocatingThreads::All: return "every thread";
  }
  return "";
}

std::string describe(const AllocationPlan& plan) {
  return nameOf(plan.threads) + ", from " + std::to_string(plan.minSize) + " bytes, after " +
         std::to_string(plan.spared) + (plan.failures == 1 ? ", once" : "");
}

TEST(EventRunsOutOfMemory, HelpersThatRunOutLeaveTheBytesOfOneThread) {
  const Replay& match = longMatch();
  const ReportSettings settings = eventSettings(TimeFormat::Both);
  const Outcome expected = singleThreaded(settings, match);
  constexpr auto kHelpers = AllocatingThreads::Others;
  const AllocationPlan plans[] = {
      {.threads = kHelpers},  // the first is each helper's buffer for its runs
      // The buffers and the exchanges for the slots, all of them or those
      // after the first few.
      {.threads = kHelpers, .minSize = kRunBuffers},
      {.threads = kHelpers, .minSize = kRunBuffers, .spared = 1},
      {.threads = kHelpers, .minSize = kRunBuffers, .spared = 2},
      {.threads = kHelpers, .minSize = kRunBuffers, .spared = 3},
      {.threads = kHelpers, .minSize = kRunBuffers, .spared = 8},
      {.threads = kHelpers, .minSize = kRunBuffers, .spared = 13},
      {.threads = kHelpers, .spared = 10},  // while lines are formed
      {.threads = kHelpers, .spared = 100},
      {.threads = kHelpers, .spared = 1000},
      {.threads = kHelpers, .spared = 100, .failures = 1},
      {.threads = kHelpers, .minSize = kRunBuffers, .spared = 5, .failures = 1},
  };
  std::size_t failed = 0;
  for (const unsigned threads : {3U, 8U}) {
    ReportSettings several = settings;
    several.threads = threads;
    for (const AllocationPlan& plan : plans) {
      SCOPED_TRACE(std::to_string(threads) + " threads, " + describe(plan));
      const Outcome outcome = printed(Buffering::Block, [&](ReportLines& lines) {
        const FailingAllocations failing(plan);
        printEvents(lines, several, match);
        failed += failing.failed();
      });
      EXPECT_FALSE(outcome.outOfMemory);
      EXPECT_TRUE(outcome.error.empty()) << outcome.error;
      EXPECT_TRUE(outcome.out == expected.out) << "the bytes differ: " << outcome.out.size() << " bytes, not "
                                               << expected.out.size();
    }
  }
  EXPECT_GT(failed, 0U) << "no helper met a failing allocation";
}

// Lines that take no memory to form: the frame of each action.
void formFrames(ActionIterator begin, ActionIterator end, Writer& out) {
  for (; begin != end && !out.refused(); ++begin) {
    char line[16];
    char* stop = std::to_chars(line, line + sizeof line - 1, (*begin).actFrameCount).ptr;
    *stop++ = '\n';
    out.write(std::string_view(line, static_cast<std::size_t>(stop - line)));
  }
}

// What the writing thread allocates to share out the work (the slots, the
// list of threads, each thread, its buffer for a run ahead, the exchanges)
// may fail, one allocation or every one from some point on: when its own
// lines need none, the section is written whole all the same.
TEST(EventRunsOutOfMemory, WritingThreadThatCannotShareOutTheWorkFormsItAlone) {
  const ActionList& events = longMatch().events;
  const std::vector<ActionIterator> starts = startsAt(events, every(ActionList::kRunGrain, events.size()));
  const Outcome expected =
      printed(Buffering::Block, [&](ReportLines& lines) { formFrames(events.begin(), events.end(), lines.writer()); });
  std::vector<AllocationPlan> plans = {
      {.threads = AllocatingThreads::All},
      {.threads = AllocatingThreads::All, .minSize = kRunBuffers},
  };
  for (std::size_t spared = 0; spared <= 12; ++spared) {
    plans.push_back({.threads = AllocatingThreads::This, .spared = spared});
    plans.push_back({.threads = AllocatingThreads::This, .spared = spared, .failures = 1});
  }
  for (const unsigned workers : {3U, 8U}) {
    for (const AllocationPlan& plan : plans) {
      SCOPED_TRACE(std::to_string(workers) + " threads, " + describe(plan));
      const Outcome outcome = printed(
          Buffering::Block,
          [&](ReportLines& lines) {
            const FailingAllocations failing(plan);
            formRunsInOrder(lines.writer(), starts, events.end(), workers, formFrames);
          },
          expected.out.size());
      EXPECT_FALSE(outcome.outOfMemory);
      EXPECT_TRUE(outcome.out == expected.out) << "the bytes differ: " << outcome.out.size() << " bytes, not "
                                               << expected.out.size();
    }
  }
}

// A chat whose line takes more memory than any other: each of its bytes
// becomes a replacement character of three.
Action memoryHungryChat() {
  static const std::string message(65535, '\xFF');
  return Action{(*longMatch().players.begin()).first, 4000, Chat{message}};
}

// Memory for a line runs out on every thread that forms it: the helpers give
// the run up, and the writing thread, forming it in its turn, ends the
// section after the lines before it, wherever the line lies in its run.
TEST(EventRunsOutOfMemory, LineWithoutMemoryCutsTheOutputWhereOneThreadWould) {
  constexpr std::size_t kCount = 70000;  // enough to be shared out
  constexpr std::size_t kGrain = ActionList::kRunGrain;
  struct Place {
    const char* name;
    std::size_t at;
  };
  const Place places[] = {
      {"first action", 0},
      {"middle of a run", 10537},
      {"first line of a run", 12 * kGrain},
      {"last line of a run", 12 * kGrain - 1},
      {"last action", kCount - 1},
  };
  const ReportSettings settings = eventSettings(TimeFormat::Both);
  for (const Place& place : places) {
    const Replay replay = copyOfLongMatch(kCount, place.at, memoryHungryChat());
    const Outcome expected = singleThreaded(settings, copyOfLongMatch(place.at));
    for (const unsigned threads : {1U, 3U, 8U}) {
      SCOPED_TRACE(std::string(place.name) + ", " + std::to_string(threads) + " threads");
      ReportSettings several = settings;
      several.threads = threads;
      const Outcome outcome = printed(
          Buffering::Block,
          [&](ReportLines& lines) {
            const FailingAllocations failing({.threads = AllocatingThreads::All, .minSize = kRunBuffers});
            printEvents(lines, several, replay);
          },
          expected.out.size());
      EXPECT_TRUE(outcome.outOfMemory);
      EXPECT_TRUE(outcome.out == expected.out) << "the bytes differ: " << outcome.out.size() << " bytes, not "
                                               << expected.out.size();
    }
  }
}

// Memory that runs out part-way through the section, on the writing thread
// alone or on every thread, wherever each happens to be: the section is
// whole, or ends out of memory after whole lines of it. Where every thread
// runs out, the writing thread has runs left to form, and it does end so.
TEST(EventRunsOutOfMemory, MemoryRunningOutPartWayKeepsWholeLines) {
  const Replay& match = longMatch();
  const ReportSettings settings = eventSettings(TimeFormat::Both);
  const Outcome expected = singleThreaded(settings, match);
  std::size_t cutShortOnEveryThread = 0;
  for (const unsigned threads : {3U, 8U}) {
    ReportSettings several = settings;
    several.threads = threads;
    for (const AllocatingThreads failing : {AllocatingThreads::This, AllocatingThreads::All}) {
      for (const std::size_t firstFailingWrite : {1U, 20U}) {
        for (const std::size_t spared : {0U, 100U}) {
          SCOPED_TRACE(std::to_string(threads) + " threads, " + nameOf(failing) + " from write " +
                       std::to_string(firstFailingWrite) + ", after " + std::to_string(spared));
          MemoryShortSink sink(expected.out.size(), firstFailingWrite, {.threads = failing, .spared = spared});
          bool outOfMemory = false;
          {
            Writer writer(sink, Buffering::Block);
            ReportLines lines(writer);
            try {
              printEvents(lines, several, match);
            } catch (const std::bad_alloc&) {
              outOfMemory = true;
            }
            writer.flush();
            sink.endFailing();
          }
          ASSERT_EQ(sink.overflow, 0U);
          if (!outOfMemory) {
            EXPECT_TRUE(sink.text == expected.out) << "the bytes differ";
            continue;
          }
          if (failing == AllocatingThreads::All) ++cutShortOnEveryThread;
          EXPECT_TRUE(expected.out.starts_with(sink.text)) << "not the start of the section";
          EXPECT_TRUE(sink.text.ends_with("\r\n")) << "a line cut short";
        }
      }
    }
  }
  EXPECT_EQ(cutShortOnEveryThread, 8U);
}

// The allocations of the parts of the lines that every thread reads, which
// the section makes first.
std::size_t allocationsOfTheParts(const ReportSettings& settings, const Replay& replay) {
  for (std::size_t spared = 0;; ++spared) {
    const FailingAllocations failing({.threads = AllocatingThreads::This, .spared = spared, .failures = 1});
    try {
      const EventLineParts parts(settings, replay.players);
    } catch (const std::bad_alloc&) {
      continue;
    }
    return spared;
  }
}

// One allocation of the writing thread fails. One for the parts every
// thread reads ends the section after its heading; the next ones, made only
// to share out the work (the list of runs, the slots, the list of threads,
// each thread), cost only the help.
TEST(EventRunsOutOfMemory, AllocationsToShareOutTheWorkMayEachFail) {
  const Replay replay = copyOfLongMatch(70000);
  const ReportSettings settings = eventSettings(TimeFormat::Both);
  const Outcome expected = singleThreaded(settings, replay);
  constexpr unsigned kThreads = 3;
  ReportSettings several = settings;
  several.threads = kThreads;
  const std::size_t parts = allocationsOfTheParts(several, replay);
  ASSERT_GT(parts, 0U);
  for (std::size_t spared = parts - 1; spared < parts + 3 + (kThreads - 1); ++spared) {
    SCOPED_TRACE("after " + std::to_string(spared) + ", the parts taking " + std::to_string(parts));
    std::size_t failed = 0;
    const Outcome outcome = printed(
        Buffering::Block,
        [&](ReportLines& lines) {
          const FailingAllocations failing({.threads = AllocatingThreads::This, .spared = spared, .failures = 1});
          printEvents(lines, several, replay);
          failed = failing.failed();
        },
        expected.out.size());
    if (spared < parts) {
      EXPECT_TRUE(outcome.outOfMemory);
      EXPECT_EQ(outcome.out, "Events:\r\n");
      continue;
    }
    EXPECT_EQ(failed, 1U);
    EXPECT_FALSE(outcome.outOfMemory);
    EXPECT_TRUE(outcome.out == expected.out) << "the bytes differ";
  }
}

}  // namespace
}  // namespace tarvik
