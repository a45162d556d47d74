#include "failing_allocations.hpp"

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace tarvik::testing {
namespace {

// Read by operator new on any thread; set only while no allocation is to be
// picked (active is off).
struct Plan {
  std::atomic<bool> active{false};
  std::atomic<AllocatingThreads> threads{AllocatingThreads::All};
  std::atomic<std::thread::id> owner{};
  std::atomic<std::size_t> minSize{0};
  std::atomic<std::size_t> maxSize{0};
  std::atomic<std::size_t> spared{0};
  std::atomic<std::size_t> failuresLeft{0};
  std::atomic<std::size_t> failed{0};
};

Plan& plan() {
  static Plan thePlan;  // constant-initialised: usable before main
  return thePlan;
}

// Takes one from `counter` if it is not 0.
bool takeOne(std::atomic<std::size_t>& counter) {
  std::size_t left = counter.load();
  while (left != 0 && !counter.compare_exchange_weak(left, left - 1)) {
  }
  return left != 0;
}

bool picked(std::size_t size) {
  Plan& p = plan();
  if (!p.active.load(std::memory_order_acquire) || size < p.minSize.load() || size > p.maxSize.load()) return false;
  const bool onOwner = std::this_thread::get_id() == p.owner.load();
  switch (p.threads.load()) {
    case AllocatingThreads::This:
      if (!onOwner) return false;
      break;
    case AllocatingThreads::Others:
      if (onOwner) return false;
      break;
    case AllocatingThreads::All: break;
  }
  if (takeOne(p.spared)) return false;
  if (!takeOne(p.failuresLeft)) return false;
  p.failed.fetch_add(1);
  return true;
}

void* allocate(std::size_t size) {
  if (picked(size)) throw std::bad_alloc();
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

}  // namespace

FailingAllocations::FailingAllocations(const AllocationPlan& allocationPlan) {
  Plan& p = plan();
  p.threads = allocationPlan.threads;
  p.owner = std::this_thread::get_id();
  p.minSize = allocationPlan.minSize;
  p.maxSize = allocationPlan.maxSize;
  p.spared = allocationPlan.spared;
  p.failuresLeft = allocationPlan.failures;
  p.failed = 0;
  p.active.store(true, std::memory_order_release);
}

FailingAllocations::~FailingAllocations() { plan().active.store(false, std::memory_order_release); }

std::size_t FailingAllocations::failed() const { return plan().failed.load(); }

}  // namespace tarvik::testing

// Every form of new and delete goes through malloc and free, so that none
// of them pairs with the library's own.
void* operator new(std::size_t size) { return tarvik::testing::allocate(size); }
void* operator new[](std::size_t size) { return tarvik::testing::allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return tarvik::testing::allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return tarvik::testing::allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
