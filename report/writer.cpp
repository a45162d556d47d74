#include "report/writer.hpp"

#include <algorithm>
#include <cstring>

namespace tarvik {
namespace {
constexpr std::size_t kBufferSize = std::size_t{1} << 16;
}

Writer::Writer(ByteSink& sink, Buffering buffering)
    : sink_(sink), buffering_(buffering), buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {}

Writer::~Writer() { flush(); }

void Writer::append(std::string_view bytes) {
  while (!bytes.empty()) {
    if (used_ == kBufferSize) flush();
    const std::size_t n = std::min(bytes.size(), kBufferSize - used_);
    std::memcpy(buffer_.get() + used_, bytes.data(), n);
    used_ += n;
    bytes.remove_prefix(n);
  }
}

void Writer::appendTranslated(std::string_view text) {
  for (;;) {
    const std::size_t lineFeed = text.find('\n');
    if (lineFeed == std::string_view::npos) break;
    append(text.substr(0, lineFeed));
    append("\r\n");
    text.remove_prefix(lineFeed + 1);
  }
  append(text);
}

void Writer::write(std::string_view text) {
  appendTranslated(text);
  afterWrite();
}

void Writer::writeLine(std::string_view text) {
  appendTranslated(text);
  append("\r\n");
  afterWrite();
}

void Writer::writeVerbatim(std::string_view bytes) {
  append(bytes);
  afterWrite();
}

void Writer::afterWrite() {
  if (buffering_ == Buffering::None) flush();
}

void Writer::flush() {
  if (used_ == 0) return;
  sink_.write(std::string_view(buffer_.get(), used_));
  used_ = 0;
}

}  // namespace tarvik
