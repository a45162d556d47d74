#include "report/printf.hpp"

#include "model/integer_text.hpp"
#include "report/fixed_digits.hpp"

namespace tarvik {
namespace {

constexpr int kDefaultPrecision = 6;

// Widens a formed field to the directive's width: zeros go between the sign
// and the body, blanks before the sign. `sign` is 1 when the body starts
// with a minus sign of a number.
void appendWidened(std::string& out, const FormatSpec& spec, std::string_view body, std::size_t sign) {
  if (body.size() >= spec.width) {
    out.append(body);
    return;
  }
  const std::size_t fill = spec.width - body.size();
  if (!spec.zeroFill) {
    out.append(fill, ' ');
    out.append(body);
    return;
  }
  out.append(body.substr(0, sign));
  out.append(fill, '0');
  out.append(body.substr(sign));
}

// A double whose text needs the shortest digits, formed in place and then
// widened.
void appendLongDouble(std::string& out, const FormatSpec& spec, double x, int decimals) {
  const std::size_t start = out.size();
  appendFixedDigits(out, x, decimals);
  const std::size_t length = out.size() - start;
  if (length >= spec.width) return;
  const std::size_t sign = out[start] == '-' ? 1 : 0;
  out.insert(start + (spec.zeroFill ? sign : 0), spec.width - length, spec.zeroFill ? '0' : ' ');
}

// Numbers are formed on the stack, so a field usually costs one append.
void appendField(std::string& out, const FormatSpec& spec, const PrintfArg& arg) {
  switch (arg.kind()) {
    case PrintfArg::Kind::Text: appendWidened(out, spec, arg.text(), 0); return;
    case PrintfArg::Kind::Integer: {
      char buffer[kIntegerTextSize];
      char* end = buffer + sizeof buffer;
      const char* start = signedDigitsBefore(end, arg.integer());
      appendWidened(out, spec, std::string_view(start, static_cast<std::size_t>(end - start)), start[0] == '-' ? 1 : 0);
      return;
    }
    case PrintfArg::Kind::Double: {
      const int decimals = spec.precision < 0 ? kDefaultPrecision : spec.precision;
      char buffer[kShortFixedSize];
      const std::size_t length = shortFixedDigits(buffer, arg.number(), decimals);
      if (length == 0) {
        appendLongDouble(out, spec, arg.number(), decimals);
        return;
      }
      appendWidened(out, spec, std::string_view(buffer, length), buffer[0] == '-' ? 1 : 0);
      return;
    }
  }
}

}  // namespace

void appendSplit(std::string& out, std::string_view text, const SplitFormat& format,
                 std::initializer_list<PrintfArg> args) {
  const PrintfArg* next = args.begin();
  for (std::size_t i = 0; i < format.count; ++i) {
    const SplitFormat::Piece& piece = format.pieces[i];
    if (piece.literalLength != 0) out.append(text.data() + piece.literalStart, piece.literalLength);
    if (piece.spec.conversion == '%') {
      out.push_back('%');
    } else if (next != args.end()) {
      const PrintfArg& arg = *next++;
      if (arg.kind() == PrintfArg::Kind::Text && piece.spec.width == 0) {
        out.append(arg.text());
      } else {
        appendField(out, piece.spec, arg);
      }
    } else {
      // A directive without its argument stays as written.
      out.append(text.data() + piece.literalStart + piece.literalLength, piece.spec.length);
    }
  }
  if (format.tailStart != text.size()) out.append(text.data() + format.tailStart, text.size() - format.tailStart);
}

}  // namespace tarvik
