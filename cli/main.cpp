#include <string>
#include <vector>

#include "cli/driver.hpp"
#include "platform/platform.hpp"

int main(int argc, char** argv) {
  using namespace tarvik;
  ConsoleSink outSink(StandardStream::Output);
  ConsoleSink errSink(StandardStream::Error);
  Writer out(outSink, outSink.isConsole() ? Buffering::Line : Buffering::Block);
  Writer err(errSink, Buffering::None);
  const std::vector<std::string> words = commandLineWords(argc, argv);
  const int status = runTarvik(words, out, err);
  out.flush();
  return statusAfterOutput(words, status, outSink.failure(), err);
}
