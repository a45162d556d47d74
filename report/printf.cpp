#include "report/printf.hpp"

#include "report/fixed_digits.hpp"
#include "report/integer_text.hpp"

namespace tarvik {
namespace {

constexpr int kDefaultPrecision = 6;

void appendBody(std::string& out, const FormatSpec& spec, const PrintfArg& arg) {
  switch (arg.kind()) {
    case PrintfArg::Kind::Text: out.append(arg.text()); break;
    case PrintfArg::Kind::Integer: appendSigned(out, arg.integer()); break;
    case PrintfArg::Kind::Double:
      appendFixedDigits(out, arg.number(), spec.precision < 0 ? kDefaultPrecision : spec.precision);
      break;
  }
}

// Forms the field at the end of `out`, then widens it: zeros go between the
// sign and the body, blanks before the sign.
void appendField(std::string& out, const FormatSpec& spec, const PrintfArg& arg) {
  const std::size_t start = out.size();
  appendBody(out, spec, arg);
  const std::size_t length = out.size() - start;
  if (spec.width <= 0 || static_cast<std::size_t>(spec.width) <= length) return;
  const std::size_t fill = static_cast<std::size_t>(spec.width) - length;
  if (!spec.zeroFill) {
    out.insert(start, fill, ' ');
    return;
  }
  const bool signed_ = arg.kind() != PrintfArg::Kind::Text && length > 0 && out[start] == '-';
  out.insert(start + (signed_ ? 1 : 0), fill, '0');
}

// A format that could not be split as a whole (only formats made at run
// time): read it directive by directive, copying what is not one.
void appendUnsplit(std::string& out, std::string_view text, std::initializer_list<PrintfArg> args) {
  const PrintfArg* next = args.begin();
  for (;;) {
    const std::size_t percent = text.find('%');
    if (percent == std::string_view::npos) break;
    out.append(text.substr(0, percent));
    text.remove_prefix(percent);
    const FormatSpec spec = parseFormatSpec(text);
    if (spec.conversion == 0 || (spec.conversion != '%' && next == args.end())) {
      out.push_back('%');
      text.remove_prefix(1);
      continue;
    }
    if (spec.conversion == '%') {
      out.push_back('%');
    } else {
      appendField(out, spec, *next++);
    }
    text.remove_prefix(spec.length);
  }
  out.append(text);
}

}  // namespace

void appendPrintf(std::string& out, const Format& format, std::initializer_list<PrintfArg> args) {
  if (!format.isSplit()) {
    appendUnsplit(out, format.text(), args);
    return;
  }
  const std::string_view text = format.text();
  const PrintfArg* next = args.begin();
  for (const Format::Piece& piece : format) {
    out.append(text.data() + piece.literalStart, piece.literalLength);
    if (piece.spec.conversion == '%') {
      out.push_back('%');
    } else if (next != args.end()) {
      appendField(out, piece.spec, *next++);
    } else {
      // More directives than arguments: only a format made at run time can
      // get here, and it keeps the directive as it is.
      out.append(text.data() + piece.literalStart + piece.literalLength, piece.spec.length);
    }
  }
  out.append(format.tail());
}

std::string printfText(const Format& format, std::initializer_list<PrintfArg> args) {
  std::string text;
  appendPrintf(text, format, args);
  return text;
}

}  // namespace tarvik
