#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "io/byte_sink.hpp"
#include "tests/support/failing_allocations.hpp"

namespace tarvik::testing {

// Output through which memory runs short part-way: from its `firstFailing`-th
// write on (counting from 1), the allocations `plan` picks fail, the threads
// named as seen from the thread that writes. Only once something has been
// written, so that a report's decoding and first lines have the memory they
// need. The bytes go into room reserved beforehand, so that taking them needs
// none; bytes past that room are counted, not kept.
class MemoryShortSink : public ByteSink {
 public:
  MemoryShortSink(std::size_t room, std::size_t firstFailing, const AllocationPlan& plan)
      : firstFailing_(firstFailing), plan_(plan) {
    text.reserve(room);
  }

  void write(std::string_view bytes) override {
    if (++writes_ == firstFailing_) failing_.emplace(plan_);
    if (text.capacity() - text.size() < bytes.size()) {
      overflow += bytes.size();
      return;
    }
    text.append(bytes);
  }

  // Allocations succeed again.
  void endFailing() { failing_.reset(); }
  [[nodiscard]] bool failing() const { return failing_.has_value(); }

  std::string text;
  std::size_t overflow = 0;

 private:
  std::size_t writes_ = 0;
  std::size_t firstFailing_;
  AllocationPlan plan_;
  std::optional<FailingAllocations> failing_;
};

}  // namespace tarvik::testing
