#include "platform/piecewise_write.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace tarvik {
namespace {

// A stream that answers each write with the next of its planned answers (a
// count to take at most, or a refusal), and takes whole pieces once the
// plan has run out.
class PlannedStream {
 public:
  explicit PlannedStream(std::vector<PieceWritten> plan) : plan_(std::move(plan)) {}

  PieceWritten write(std::u16string_view piece) {
    pieces.emplace_back(piece);
    PieceWritten answer{piece.size(), std::nullopt};
    if (next_ < plan_.size()) answer = plan_[next_++];
    if (!answer.refusal) received.append(piece.substr(0, std::min(answer.taken, piece.size())));
    return answer;
  }

  std::vector<std::u16string> pieces;
  std::u16string received;

 private:
  std::vector<PieceWritten> plan_;
  std::size_t next_ = 0;
};

std::optional<int> writeTo(PlannedStream& stream, std::u16string_view text, std::size_t pieceLength) {
  return writeInPieces(text, pieceLength, [&stream](std::u16string_view piece) { return stream.write(piece); });
}

const std::u16string kText = u"ab\U0001F600cdefgh";  // a pair at units 2 and 3

// Whatever a write takes, the next one starts right after it.
TEST(PiecewiseWrite, EveryUnitArrivesOnceInOrder) {
  struct Row {
    const char* name;
    std::size_t pieceLength;
    std::vector<PieceWritten> plan;
    std::vector<std::u16string> pieces;
  };
  const Row rows[] = {
      {"whole", 100, {}, {kText}},
      {"pieces keep a pair whole", 3, {}, {u"ab", u"\U0001F600c", u"def", u"gh"}},
      {"pieces of one unit", 1, {}, {u"a", u"b", u"\xD83D", u"\xDE00", u"c", u"d", u"e", u"f", u"g", u"h"}},
      {"part of a piece taken", 4, {{1, {}}, {3, {}}}, {u"ab\U0001F600", u"b\U0001F600c", u"cdef", u"gh"}},
      {"writes that take nothing, now and then", 100, {{0, {}}, {0, {}}, {4, {}}, {0, {}}},
       {kText, kText, kText, u"cdefgh", u"cdefgh"}},
      {"a stream that claims more than it was given", 4, {{9, {}}}, {u"ab\U0001F600", u"cdef", u"gh"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PlannedStream stream(row.plan);
    EXPECT_EQ(writeTo(stream, kText, row.pieceLength), std::nullopt);
    EXPECT_EQ(stream.pieces, row.pieces);
    EXPECT_EQ(stream.received, kText);
  }
}

// A stream that keeps taking nothing has refused the text: it is asked a
// few times, not for ever.
TEST(PiecewiseWrite, RefusalsEndTheText) {
  const PieceWritten empty{0, std::nullopt};
  struct Row {
    const char* name;
    std::vector<PieceWritten> plan;
    int error;
    std::u16string received;
    std::size_t writes;
  };
  const Row rows[] = {
      {"refused at once", {{0, EPIPE}}, EPIPE, u"", 1},
      {"refused after a part", {{4, {}}, {0, ENOSPC}}, ENOSPC, u"ab\U0001F600", 2},
      {"nothing taken again and again", {empty, empty, empty, empty, empty}, EIO, u"", kEmptyWritesAllowed},
      {"nothing taken again and again after a part",
       {{2, {}}, empty, empty, empty, empty}, EIO, u"ab", 1 + kEmptyWritesAllowed},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PlannedStream stream(row.plan);
    EXPECT_EQ(writeTo(stream, kText, 100), row.error);
    EXPECT_EQ(stream.received, row.received);
    EXPECT_EQ(stream.pieces.size(), row.writes);
  }
}

}  // namespace
}  // namespace tarvik
