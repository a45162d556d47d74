#pragma once

// Makes allocations fail on purpose, to test what the program does when
// memory runs out where it cannot be arranged from outside: in a thread it
// starts, or for one buffer among many. The test program replaces the global
// operator new and operator delete (failing_allocations.cpp); outside a
// FailingAllocations scope they are malloc and free.

#include <cstddef>
#include <limits>

namespace tarvik::testing {

enum class AllocatingThreads {
  This,    // the thread that made the FailingAllocations
  Others,  // every thread but that one
  All,
};

struct AllocationPlan {
  AllocatingThreads threads = AllocatingThreads::All;
  // Smaller allocations are left alone, and so are larger ones.
  std::size_t minSize = 0;
  std::size_t maxSize = std::numeric_limits<std::size_t>::max();
  // This many of the allocations that could fail succeed first.
  std::size_t spared = 0;
  // At most this many fail; later ones succeed again.
  std::size_t failures = std::numeric_limits<std::size_t>::max();
};

// While it lives, operator new throws std::bad_alloc for the allocations the
// plan picks. One at a time.
class FailingAllocations {
 public:
  explicit FailingAllocations(const AllocationPlan& plan);
  ~FailingAllocations();
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;

  // How many allocations have failed so far.
  [[nodiscard]] std::size_t failed() const;
};

}  // namespace tarvik::testing
