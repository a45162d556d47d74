#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "cli/driver.hpp"
#include "cli/engine/command_line.hpp"
#include "platform/platform.hpp"

namespace {

// Memory ran out before the run could say so itself (for the buffers of the
// streams, or the words): the line is written straight to the stream, with
// the program's name taken from the first word as it is, without the memory
// that reading the words properly takes.
void sayOutOfMemory(tarvik::ByteSink& err, const char* firstWord) noexcept {
  try {
    err.write(tarvik::programName(firstWord != nullptr ? firstWord : ""));
    err.write(": out of memory\r\n");
  } catch (...) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tarvik;
  ConsoleSink outSink(StandardStream::Output);
  ConsoleSink errSink(StandardStream::Error);
  try {
    Writer out(outSink, outSink.isConsole() ? Buffering::Line : Buffering::Block);
    Writer err(errSink, Buffering::None);
    const std::vector<std::string> words = commandLineWords(argc, argv);
    const int status = runTarvik(words, out, err);
    out.flush();
    return statusAfterOutput(words, status, outSink.failure(), err);
  } catch (const std::bad_alloc&) {
    sayOutOfMemory(errSink, argc > 0 ? argv[0] : nullptr);
    return 1;
  }
}
