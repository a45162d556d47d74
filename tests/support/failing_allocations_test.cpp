#include "failing_allocations.hpp"

#include <gtest/gtest.h>

#include <new>
#include <thread>

namespace tarvik::testing {
namespace {

// Called as a function, not through a new-expression, which the compiler
// may leave out when the memory goes unused.
bool failsHere(std::size_t size) {
  try {
    ::operator delete(::operator new(size));
    return false;
  } catch (const std::bad_alloc&) {
    return true;
  }
}

bool failsOnAnotherThread(std::size_t size) {
  bool failed = false;
  std::thread([&] { failed = failsHere(size); }).join();
  return failed;
}

TEST(FailingAllocations, PicksByThreadSizeAndCount) {
  {
    FailingAllocations failing({.threads = AllocatingThreads::Others, .minSize = 1000});
    EXPECT_TRUE(failsOnAnotherThread(1000));
    EXPECT_FALSE(failsOnAnotherThread(999));
    EXPECT_FALSE(failsHere(4096));
  }
  {
    FailingAllocations failing({.threads = AllocatingThreads::This, .minSize = 1000, .spared = 1, .failures = 1});
    EXPECT_FALSE(failsOnAnotherThread(4096));
    EXPECT_FALSE(failsHere(4096));  // spared
    EXPECT_TRUE(failsHere(4096));
    EXPECT_FALSE(failsHere(4096));  // the one failure has been had
    EXPECT_EQ(failing.failed(), 1U);
  }
  {
    FailingAllocations failing({.minSize = 1000, .maxSize = 2000});
    EXPECT_FALSE(failsHere(999));
    EXPECT_TRUE(failsHere(1000));
    EXPECT_TRUE(failsOnAnotherThread(2000));
    EXPECT_FALSE(failsHere(2001));
  }
  EXPECT_FALSE(failsHere(4096));
  EXPECT_FALSE(failsOnAnotherThread(4096));
}

}  // namespace
}  // namespace tarvik::testing
