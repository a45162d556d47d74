#include "report/run_scheduler.hpp"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace tarvik {
namespace {

// Room for the lines of a chunk of usual actions. A helper whose chunk
// outgrows it gives the chunk up, and the writing thread forms it; memory
// that no line reaches is never touched.
constexpr std::size_t kChunkBufferSize = std::size_t{1} << 18;

constexpr std::size_t kNoChunk = ~std::size_t{0};

// Helpers' chunks written before the writing thread judges whether the
// output keeps pace with them.
constexpr std::size_t kChunksBeforeJudging = 32;

using Clock = std::chrono::steady_clock;

// A chunk is the chunkActions actions from a place in a run that is a
// multiple of chunkActions (the last chunk of a run may be shorter); `order`
// counts the chunks of all runs in list order.
struct Chunk {
  std::size_t order = 0;
  ActionIterator begin;
  ActionIterator end;
};

// The lines of a chunk a helper formed ahead of the writing thread.
struct Slot {
  std::size_t order = 0;
  bool done = false;
  ActionIterator end;  // where the writing thread goes on after writing it
  FormedBuffer lines;
};

// A helper's writer hands over only when a chunk's lines outgrow its
// buffer; then the chunk is given up.
class GiveUpSink : public ByteSink {
 public:
  void write(std::string_view) override { gaveUp_ = true; }
  [[nodiscard]] bool refused() const override { return gaveUp_; }
  void reset() { gaveUp_ = false; }

 private:
  bool gaveUp_ = false;
};

// What a thread needs to form chunks ahead of the output: a writer of its
// own, and memory to trade for the writer's when its lines are not wanted.
struct AheadWriter {
  GiveUpSink sink;
  std::optional<Writer> lines;
  FormedBuffer dropped;
};

// The calling thread walks the list in order and writes every line: a chunk
// a helper has finished it writes whole, any other chunk it forms itself,
// straight into the output. It never waits for a helper, so a slow helper
// costs nothing but its own work, and a line that fails does so on the
// calling thread, in its place, exactly as it would with no helper.
//
// Helpers take the chunks after the writing thread's place, in order and at
// most as many ahead as there are slots, which bounds the lines held in
// memory. When the writing thread reaches a chunk a helper is still at, it
// first forms a later chunk into a slot, like a helper; if the chunk is
// still not done then, it forms it itself, and the helper's lines are
// dropped.
//
// Helpers need to know where chunks start before the writing thread gets
// there: they cut each run into chunks by walking it, once, keeping one run
// cut ahead of the chunks they take; the walks of different runs go on at
// the same time.
//
// Where the output takes a chunk more slowly than a helper forms one (a pipe,
// a file), it sets the pace whoever forms the lines, and helpers only add
// work: their lines reach the writing thread cold, and the reader of a pipe
// competes with them. After a few chunks the writing thread compares the
// two, and then forms the rest itself if the output is the slower.
class ChunkWork {
 public:
  ChunkWork(std::span<const ActionIterator> runStarts, ActionIterator end, const RunShape& shape,
            const FormActions& form)
      : form_(form), chunkActions_(std::max<std::size_t>(shape.chunkActions, 1)),
        slots_(2 * std::max<std::size_t>(shape.workers, 1)) {
    for (std::size_t i = 0; i < runStarts.size(); ++i) {
      runs_.push_back({runStarts[i], i + 1 < runStarts.size() ? runStarts[i + 1] : end, {}, RunState::Uncut});
    }
  }

  // The calling thread's part: every line, in order, into `out`.
  void writeAll(Writer& out);
  // A helper's part.
  void help();
  // Sends the helpers home.
  void stop() {
    {
      const std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    canTake_.notify_all();
  }

 private:
  enum class RunState { Uncut, Cutting, Cut };
  struct Run {
    ActionIterator begin;
    ActionIterator end;
    std::vector<ActionIterator> chunkStarts;
    RunState state;
  };

  // The writing thread's place: the run, the chunk in it and the chunk's
  // order.
  struct Place {
    std::size_t run = 0;
    std::size_t chunk = 0;
    std::size_t order = 0;
  };

  enum class Step { Write, FormAhead, FormHere };
  Step nextStep(const Place& place, bool mayFormAhead, Slot*& slot, std::optional<Chunk>& ahead);
  void passed(const Place& next);
  void judgeOutput(Clock::duration writingAChunk);

  void formAhead(const Chunk& chunk, AheadWriter& writer);
  std::optional<Chunk> take();
  [[nodiscard]] bool canTakeNow() const;
  void catchUp();
  Chunk takeChunk();
  void skipEmptyRuns();
  void cutNextRun(std::unique_lock<std::mutex>& lock);
  void keep(const Chunk& chunk, Writer& lines, FormedBuffer& dropped, Clock::duration forming);

  Slot& slotOf(std::size_t order) { return slots_[order % slots_.size()]; }

  const FormActions& form_;
  const std::size_t chunkActions_;

  std::mutex mutex_;
  std::condition_variable canTake_;  // a run has been cut, room has been made, or the work stopped
  std::vector<Run> runs_;
  Place written_;  // the writing thread's: every chunk before it is written
  Place next_;     // the next chunk to take, never before written_
  std::size_t nextToCut_ = 0;
  bool waitingForRoom_ = false;
  std::size_t failedAt_ = kNoChunk;  // no chunk from here on is worth taking
  std::vector<Slot> slots_;          // chunk c's lines in slots_[c % size]
  Clock::duration forming_{};        // the time helpers took for the chunks they kept
  std::size_t keptChunks_ = 0;
  bool stopped_ = false;
};

void ChunkWork::writeAll(Writer& out) {
  Place place;
  ActionIterator at = runs_.front().begin;
  AheadWriter ahead;
  std::size_t formedAheadFor = kNoChunk;
  Clock::duration writing{};
  std::size_t written = 0;
  while (place.run < runs_.size() && !out.refused()) {
    if (at == runs_[place.run].end) {
      ++place.run;
      place.chunk = 0;
      if (place.run < runs_.size()) at = runs_[place.run].begin;
      continue;
    }
    Slot* slot = nullptr;
    std::optional<Chunk> chunk;
    switch (nextStep(place, formedAheadFor != place.order, slot, chunk)) {
      case Step::Write: {
        const Clock::time_point start = Clock::now();
        out.writeFormed(slot->lines.view());
        writing += Clock::now() - start;
        if (++written == kChunksBeforeJudging) judgeOutput(writing / written);
        at = slot->end;
        break;
      }
      case Step::FormAhead:
        formAhead(*chunk, ahead);
        formedAheadFor = place.order;
        continue;
      case Step::FormHere:
        at = form_(at, runs_[place.run].end, chunkActions_, out);
        break;
    }
    ++place.chunk;
    ++place.order;
    passed(place);
  }
}

// What the writing thread does with the chunk at `place`: write it when a
// helper has formed it (the slot stays the writing thread's until it moves
// on). While a helper is still at it, the writing thread forms a later
// chunk, once, rather than the same one twice; after that, or when no
// helper has it, it forms the chunk itself, and a helper at work on it
// gives up.
ChunkWork::Step ChunkWork::nextStep(const Place& place, bool mayFormAhead, Slot*& slot,
                                    std::optional<Chunk>& ahead) {
  const std::lock_guard lock(mutex_);
  Slot& candidate = slotOf(place.order);
  if (candidate.done && candidate.order == place.order) {
    slot = &candidate;
    return Step::Write;
  }
  catchUp();
  if (mayFormAhead && place.order < next_.order && canTakeNow()) {
    ahead = takeChunk();
    return Step::FormAhead;
  }
  written_ = {place.run, place.chunk + 1, place.order + 1};
  return Step::FormHere;
}

// Helpers waiting for room are woken once half the slots are free, to take
// several chunks each, rather than one at a time for every chunk written.
void ChunkWork::passed(const Place& next) {
  bool wake = false;
  {
    const std::lock_guard lock(mutex_);
    Slot& previous = slotOf(next.order - 1);
    if (previous.order == next.order - 1) previous.done = false;
    written_ = next;
    if (failedAt_ < next.order) failedAt_ = kNoChunk;  // formed after all, by the writing thread
    wake = waitingForRoom_ && next_.order <= written_.order + slots_.size() / 2;
    if (wake) waitingForRoom_ = false;
  }
  if (wake) canTake_.notify_all();
}

void ChunkWork::judgeOutput(Clock::duration writingAChunk) {
  bool outputIsSlower = false;
  {
    const std::lock_guard lock(mutex_);
    outputIsSlower = keptChunks_ != 0 && writingAChunk > forming_ / keptChunks_;
  }
  if (outputIsSlower) stop();
}

void ChunkWork::help() {
  AheadWriter writer;
  while (const std::optional<Chunk> chunk = take()) formAhead(*chunk, writer);
}

// Forms a chunk into the thread's own writer and keeps the lines for the
// writing thread. A chunk that fails or outgrows the buffer is given up: the
// writing thread forms it itself, and meets the failure, if there is one, in
// its place; nothing after a failure is worth forming.
void ChunkWork::formAhead(const Chunk& chunk, AheadWriter& writer) {
  if (!writer.lines) writer.lines.emplace(writer.sink, Buffering::Block, kChunkBufferSize);
  const Clock::time_point start = Clock::now();
  bool failed = false;
  try {
    form_(chunk.begin, chunk.end, chunkActions_, *writer.lines);
  } catch (...) {
    failed = true;
  }
  const Clock::duration forming = Clock::now() - start;
  if (failed || writer.lines->refused()) {
    writer.lines.reset();
    writer.sink.reset();
    if (failed) {
      const std::lock_guard lock(mutex_);
      failedAt_ = std::min(failedAt_, chunk.order);
    }
    return;
  }
  keep(chunk, *writer.lines, writer.dropped, forming);
}

// A helper's next chunk; it cuts runs, and waits, as need be.
std::optional<Chunk> ChunkWork::take() {
  std::unique_lock lock(mutex_);
  for (;;) {
    catchUp();
    if (stopped_ || next_.run == runs_.size() || next_.order >= failedAt_) return std::nullopt;
    const bool cutAhead = nextToCut_ < runs_.size() && nextToCut_ <= next_.run + 1;
    const bool room = next_.order < written_.order + slots_.size();
    if (canTakeNow() && !cutAhead) return takeChunk();
    if (nextToCut_ < runs_.size()) {
      cutNextRun(lock);
    } else {
      waitingForRoom_ = waitingForRoom_ || !room;
      canTake_.wait(lock);
    }
  }
}

// A chunk can be taken without cutting or waiting. Call catchUp() first.
bool ChunkWork::canTakeNow() const {
  return !stopped_ && next_.run < runs_.size() && next_.order < failedAt_ &&
         runs_[next_.run].state == RunState::Cut && next_.order < written_.order + slots_.size();
}

// Chunks the writing thread has passed are not worth taking, nor are the
// runs it has passed worth cutting.
void ChunkWork::catchUp() {
  if (next_.order < written_.order) next_ = written_;
  nextToCut_ = std::max(nextToCut_, next_.run);
  skipEmptyRuns();
}

Chunk ChunkWork::takeChunk() {
  const Run& run = runs_[next_.run];
  const std::size_t following = next_.chunk + 1;
  const Chunk chunk{next_.order, run.chunkStarts[next_.chunk],
                    following < run.chunkStarts.size() ? run.chunkStarts[following] : run.end};
  ++next_.chunk;
  ++next_.order;
  skipEmptyRuns();
  return chunk;
}

// Past the end of a cut run, the taking goes on with the next one.
void ChunkWork::skipEmptyRuns() {
  while (next_.run < runs_.size() && runs_[next_.run].state == RunState::Cut &&
         next_.chunk >= runs_[next_.run].chunkStarts.size()) {
    ++next_.run;
    next_.chunk = 0;
  }
}

// The walk goes on outside the lock: a run's ends never change, and its
// chunk starts are read only once it is marked cut.
void ChunkWork::cutNextRun(std::unique_lock<std::mutex>& lock) {
  Run& run = runs_[nextToCut_++];
  run.state = RunState::Cutting;
  lock.unlock();
  std::vector<ActionIterator> starts;
  if (chunkActions_ == RunShape::kWholeRuns) {
    if (run.begin != run.end) starts.push_back(run.begin);
  } else {
    std::size_t counted = chunkActions_;
    for (auto at = run.begin; at != run.end; ++at, ++counted) {
      if (counted == chunkActions_) {
        starts.push_back(at);
        counted = 0;
      }
    }
  }
  lock.lock();
  run.chunkStarts = std::move(starts);
  run.state = RunState::Cut;
  canTake_.notify_all();
}

// The lines go into the chunk's slot, in exchange for the memory the slot
// held, unless the writing thread has got there first.
void ChunkWork::keep(const Chunk& chunk, Writer& lines, FormedBuffer& dropped, Clock::duration forming) {
  const std::lock_guard lock(mutex_);
  forming_ += forming;
  ++keptChunks_;
  Slot& slot = slotOf(chunk.order);
  if (chunk.order >= written_.order) {
    lines.takeCommitted(slot.lines);
    slot.order = chunk.order;
    slot.end = chunk.end;
    slot.done = true;
  } else {
    lines.takeCommitted(dropped);
    dropped.size = 0;
  }
}

// Starts the helpers, and stops and joins them however the writing thread
// leaves.
class Helpers {
 public:
  explicit Helpers(ChunkWork& work) : work_(work) {}
  Helpers(const Helpers&) = delete;
  Helpers& operator=(const Helpers&) = delete;
  ~Helpers() {
    work_.stop();
    for (std::thread& thread : threads_) thread.join();
  }

  // Up to `count` threads, as many as the system allows.
  void start(std::size_t count) {
    try {
      while (threads_.size() < count) threads_.emplace_back([this] { work_.help(); });
    } catch (const std::system_error&) {
      // Those that did start share out the work.
    }
  }

 private:
  ChunkWork& work_;
  std::vector<std::thread> threads_;
};

}  // namespace

void formRunsInOrder(Writer& out, std::span<const ActionIterator> runStarts, ActionIterator end,
                     const RunShape& shape, const FormActions& form) {
  if (runStarts.empty()) return;
  ChunkWork work(runStarts, end, shape, form);
  Helpers helpers(work);
  helpers.start(std::max(shape.workers, 1U) - 1);
  work.writeAll(out);
}

}  // namespace tarvik
