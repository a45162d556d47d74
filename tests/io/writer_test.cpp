#include "io/writer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/failing_allocations.hpp"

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

// Takes one write and refuses every later one, as a full disk does.
class OneWriteSink : public ByteSink {
 public:
  void write(std::string_view bytes) override {
    if (++writes == 1) text.append(bytes);
  }
  [[nodiscard]] bool refused() const override { return writes > 1; }
  std::string text;
  int writes = 0;
};

// Once the sink has refused a write, the writer says so and asks nothing
// more of it, at every buffering.
TEST(Writer, RefusedSinkIsAskedNothingMore) {
  for (const Buffering buffering : {Buffering::Block, Buffering::Line, Buffering::None}) {
    SCOPED_TRACE(static_cast<int>(buffering));
    OneWriteSink sink;
    {
      Writer writer(sink, buffering);
      writer.write("first\n");
      writer.flush();
      EXPECT_FALSE(writer.refused());
      writer.write("second\n");
      writer.flush();
      EXPECT_TRUE(writer.refused());
      writer.write("third\n");
      writer.writeFormed("formed\r\n");
      writer.write(linesOf(200000));
      writer.flush();
    }
    EXPECT_EQ(sink.writes, 2);
    EXPECT_EQ(sink.text, "first\r\n");
  }
}

// Lines formed by another writer go to the sink as they are, after the
// committed bytes; a line being formed stays and goes on afterwards.
TEST(Writer, FormedBytesFollowTheCommittedOnes) {
  for (const Buffering buffering : {Buffering::Block, Buffering::Line, Buffering::None}) {
    SCOPED_TRACE(static_cast<int>(buffering));
    StringSink sink;
    Writer writer(sink, buffering);
    writer.write("a\n");
    writer.startLine();
    writer.appendPlain("b");
    writer.writeFormed("formed\r\nas is\n");
    EXPECT_EQ(sink.text, "a\r\nformed\r\nas is\n");
    writer.appendText("c\n");
    writer.commitLine();
    writer.flush();
    EXPECT_EQ(sink.text, "a\r\nformed\r\nas is\nbc\r\n");
  }
}

// Records the size of every write.
class SizesSink : public ByteSink {
 public:
  void write(std::string_view bytes) override {
    sizes.push_back(bytes.size());
    text.append(bytes);
  }
  std::vector<std::size_t> sizes;
  std::string text;
};

// Formed lines reach the sink in writes no larger than those from the
// writer's own buffer.
TEST(Writer, FormedBytesGoOverInPiecesOfTheBufferSize) {
  SizesSink sink;
  Writer writer(sink, Buffering::Block, 1000);
  const std::string formed = crlf(linesOf(2500));
  writer.writeFormed(formed);
  EXPECT_EQ(sink.sizes, (std::vector<std::size_t>{1000, 1000, formed.size() - 2000}));
  EXPECT_EQ(sink.text, formed);
}

// The committed bytes go over whole, in the writer's own memory, and the
// writer goes on in the memory it is given, or in new memory when that is
// too small; the sink sees none of it.
TEST(Writer, TakeCommittedHandsTheBufferOver) {
  StringSink sink;
  Writer writer(sink, Buffering::Block, 1024);
  FormedBuffer taken;  // no memory: the writer takes new memory
  writer.write("one\ntwo\n");
  writer.startLine();
  writer.appendPlain("being formed");
  writer.takeCommitted(taken);
  EXPECT_EQ(taken.view(), "one\r\ntwo\r\n");
  EXPECT_GE(taken.capacity, 1024U);
  const char* const firstMemory = taken.bytes.get();

  writer.appendText(", then committed\n");
  writer.commitLine();
  taken.size = 0;
  writer.takeCommitted(taken);  // the writer goes on in the memory it gave first
  EXPECT_EQ(taken.view(), "being formed, then committed\r\n");
  writer.write("x\n");
  writer.takeCommitted(taken);
  EXPECT_EQ(taken.bytes.get(), firstMemory);
  EXPECT_EQ(taken.view(), "x\r\n");

  FormedBuffer small{std::make_unique<char[]>(8), 8, 0};
  writer.write("last\n");
  writer.takeCommitted(small);
  EXPECT_EQ(small.view(), "last\r\n");
  writer.write("after\n");
  writer.flush();
  EXPECT_EQ(sink.text, "after\r\n");
}

// Without memory to go on in, nothing changes: the committed bytes stay for
// the sink, the line being formed stays, and `into` keeps what it held.
TEST(Writer, TakeCommittedWithoutMemoryChangesNothing) {
  StringSink sink;
  Writer writer(sink, Buffering::Block, 1024);
  writer.write("kept\n");
  writer.startLine();
  writer.appendPlain("being formed");
  FormedBuffer small{std::make_unique<char[]>(8), 8, 3};
  const char* const smallMemory = small.bytes.get();
  bool outOfMemory = false;
  {
    const testing::FailingAllocations failing({.threads = testing::AllocatingThreads::This});
    try {
      writer.takeCommitted(small);
    } catch (const std::bad_alloc&) {
      outOfMemory = true;
    }
  }
  EXPECT_TRUE(outOfMemory);
  EXPECT_EQ(small.bytes.get(), smallMemory);
  EXPECT_EQ(small.capacity, 8U);
  EXPECT_EQ(small.size, 3U);
  writer.appendText(", then committed\n");
  writer.commitLine();
  writer.flush();
  EXPECT_EQ(sink.text, "kept\r\nbeing formed, then committed\r\n");
}

}  // namespace
}  // namespace tarvik
