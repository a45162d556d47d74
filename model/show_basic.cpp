#include "model/show_basic.hpp"

#include <cmath>

#include "model/integer_text.hpp"
#include "model/shortest_digits.hpp"

namespace tarvik::show_detail {
namespace {

// Negative numbers are enclosed above this level, so that a minus sign never
// reads as a subtraction.
constexpr int kNegationLevel = 6;

// The largest exponent of ten still written in fixed notation: 0.1 <= x < 10^7.
constexpr int kFixedExponentLimit = 7;

void appendDigit(std::uint8_t digit, std::string& out) { out += static_cast<char>('0' + digit); }

void showsFixed(const DecimalDigits& d, std::string& out) {
  if (d.exponent == 0) {
    out += "0.";
    for (int i = 0; i < d.count; ++i) appendDigit(d.digits[i], out);
    return;
  }
  for (int i = 0; i < d.exponent; ++i) appendDigit(i < d.count ? d.digits[i] : 0, out);
  out += '.';
  if (d.count <= d.exponent) {
    out += '0';
    return;
  }
  for (int i = d.exponent; i < d.count; ++i) appendDigit(d.digits[i], out);
}

void showsScientific(const DecimalDigits& d, std::string& out) {
  appendDigit(d.digits[0], out);
  out += '.';
  if (d.count == 1) out += '0';
  for (int i = 1; i < d.count; ++i) appendDigit(d.digits[i], out);
  out += 'e';
  appendSigned(out, d.exponent - 1);
}

void showsNonNegative(double value, std::string& out) {
  if (std::isinf(value)) {
    out += "Infinity";
  } else if (value == 0.0) {
    out += "0.0";
  } else {
    const DecimalDigits d = shortestDigits(value);
    if (d.exponent >= 0 && d.exponent <= kFixedExponentLimit) {
      showsFixed(d, out);
    } else {
      showsScientific(d, out);
    }
  }
}

void showsNegated(int level, std::string& out, auto&& showsMagnitude) {
  const bool enclosed = level > kNegationLevel;
  if (enclosed) out += '(';
  out += '-';
  showsMagnitude();
  if (enclosed) out += ')';
}

}  // namespace

void showsUnsigned(std::uint64_t value, std::string& out) { appendUnsigned(out, value); }

void showsSigned(int level, std::int32_t value, std::string& out) {
  if (value >= 0) {
    showsUnsigned(static_cast<std::uint64_t>(value), out);
    return;
  }
  const auto magnitude = static_cast<std::uint64_t>(-static_cast<std::int64_t>(value));
  showsNegated(level, out, [&] { showsUnsigned(magnitude, out); });
}

void showsDouble(int level, double value, std::string& out) {
  if (std::isnan(value)) {
    out += "NaN";
  } else if (std::signbit(value)) {
    showsNegated(level, out, [&] { showsNonNegative(-value, out); });
  } else {
    showsNonNegative(value, out);
  }
}

void showsFlag(bool value, std::string& out) { out += value ? "True" : "False"; }

void showsDoublePair(double first, double second, std::string& out) {
  out += '(';
  showsDouble(0, first, out);
  out += ',';
  showsDouble(0, second, out);
  out += ')';
}

RecordForm::RecordForm(int level, std::string_view name, std::string& out)
    : out_(out), enclosed_(level >= kArgumentLevel) {
  if (enclosed_) out_ += '(';
  out_ += name;
  out_ += " {";
}

std::string& RecordForm::field(std::string_view label) {
  if (!first_) out_ += ", ";
  first_ = false;
  out_ += label;
  out_ += " = ";
  return out_;
}

void RecordForm::close() {
  out_ += '}';
  if (enclosed_) out_ += ')';
}

PositionalForm::PositionalForm(int level, std::string_view name, std::string& out)
    : out_(out), enclosed_(level >= kArgumentLevel) {
  if (enclosed_) out_ += '(';
  out_ += name;
}

std::string& PositionalForm::argument() {
  out_ += ' ';
  return out_;
}

void PositionalForm::close() {
  if (enclosed_) out_ += ')';
}

}  // namespace tarvik::show_detail
