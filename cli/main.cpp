#include "cli/driver.hpp"
#include "cli/platform.hpp"

int main(int argc, char** argv) {
  using namespace tarvik;
  ConsoleSink outSink(StandardStream::Output);
  ConsoleSink errSink(StandardStream::Error);
  Writer out(outSink, Buffering::Block);
  Writer err(errSink, Buffering::None);
  return runTarvik(commandLineWords(argc, argv), out, err);
}
