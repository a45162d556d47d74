#include "report/run_scheduler.hpp"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace tarvik {
namespace {

// Room for the lines of a run of usual actions. A helper whose run outgrows
// it gives the run up, and the writing thread forms it; memory that no line
// reaches is never touched.
constexpr std::size_t kRunBufferSize = std::size_t{1} << 18;

constexpr std::size_t kNoRun = ~std::size_t{0};

// Helpers' runs written before the writing thread judges whether the output
// keeps pace with them.
constexpr std::size_t kRunsBeforeJudging = 32;

// Wake-ups in a row that find the writing thread where it was. Helpers are
// woken only once it has moved on or the work has stopped, so these are
// spurious, or the wait failed at once without letting the lock go (where a
// condition variable gets its memory on first use, as with winpthreads, and
// none was had): the helper goes home rather than spin with the lock held.
constexpr std::size_t kIdleWakeUps = 4;

using Clock = std::chrono::steady_clock;

// The lines of a run a helper formed ahead of the writing thread.
struct Slot {
  std::size_t run = 0;
  bool done = false;
  FormedBuffer lines;
};

// A helper's writer hands over only when a run's lines outgrow its buffer;
// then the run is given up.
class GiveUpSink : public ByteSink {
 public:
  void write(std::string_view) override { gaveUp_ = true; }
  [[nodiscard]] bool refused() const override { return gaveUp_; }
  void reset() { gaveUp_ = false; }

 private:
  bool gaveUp_ = false;
};

// What a thread needs to form runs ahead of the output: a writer of its
// own, and memory to trade for the writer's when its lines are not wanted.
struct AheadWriter {
  GiveUpSink sink;
  std::optional<Writer> lines;
  FormedBuffer dropped;

  // A writer to form into, unless there is no memory for its buffer.
  bool ready() {
    try {
      if (!lines) lines.emplace(sink, Buffering::Block, kRunBufferSize);
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  // The memory goes back once memory has run out.
  void release() {
    lines.reset();
    sink.reset();
    dropped = {};
  }
};

// The calling thread walks the runs in order and writes every line: a run
// a helper has finished it writes whole, any other run it forms itself,
// straight into the output. It never waits for a helper, so a slow helper
// costs nothing but its own work, and a line that fails does so on the
// calling thread, in its place, exactly as it would with no helper.
//
// Helpers take the runs after the writing thread's place, in order and at
// most as many ahead as there are slots, which bounds the lines held in
// memory. When the writing thread reaches a run a helper is still at, it
// first forms a later run into a slot, like a helper; if the run is still
// not done then, it forms it itself, and the helper's lines are dropped.
//
// Where the output takes a run more slowly than a helper forms one (a pipe,
// a file), it sets the pace whoever forms the lines, and helpers only add
// work: their lines reach the writing thread cold, and the reader of a pipe
// competes with them. After a few runs the writing thread compares the two,
// and then forms the rest itself if the output is the slower.
//
// Helpers only save time, so running out of memory costs no more than the
// help: a thread that cannot have the memory to form a run ahead (its
// buffer, a line, the exchange for the slot) gives the run up and forms
// nothing more ahead, and the writing thread forms it. Only what the writing
// thread needs for the lines it forms itself ends the run when it fails.
class RunWork {
 public:
  // Throws when there is no memory for the slots, or for the lock: where a
  // mutex gets its memory when first locked (winpthreads), it is first
  // locked here, before any helper is about, so that no later lock fails,
  // not even the one that sends the helpers home.
  RunWork(std::span<const ActionIterator> runStarts, ActionIterator end, unsigned workers, const FormActions& form)
      : form_(form), starts_(runStarts), end_(end), slots_(2 * std::max(workers, 1U)) {
    const std::lock_guard lock(mutex_);
  }

  // The calling thread's part: every line, in order, into `out`.
  void writeAll(Writer& out);
  // A helper's part. Nothing leaves it: a helper that meets a failure of its
  // own goes home.
  void help() noexcept;
  // Sends the helpers home.
  void stop() {
    {
      const std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    canTake_.notify_all();
  }

 private:
  enum class Step { Write, FormAhead, FormHere };
  Step nextStep(std::size_t run, bool mayFormAhead, Slot*& slot, std::size_t& ahead);
  void passed(std::size_t next);
  void judgeOutput(Clock::duration writingARun);

  [[nodiscard]] bool formAhead(std::size_t run, AheadWriter& writer);
  void noteFailingRun(std::size_t run);
  std::optional<std::size_t> take();
  [[nodiscard]] bool canTakeNow() const;
  void catchUp() { next_ = std::max(next_, written_); }
  [[nodiscard]] bool keep(std::size_t run, Writer& lines, FormedBuffer& dropped, Clock::duration forming);

  [[nodiscard]] std::size_t runCount() const { return starts_.size(); }
  [[nodiscard]] ActionIterator endOf(std::size_t run) const {
    return run + 1 < starts_.size() ? starts_[run + 1] : end_;
  }
  void formRun(std::size_t run, Writer& out) const { form_(starts_[run], endOf(run), out); }
  Slot& slotOf(std::size_t run) { return slots_[run % slots_.size()]; }

  const FormActions& form_;
  const std::span<const ActionIterator> starts_;
  const ActionIterator end_;

  std::mutex mutex_;
  std::condition_variable canTake_;  // room has been made, or the work stopped
  std::size_t written_ = 0;          // the writing thread's: every run before it is written
  std::size_t next_ = 0;             // the next run to take, never before written_
  bool waitingForRoom_ = false;
  std::size_t failedAt_ = kNoRun;  // no run from here on is worth taking
  std::vector<Slot> slots_;        // run r's lines in slots_[r % size]
  Clock::duration forming_{};      // the time helpers took for the runs they kept
  std::size_t keptRuns_ = 0;
  bool stopped_ = false;
};

void RunWork::writeAll(Writer& out) {
  AheadWriter ahead;
  bool aheadHasMemory = true;
  std::size_t formedAheadFor = kNoRun;
  Clock::duration writing{};
  std::size_t written = 0;
  for (std::size_t run = 0; run < runCount() && !out.refused();) {
    Slot* slot = nullptr;
    std::size_t later = 0;
    switch (nextStep(run, aheadHasMemory && formedAheadFor != run, slot, later)) {
      case Step::Write: {
        const Clock::time_point start = Clock::now();
        out.writeFormed(slot->lines.view());
        writing += Clock::now() - start;
        if (++written == kRunsBeforeJudging) judgeOutput(writing / written);
        break;
      }
      case Step::FormAhead:
        aheadHasMemory = formAhead(later, ahead);
        if (!aheadHasMemory) ahead.release();
        formedAheadFor = run;
        continue;
      case Step::FormHere: formRun(run, out); break;
    }
    passed(++run);
  }
}

// What the writing thread does with `run`: write it when a helper has formed
// it (the slot stays the writing thread's until it moves on). While a helper
// is still at it, the writing thread forms a later run, once, rather than
// the same one twice; after that, or when no helper has it, it forms the
// run itself, and a helper at work on it gives up.
RunWork::Step RunWork::nextStep(std::size_t run, bool mayFormAhead, Slot*& slot, std::size_t& ahead) {
  const std::lock_guard lock(mutex_);
  Slot& candidate = slotOf(run);
  if (candidate.done && candidate.run == run) {
    slot = &candidate;
    return Step::Write;
  }
  catchUp();
  if (mayFormAhead && run < next_ && canTakeNow()) {
    ahead = next_++;
    return Step::FormAhead;
  }
  written_ = run + 1;
  return Step::FormHere;
}

// Helpers waiting for room are woken once half the slots are free, to take
// several runs each, rather than one at a time for every run written.
void RunWork::passed(std::size_t next) {
  bool wake = false;
  {
    const std::lock_guard lock(mutex_);
    Slot& previous = slotOf(next - 1);
    if (previous.run == next - 1) previous.done = false;
    written_ = next;
    if (failedAt_ < next) failedAt_ = kNoRun;  // formed after all, by the writing thread
    wake = waitingForRoom_ && next_ <= written_ + slots_.size() / 2;
    if (wake) waitingForRoom_ = false;
  }
  if (wake) canTake_.notify_all();
}

void RunWork::judgeOutput(Clock::duration writingARun) {
  bool outputIsSlower = false;
  {
    const std::lock_guard lock(mutex_);
    outputIsSlower = keptRuns_ != 0 && writingARun > forming_ / keptRuns_;
  }
  if (outputIsSlower) stop();
}

void RunWork::help() noexcept {
  try {
    AheadWriter writer;
    while (const std::optional<std::size_t> run = take()) {
      if (!formAhead(*run, writer)) return;
    }
  } catch (...) {
    // Nothing else is expected to throw here; whatever does, the writing
    // thread forms the runs this helper would have.
  }
}

// Forms a run into the thread's own writer and keeps the lines for the
// writing thread. A run that fails or outgrows the buffer is given up: the
// writing thread forms it itself, and meets the failure, if there is one, in
// its place; nothing after a failure is worth forming. False when memory ran
// out (for the buffer, a line or the exchange): the run is given up, but not
// as a failing one, since the writing thread may well have the memory to
// form it, and this thread forms nothing more ahead.
bool RunWork::formAhead(std::size_t run, AheadWriter& writer) {
  if (!writer.ready()) return false;
  const Clock::time_point start = Clock::now();
  bool failed = false;
  try {
    formRun(run, *writer.lines);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (...) {
    failed = true;
  }
  const Clock::duration forming = Clock::now() - start;
  if (failed || writer.lines->refused()) {
    writer.lines.reset();
    writer.sink.reset();
    if (failed) noteFailingRun(run);
    return true;
  }
  return keep(run, *writer.lines, writer.dropped, forming);
}

void RunWork::noteFailingRun(std::size_t run) {
  const std::lock_guard lock(mutex_);
  failedAt_ = std::min(failedAt_, run);
}

// A helper's next run; it waits for room as need be.
std::optional<std::size_t> RunWork::take() {
  std::unique_lock lock(mutex_);
  std::size_t idle = 0;
  for (;;) {
    catchUp();
    if (stopped_ || next_ == runCount() || next_ >= failedAt_) return std::nullopt;
    if (canTakeNow()) return next_++;
    if (idle == kIdleWakeUps) return std::nullopt;
    waitingForRoom_ = true;
    const std::size_t writtenBefore = written_;
    canTake_.wait(lock);
    idle = written_ == writtenBefore ? idle + 1 : 0;
  }
}

// A run can be taken without waiting. Call catchUp() first.
bool RunWork::canTakeNow() const {
  return !stopped_ && next_ < runCount() && next_ < failedAt_ && next_ < written_ + slots_.size();
}

// The lines go into the run's slot, in exchange for the memory the slot
// held, unless the writing thread has got there first. False when there was
// no memory for the exchange: the run is given up, and the slot is as it was.
bool RunWork::keep(std::size_t run, Writer& lines, FormedBuffer& dropped, Clock::duration forming) {
  const std::lock_guard lock(mutex_);
  Slot& slot = slotOf(run);
  const bool wanted = run >= written_;
  try {
    lines.takeCommitted(wanted ? slot.lines : dropped);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (wanted) {
    slot.run = run;
    slot.done = true;
  } else {
    dropped.size = 0;
  }
  forming_ += forming;
  ++keptRuns_;
  return true;
}

// Starts the helpers, and stops and joins them however the writing thread
// leaves.
class Helpers {
 public:
  explicit Helpers(RunWork& work) : work_(work) {}
  Helpers(const Helpers&) = delete;
  Helpers& operator=(const Helpers&) = delete;
  ~Helpers() {
    work_.stop();
    for (std::thread& thread : threads_) thread.join();
  }

  // Up to `count` threads, as many as the system allows and memory lets
  // start; those that did start share out the work.
  void start(std::size_t count) {
    try {
      threads_.reserve(count);
      while (threads_.size() < count) threads_.emplace_back([this] { work_.help(); });
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
  }

 private:
  RunWork& work_;
  std::vector<std::thread> threads_;
};

}  // namespace

void formRunsInOrder(Writer& out, std::span<const ActionIterator> runStarts, ActionIterator end, unsigned workers,
                     const FormActions& form) {
  if (runStarts.empty()) return;
  std::optional<RunWork> work;
  try {
    work.emplace(runStarts, end, workers, form);
  } catch (const std::exception&) {
    // No memory for the slots or the lock: the lines as one thread forms them.
    form(runStarts.front(), end, out);
    return;
  }
  Helpers helpers(*work);
  helpers.start(std::max(workers, 1U) - 1);
  work->writeAll(out);
}

}  // namespace tarvik
