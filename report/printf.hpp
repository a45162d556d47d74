#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace tarvik {

// One argument of the printf subset: a text for "%s", an integer for "%d"
// (every 32-bit value of the model and the report's minute counts fit), a
// double for "%f".
class PrintfArg {
 public:
  enum class Kind : std::uint8_t { Text, Integer, Double };

  PrintfArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
  PrintfArg(const char* text) : kind_(Kind::Text), text_(text) {}
  PrintfArg(const std::string& text) : kind_(Kind::Text), text_(text) {}
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && sizeof(T) <= sizeof(std::int64_t))
  PrintfArg(T value) : kind_(Kind::Integer), integer_(static_cast<std::int64_t>(value)) {
    static_assert(std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t), "64-bit unsigned values may not fit");
  }
  PrintfArg(double value) : kind_(Kind::Double), number_(value) {}

  [[nodiscard]] Kind kind() const { return kind_; }
  // Each accessor is for its own kind only.
  [[nodiscard]] std::string_view text() const { return text_; }
  [[nodiscard]] std::int64_t integer() const { return integer_; }
  [[nodiscard]] double number() const { return number_; }

 private:
  Kind kind_;
  union {
    std::string_view text_;
    std::int64_t integer_;
    double number_;
  };
};

// A parsed directive: '%', optional flag '0', width, '.' precision, and the
// conversion ('d', 's', 'f', or '%' for a literal percent sign).
struct FormatSpec {
  bool zeroFill = false;
  std::uint8_t width = 0;
  std::int8_t precision = -1;  // none
  char conversion = 0;         // 0: no directive of the subset
  std::uint8_t length = 0;     // characters of the directive, '%' included
};

// Parses the directive at the start of `text` (which begins with '%').
constexpr FormatSpec parseFormatSpec(std::string_view text) {
  constexpr int kLimit = 100;  // widths and precisions above are not directives
  FormatSpec spec;
  std::size_t at = 1;
  auto isDigit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  if (at < text.size() && text[at] == '0') {
    spec.zeroFill = true;
    ++at;
  }
  int width = 0;
  for (; isDigit(at) && width < kLimit; ++at) width = width * 10 + (text[at] - '0');
  int precision = -1;
  if (at < text.size() && text[at] == '.') {
    precision = 0;
    for (++at; isDigit(at) && precision < kLimit; ++at) precision = precision * 10 + (text[at] - '0');
  }
  if (width >= kLimit || precision >= kLimit || at >= text.size()) return spec;
  const char conversion = text[at];
  if (conversion != 'd' && conversion != 's' && conversion != 'f' && conversion != '%') return spec;
  spec.width = static_cast<std::uint8_t>(width);
  spec.precision = static_cast<std::int8_t>(precision);
  spec.conversion = conversion;
  spec.length = static_cast<std::uint8_t>(at + 1);
  return spec;
}

// A format split into literal runs and the directive after each.
struct SplitFormat {
  static constexpr std::size_t kMaxDirectives = 8;

  struct Piece {
    std::uint16_t literalStart = 0;
    std::uint16_t literalLength = 0;
    FormatSpec spec;
  };

  std::array<Piece, kMaxDirectives> pieces{};
  std::uint8_t count = 0;
  std::uint16_t tailStart = 0;  // the literal text after the last directive
  bool valid = false;           // false: a directive outside the subset, or too many
};

// Plain index loops rather than string_view searches: GCC's sanitizer builds
// cannot evaluate those while compiling.
constexpr SplitFormat splitFormat(std::string_view text) {
  SplitFormat split;
  if (text.size() > 0xFFFF) return split;
  std::size_t literalStart = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '%') continue;
    const FormatSpec spec = parseFormatSpec(text.substr(at));
    if (spec.conversion == 0 || split.count == SplitFormat::kMaxDirectives) return split;
    split.pieces[split.count++] = {static_cast<std::uint16_t>(literalStart),
                                   static_cast<std::uint16_t>(at - literalStart), spec};
    at += spec.length - 1;
    literalStart = at + 1;
  }
  split.tailStart = static_cast<std::uint16_t>(literalStart);
  split.valid = true;
  return split;
}

// A format written in the program, as a template argument: it is split
// while compiling, and a directive outside the subset does not compile.
template <std::size_t N>
struct FormatLiteral {
  char text[N]{};

  consteval FormatLiteral(const char (&literal)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = literal[i];
  }
  [[nodiscard]] constexpr std::string_view view() const { return {text, N - 1}; }
};

template <FormatLiteral F>
inline constexpr SplitFormat kSplitFormat = splitFormat(F.view());

void appendSplit(std::string& out, std::string_view text, const SplitFormat& format,
                 std::initializer_list<PrintfArg> args);

// Appends the formatted text to `out`: appendPrintf<"#%d %s\n">(out, {id, name}).
// Callers pass the arguments as a braced list, which C++ evaluates left to
// right: of several arguments that would fail (a player lookup, say), the
// leftmost one raises its error.
template <FormatLiteral F>
void appendPrintf(std::string& out, std::initializer_list<PrintfArg> args) {
  static_assert(kSplitFormat<F>.valid, "format directive outside the printf subset, or too many directives");
  appendSplit(out, F.view(), kSplitFormat<F>, args);
}

template <FormatLiteral F>
std::string printfText(std::initializer_list<PrintfArg> args) {
  std::string text;
  appendPrintf<F>(text, args);
  return text;
}

}  // namespace tarvik
