#include "io/writer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tarvik {
namespace {

// The text with every line feed written as CR LF, one character at a time.
std::string crlf(std::string_view text) {
  std::string bytes;
  for (char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return bytes;
}

// Texts of many lines, long enough to cross the writer's first buffer
// (64 KiB) and every multiple of it the rows use.
std::string linesOf(std::size_t size) {
  std::string text;
  for (std::size_t i = 0; text.size() < size; ++i) text += "line " + std::to_string(i) + (i % 7 == 0 ? "\n\n" : "\n");
  text.resize(size);
  return text;
}

enum class Call { Write, WriteLine, Verbatim, PlainPieces, TextPieces };

struct WriteRow {
  const char* name;
  Call call;
  std::string text;
  std::string expected;
};

void perform(Writer& writer, Call call, const std::string& text) {
  switch (call) {
    case Call::Write: writer.write(text); return;
    case Call::WriteLine: writer.writeLine(text); return;
    case Call::Verbatim: writer.writeVerbatim(text); return;
    case Call::PlainPieces:
    case Call::TextPieces:
      // The text in pieces of 1, 2, 3, ... bytes, formed in place.
      writer.startLine();
      for (std::size_t at = 0, piece = 1; at < text.size(); at += piece++) {
        const std::string_view part = std::string_view(text).substr(at, piece);
        if (call == Call::PlainPieces) {
          writer.appendPlain(part);
        } else {
          writer.appendText(part);
        }
      }
      writer.commitLine();
      return;
  }
}

TEST(Writer, EveryLineFeedBecomesCrLfExceptVerbatim) {
  const std::string big = linesOf(300000);
  const WriteRow rows[] = {
      {"control: plain text", Call::Write, "abc", "abc"},
      {"empty", Call::Write, "", ""},
      {"line feeds", Call::Write, "\na\n\nb\n", "\r\na\r\n\r\nb\r\n"},
      {"carriage return kept", Call::Write, "a\r\n", "a\r\r\n"},
      {"line", Call::WriteLine, "a\nb", "a\r\nb\r\n"},
      {"empty line", Call::WriteLine, "", "\r\n"},
      {"verbatim", Call::Verbatim, "a\nb\n", "a\nb\n"},
      {"text pieces", Call::TextPieces, "x\n\ny z\n", "x\r\n\r\ny z\r\n"},
      {"plain pieces", Call::PlainPieces, "plain, no line feeds", "plain, no line feeds"},
      {"longer than the buffer", Call::Write, big, crlf(big)},
      {"long line in pieces", Call::TextPieces, big, crlf(big)},
      {"long verbatim", Call::Verbatim, big, big},
  };
  for (const WriteRow& row : rows) {
    SCOPED_TRACE(row.name);
    for (const Buffering buffering : {Buffering::Block, Buffering::Line, Buffering::None}) {
      StringSink sink;
      {
        Writer writer(sink, buffering);
        perform(writer, row.call, row.text);
        perform(writer, Call::Write, "|end\n");
      }
      EXPECT_EQ(sink.text, row.expected + "|end\r\n");
    }
  }
}

// A line abandoned while it is formed (its forming threw) leaves nothing,
// wherever the committed bytes end and however far the line grew; the next
// text starts where the committed bytes end.
TEST(Writer, AbandonedLineLeavesNothing) {
  const std::size_t committedSizes[] = {0, 1, 65535, 65536, 65537, 200000};
  const std::size_t abandonedSizes[] = {0, 1, 100, 65536, 300000};
  for (const std::size_t committed : committedSizes) {
    for (const std::size_t abandoned : abandonedSizes) {
      SCOPED_TRACE(std::to_string(committed) + " bytes committed, " + std::to_string(abandoned) + " abandoned");
      const std::string before = linesOf(committed);
      StringSink sink;
      {
        Writer writer(sink, Buffering::Block);
        writer.write(before);
        writer.startLine();
        writer.appendText(linesOf(abandoned));
        writer.appendPlain("no line feed");
        writer.flush();  // as the error path does before it reports
        writer.write("after\n");
      }
      EXPECT_EQ(sink.text, crlf(before) + "after\r\n");
    }
  }
}

// The same steps at each buffering, with what the sink holds after each:
// a text without a line end, one that ends the line, a line formed in place
// but not yet committed, its commit, another text without a line end, flush.
TEST(Writer, EachBufferingHandsOverWhatItShould) {
  struct Row {
    Buffering buffering;
    std::array<const char*, 6> afterEachStep;
  };
  const char* kAll = "no end - ended\r\nformed\r\ntail";
  const Row rows[] = {
      {Buffering::None,
       {"no end", "no end - ended\r\n", "no end - ended\r\n", "no end - ended\r\nformed\r\n", kAll, kAll}},
      {Buffering::Line,
       {"", "no end - ended\r\n", "no end - ended\r\n", "no end - ended\r\nformed\r\n",
        "no end - ended\r\nformed\r\n", kAll}},
      {Buffering::Block, {"", "", "", "", "", kAll}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.buffering));
    StringSink sink;
    Writer writer(sink, row.buffering);
    writer.write("no end");
    EXPECT_EQ(sink.text, row.afterEachStep[0]);
    writer.write(" - ended\n");
    EXPECT_EQ(sink.text, row.afterEachStep[1]);
    writer.startLine();
    writer.appendText("formed\n");
    EXPECT_EQ(sink.text, row.afterEachStep[2]);
    writer.commitLine();
    EXPECT_EQ(sink.text, row.afterEachStep[3]);
    writer.write("tail");
    EXPECT_EQ(sink.text, row.afterEachStep[4]);
    writer.flush();
    EXPECT_EQ(sink.text, row.afterEachStep[5]);
  }
}

}  // namespace
}  // namespace tarvik
