#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "io/byte_sink.hpp"

namespace tarvik {

// Block: bytes reach the sink when the buffer fills or on flush. Line: also
// after each committed text that ends a line (a console). None: after every
// committed text (standard error).
enum class Buffering { Block, Line, None };

// Copies `text` to `out`, every line feed as CR LF, and returns the end of
// the copy; `out` needs room for twice the text.
char* copyWithCrLf(char* out, std::string_view text);

// Bytes formed by a writer and taken out of it whole, with the memory that
// holds them, to be written elsewhere without a copy.
struct FormedBuffer {
  std::unique_ptr<char[]> bytes;
  std::size_t capacity = 0;
  std::size_t size = 0;

  [[nodiscard]] std::string_view view() const { return {bytes.get(), size}; }
};

// The one way text reaches standard output or standard error. Every line
// feed of a text becomes CR LF on the way in, so the same bytes come out on
// every platform.
//
// A text is handed over whole, or formed in place in the free end of the
// buffer: startLine(), pieces, commitLine(). The bytes of a line reach the
// sink only once it is committed, so a line that fails while it is formed
// leaves nothing; the next line or text starts where the committed bytes end.
class Writer {
 public:
  // `capacity`: the bytes the buffer holds before it is handed to the sink.
  Writer(ByteSink& sink, Buffering buffering, std::size_t capacity = std::size_t{1} << 16);
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void write(std::string_view text);
  void writeLine(std::string_view text);
  // Bytes exactly as given, for the shell-completion output that bash reads.
  void writeVerbatim(std::string_view bytes);
  // Whole lines formed elsewhere (by another writer), their line feeds
  // already CR LF: handed to the sink as they are, after the committed bytes,
  // in pieces of at most the writer's capacity.
  void writeFormed(std::string_view bytes);
  // Hands the committed bytes to the sink; a line being formed stays.
  void flush();
  // Hands the committed bytes over in `into` rather than to the sink, and
  // goes on in the memory `into` held (new memory of the writer's capacity
  // when that is smaller); a line being formed moves along. When that new
  // memory cannot be had, throws std::bad_alloc with nothing changed.
  void takeCommitted(FormedBuffer& into);
  // Everything written from here on is UTF-8 for the stream as well.
  void useUtf8() {
    flush();
    sink_.useUtf8();
  }
  // The sink has refused a write: whatever is written from here on is lost,
  // and nothing more need be formed.
  [[nodiscard]] bool refused() const { return refused_; }

  void startLine() { lineEnd_ = committed_; }
  // Bytes without line feeds.
  void appendPlain(std::string_view bytes) {
    char* at = room(bytes.size());
    if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
    lineEnd_ = at + bytes.size();
  }
  // Text whose line feeds become CR LF.
  void appendText(std::string_view text);
  // Where at least `size` more bytes of the line can go; the caller writes
  // them and moves the line's end with extendLineTo.
  char* room(std::size_t size) {
    if (static_cast<std::size_t>(end_ - lineEnd_) < size) makeRoom(size);
    return lineEnd_;
  }
  void extendLineTo(char* end) { lineEnd_ = end; }
  void commitLine() {
    committed_ = lineEnd_;
    if (buffering_ == Buffering::None || (buffering_ == Buffering::Line && endsLine())) flush();
  }

 private:
  void appendTextPiece(std::string_view text);
  bool endsLine() const { return committed_ != buffer_.get() && committed_[-1] == '\n'; }
  void makeRoom(std::size_t size);
  void handOver(std::string_view bytes);

  ByteSink& sink_;
  Buffering buffering_;
  bool refused_ = false;
  std::size_t capacity_;
  std::unique_ptr<char[]> buffer_;
  char* committed_ = nullptr;  // the end of the bytes the sink will get
  char* lineEnd_ = nullptr;    // the end of the line being formed
  char* end_ = nullptr;
};

}  // namespace tarvik
