#pragma once

#include <string>
#include <string_view>

namespace tarvik {

// Where a Writer's bytes end up: a console stream, or a string in tests.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
  // From here on the bytes are the report's UTF-8. A sink that encodes text
  // for a console or code page switches here; the others take UTF-8 all along.
  virtual void useUtf8() {}
  // True once the stream has refused a write (a full disk, a closed pipe):
  // nothing written from then on reaches it.
  [[nodiscard]] virtual bool refused() const { return false; }
};

class StringSink : public ByteSink {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

}  // namespace tarvik
