#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "io/writer.hpp"
#include "report/printf.hpp"

namespace tarvik {

// Forms each report line whole in one reused buffer and only then hands it
// to the writer: an argument that throws while the line is formed leaves
// nothing of the line behind. Once the writer has been refused, no line is
// formed any more.
class ReportLines {
 public:
  explicit ReportLines(Writer& out) : out_(out) {}

  template <FormatLiteral F>
  void line(std::initializer_list<PrintfArg> args) {
    if (out_.refused()) return;
    buffer_.clear();
    appendPrintf<F>(buffer_, args);
    out_.write(buffer_);
  }

  void heading(std::string_view text) {
    if (!out_.refused()) out_.writeLine(text);
  }

  // For lines formed straight into the writer's buffer.
  Writer& writer() { return out_; }

 private:
  Writer& out_;
  std::string buffer_;
};

}  // namespace tarvik
