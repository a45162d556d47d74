#include "cli/options/unicode_text.hpp"

#include <algorithm>

#include "cli/options/lowercase_table.hpp"

namespace tarvik {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Bounds of the second byte that keep a sequence free of overlong forms,
// surrogates and code points above U+10FFFF.
struct LeadByte {
  std::size_t length;
  unsigned char secondLow;
  unsigned char secondHigh;
  char32_t payload;
};

LeadByte leadByte(unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF, byte & 0x1Fu};
  if (byte == 0xE0) return {3, 0xA0, 0xBF, 0};
  if (byte == 0xED) return {3, 0x80, 0x9F, 0x0D};
  if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF, byte & 0x0Fu};
  if (byte == 0xF0) return {4, 0x90, 0xBF, 0};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF, byte & 0x07u};
  if (byte == 0xF4) return {4, 0x80, 0x8F, 4};
  return {0, 0, 0, 0};
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

bool isWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 || c == 0x180E ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

Utf8Unit firstUtf8Unit(std::string_view text) {
  const auto first = static_cast<unsigned char>(text[0]);
  if (first < 0x80) return {first, 1, true};
  const LeadByte lead = leadByte(first);
  if (lead.length == 0 || text.size() < lead.length) return {};
  const auto second = static_cast<unsigned char>(text[1]);
  if (second < lead.secondLow || second > lead.secondHigh) return {};
  char32_t character = lead.payload;
  for (std::size_t i = 1; i < lead.length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!isContinuation(byte)) return {};
    character = (character << 6) | (byte & 0x3Fu);
  }
  return {character, lead.length, true};
}

char32_t simpleLowerCase(char32_t character) {
  const auto runs = lowerCaseRuns();
  const auto after = std::upper_bound(runs.begin(), runs.end(), character,
                                       [](char32_t c, const LowerCaseRun& run) { return c < run.first; });
  if (after == runs.begin()) return character;
  const LowerCaseRun& run = *(after - 1);
  if (character > run.last || (character - run.first) % run.stride != 0) return character;
  return static_cast<char32_t>(static_cast<std::int32_t>(character) + run.delta);
}

std::string lowerCaseUtf8(std::string_view text) {
  std::string lower;
  lower.reserve(text.size());
  while (!text.empty()) {
    const Utf8Unit unit = firstUtf8Unit(text);
    if (unit.wellFormed) {
      appendUtf8(lower, simpleLowerCase(unit.character));
    } else {
      lower.push_back(text[0]);
    }
    text.remove_prefix(unit.length);
  }
  return lower;
}

std::string_view trimWhiteSpace(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool seenContent = false;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Unit unit = firstUtf8Unit(text.substr(at));
    const bool space = unit.wellFormed && isWhiteSpace(unit.character);
    if (!space) {
      if (!seenContent) begin = at;
      seenContent = true;
      end = at + unit.length;
    }
    at += unit.length;
  }
  return text.substr(begin, end - begin);
}

}  // namespace tarvik
