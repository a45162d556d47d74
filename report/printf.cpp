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

}  // namespace

void appendPrintf(std::string& out, Format format, std::initializer_list<PrintfArg> args) {
  const std::string_view text = format.text();
  const PrintfArg* next = args.begin();
  std::size_t literalStart = 0;
  // Formats are short: a plain scan beats a library search per directive.
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '%') continue;
    out.append(text.data() + literalStart, at - literalStart);
    const FormatSpec spec = parseFormatSpec(text.substr(at));
    // Only formats made at run time can hold a directive outside the subset
    // or more directives than arguments; they keep such a '%' as it is.
    if (spec.conversion == 0 || (spec.conversion != '%' && next == args.end())) {
      literalStart = at;
      continue;
    }
    if (spec.conversion == '%') {
      out.push_back('%');
    } else if (next->kind() == PrintfArg::Kind::Text && spec.width == 0) {
      out.append(next++->text());
    } else {
      appendField(out, spec, *next++);
    }
    at += spec.length - 1;
    literalStart = at + 1;
  }
  out.append(text.data() + literalStart, text.size() - literalStart);
}

std::string printfText(Format format, std::initializer_list<PrintfArg> args) {
  std::string text;
  appendPrintf(text, format, args);
  return text;
}

}  // namespace tarvik
