#include "cli/driver.hpp"
#include "cli/platform.hpp"

#include <string>
#include <vector>

int main(int argc, char** argv) {
  using namespace tarvik;
  ConsoleSink outSink(StandardStream::Output);
  ConsoleSink errSink(StandardStream::Error);
  Writer out(outSink, isConsole(StandardStream::Output) ? Buffering::Line : Buffering::Block);
  Writer err(errSink, Buffering::None);
  const std::vector<std::string> words = commandLineWords(argc, argv);
  const int status = runTarvik(words, out, err);
  out.flush();
  return statusAfterOutput(words, status, outSink.failure(), err);
}
