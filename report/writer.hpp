#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace tarvik {

// Where a Writer's bytes end up: a console stream, or a string in tests.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
};

class StringSink : public ByteSink {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

enum class Buffering { Block, None };

// The one way text reaches standard output or standard error. Every line
// feed of a text becomes CR LF on the way in, so the same bytes come out on
// every platform. A text is handed over whole: callers form a line completely
// before writing it, so a line that fails while it is formed leaves nothing.
class Writer {
 public:
  Writer(ByteSink& sink, Buffering buffering);
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void write(std::string_view text);
  void writeLine(std::string_view text);
  // Bytes exactly as given, for the shell-completion output that bash reads.
  void writeVerbatim(std::string_view bytes);
  void flush();

 private:
  void append(std::string_view bytes);
  void appendTranslated(std::string_view text);
  void afterWrite();

  ByteSink& sink_;
  Buffering buffering_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

}  // namespace tarvik
