#include "report/run_scheduler.hpp"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace tarvik {
namespace {

// Room for the lines of a chunk of usual actions, so that they go over
// whole; memory that no line reaches is never touched.
constexpr std::size_t kChunkBufferSize = std::size_t{1} << 18;

struct Chunk {
  std::size_t index = 0;  // in list order
  ActionIterator begin;
  ActionIterator end;
};

// The lines of a chunk formed ahead of the output, waiting for their turn.
struct Slot {
  FormedBuffer lines;
  bool done = false;
  std::exception_ptr failure;
};

// The work of every thread that forms: it takes the next chunk, forms its
// lines into a writer of its own, and puts them into the chunk's slot;
// whichever thread finds the slot at the head of the output filled writes
// it, and the slots after it that are filled. A chunk is taken only while it
// is fewer than shape.workers * 2 chunks ahead of the output, which bounds
// the lines in memory. A chunk whose lines outgrow its writer's buffer
// waits for its turn and writes straight on from there.
//
// A run is cut into chunks by walking it, once, by the first thread that
// needs it cut; different runs are walked at the same time, and one run is
// kept cut ahead of the chunks taken.
class ChunkWork {
 public:
  ChunkWork(Writer& out, std::span<const ActionIterator> runStarts, ActionIterator end, const RunShape& shape,
            const FormActions& form)
      : out_(out), form_(form), chunkActions_(std::max<std::size_t>(shape.chunkActions, 1)),
        slots_(2 * std::max(shape.workers, 1U)) {
    for (std::size_t i = 0; i < runStarts.size(); ++i) {
      runs_.push_back({runStarts[i], i + 1 < runStarts.size() ? runStarts[i + 1] : end, {}, RunState::Uncut});
    }
  }

  // Forms and writes chunks until none is left or the work has stopped.
  void work();

  // Stops the work as it is, for a thread that leaves it by an error.
  void halt() {
    const std::lock_guard lock(mutex_);
    stop(nullptr);
  }

  // What stopped the work early, if anything did: the first failure in list
  // order, raised after every line before it was written.
  [[nodiscard]] std::exception_ptr failure() const { return failure_; }

 private:
  enum class RunState { Uncut, Cutting, Cut };
  struct Run {
    ActionIterator begin;
    ActionIterator end;
    std::vector<ActionIterator> chunkStarts;
    RunState state;
  };

  // The writer of one forming thread hands over here only when a chunk's
  // lines outgrow its buffer.
  class OverflowSink : public ByteSink {
   public:
    explicit OverflowSink(ChunkWork& work) : work_(work) {}
    void write(std::string_view bytes) override { refused_ = !work_.writeAtTurn(chunk, bytes); }
    [[nodiscard]] bool refused() const override { return refused_; }
    std::size_t chunk = 0;

   private:
    ChunkWork& work_;
    bool refused_ = false;
  };

  std::optional<Chunk> take();
  Chunk takeChunk();
  void skipEmptyRuns();
  void cutNextRun(std::unique_lock<std::mutex>& lock);
  void finish(const Chunk& chunk, Writer& lines, std::exception_ptr failure);
  void writeFilledSlots(std::unique_lock<std::mutex>& lock);
  bool writeAtTurn(std::size_t chunk, std::string_view bytes);
  void stop(std::exception_ptr failure);
  Slot& slotOf(std::size_t chunk) { return slots_[chunk % slots_.size()]; }

  Writer& out_;
  const FormActions& form_;
  const std::size_t chunkActions_;

  std::mutex mutex_;
  std::condition_variable canTake_;  // a run has been cut, or a chunk written
  std::condition_variable turn_;     // the output has moved on
  std::vector<Run> runs_;
  std::size_t runAt_ = 0;    // the run of the next chunk to take
  std::size_t chunkAt_ = 0;  // and the chunk's place in it
  std::size_t nextToCut_ = 0;
  std::size_t taken_ = 0;      // chunks taken
  std::size_t nextToWrite_ = 0;
  bool writing_ = false;       // a thread is writing to out_, outside the lock
  std::vector<Slot> slots_;    // chunk c's lines in slots_[c % size]
  bool stopped_ = false;
  std::exception_ptr failure_;
};

void ChunkWork::work() {
  OverflowSink sink(*this);
  Writer lines(sink, Buffering::Block, kChunkBufferSize);
  while (const std::optional<Chunk> chunk = take()) {
    sink.chunk = chunk->index;
    std::exception_ptr failure;
    try {
      form_(chunk->begin, chunk->end, lines);
    } catch (...) {
      failure = std::current_exception();
    }
    finish(*chunk, lines, failure);
  }
}

std::optional<Chunk> ChunkWork::take() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (stopped_ || runAt_ == runs_.size()) return std::nullopt;
    const bool cutAhead = nextToCut_ < runs_.size() && nextToCut_ <= runAt_ + 1;
    const bool room = taken_ < nextToWrite_ + slots_.size();
    if (runs_[runAt_].state == RunState::Cut && !cutAhead && room) return takeChunk();
    if (nextToCut_ < runs_.size()) {
      cutNextRun(lock);
    } else {
      canTake_.wait(lock);
    }
  }
}

Chunk ChunkWork::takeChunk() {
  const Run& run = runs_[runAt_];
  const std::size_t next = chunkAt_ + 1;
  const Chunk chunk{taken_++, run.chunkStarts[chunkAt_], next < run.chunkStarts.size() ? run.chunkStarts[next] : run.end};
  if (next < run.chunkStarts.size()) {
    chunkAt_ = next;
  } else {
    ++runAt_;
    chunkAt_ = 0;
    skipEmptyRuns();
  }
  return chunk;
}

// A run without actions has no chunk; the taking goes on past it.
void ChunkWork::skipEmptyRuns() {
  while (runAt_ < runs_.size() && runs_[runAt_].state == RunState::Cut && runs_[runAt_].chunkStarts.empty()) {
    ++runAt_;
  }
}

// The walk goes on outside the lock: a run's ends never change, and its
// chunk starts are read only once it is marked cut.
void ChunkWork::cutNextRun(std::unique_lock<std::mutex>& lock) {
  Run& run = runs_[nextToCut_++];
  run.state = RunState::Cutting;
  lock.unlock();
  std::vector<ActionIterator> starts;
  std::size_t counted = chunkActions_;
  for (auto at = run.begin; at != run.end; ++at, ++counted) {
    if (counted == chunkActions_) {
      starts.push_back(at);
      counted = 0;
    }
  }
  lock.lock();
  run.chunkStarts = std::move(starts);
  run.state = RunState::Cut;
  skipEmptyRuns();
  canTake_.notify_all();
}

// The chunk's lines go into its slot, in exchange for the memory the slot
// held; then whatever is due is written.
void ChunkWork::finish(const Chunk& chunk, Writer& lines, std::exception_ptr failure) {
  std::unique_lock lock(mutex_);
  Slot& slot = slotOf(chunk.index);
  try {
    lines.takeCommitted(slot.lines);
  } catch (...) {
    slot.lines.size = 0;
    if (!failure) failure = std::current_exception();
  }
  slot.failure = std::move(failure);
  slot.done = true;
  writeFilledSlots(lock);
}

// One thread at a time writes, outside the lock; a slot at the head is
// touched by no other thread until the head moves past it.
void ChunkWork::writeFilledSlots(std::unique_lock<std::mutex>& lock) {
  while (!writing_ && !stopped_ && slotOf(nextToWrite_).done) {
    Slot& slot = slotOf(nextToWrite_);
    writing_ = true;
    lock.unlock();
    std::exception_ptr failure = std::move(slot.failure);
    try {
      out_.writeFormed(slot.lines.view());
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
    lock.lock();
    writing_ = false;
    slot.lines.size = 0;
    slot.done = false;
    ++nextToWrite_;
    if (failure || out_.refused()) stop(std::move(failure));
    // One more chunk may be taken; waking one thread, not all, keeps the
    // processors free for whatever reads the output.
    canTake_.notify_one();
    turn_.notify_all();
  }
}

// For a chunk whose lines outgrow the buffer: waits until every chunk
// before it has been written, then writes. False once the work has stopped.
bool ChunkWork::writeAtTurn(std::size_t chunk, std::string_view bytes) {
  std::unique_lock lock(mutex_);
  turn_.wait(lock, [&] { return stopped_ || (nextToWrite_ == chunk && !writing_); });
  if (stopped_) return false;
  writing_ = true;
  lock.unlock();
  std::exception_ptr failure;
  try {
    out_.writeFormed(bytes);
  } catch (...) {
    failure = std::current_exception();
  }
  lock.lock();
  writing_ = false;
  if (failure || out_.refused()) stop(std::move(failure));
  return !stopped_;
}

void ChunkWork::stop(std::exception_ptr failure) {
  stopped_ = true;
  if (!failure_) failure_ = std::move(failure);
  canTake_.notify_all();
  turn_.notify_all();
}

// Joins the helping threads however the calling thread leaves; leaving by
// an error, it stops them first, since they may be waiting for a chunk it held.
class Helpers {
 public:
  explicit Helpers(ChunkWork& work) : work_(work) {}
  Helpers(const Helpers&) = delete;
  Helpers& operator=(const Helpers&) = delete;
  ~Helpers() {
    if (std::uncaught_exceptions() > 0) work_.halt();
    for (std::thread& thread : threads_) thread.join();
  }

  // Up to `count` threads, as many as the system allows.
  void start(std::size_t count) {
    try {
      while (threads_.size() < count) threads_.emplace_back([this] { work_.work(); });
    } catch (const std::system_error&) {
      // The threads that did start share out all the work.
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
  ChunkWork work(out, runStarts, end, shape, form);
  {
    Helpers helpers(work);
    helpers.start(std::max(shape.workers, 1U) - 1);
    work.work();
  }
  if (work.failure()) std::rethrow_exception(work.failure());
}

}  // namespace tarvik
