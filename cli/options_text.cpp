#include <array>
#include <string>

#include "cli/options.hpp"
#include "cli/unicode_text.hpp"

namespace tarvik {
namespace {

constexpr std::array<std::string_view, 32> kControlNames{
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "a",   "b",   "t",   "n",
    "v",   "f",   "r",   "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

// The text's characters; a byte that is no part of well-formed UTF-8 stands
// for the character with its code.
std::u32string characters(std::string_view text) {
  std::u32string decoded;
  while (!text.empty()) {
    const Utf8Unit unit = firstUtf8Unit(text);
    decoded.push_back(unit.wellFormed ? unit.character : static_cast<unsigned char>(text[0]));
    text.remove_prefix(unit.length);
  }
  return decoded;
}

// Printable ASCII between double quotes; an escape that could run into the
// next character is cut off from it with "\&".
std::string quoted(std::string_view text) {
  std::string out = "\"";
  const std::u32string chars = characters(text);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = chars[i];
    const char32_t next = i + 1 < chars.size() ? chars[i + 1] : U'"';
    if (c == U'"' || c == U'\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 32 && c < 127) {
      out += static_cast<char>(c);
    } else if (c == 127) {
      out += "\\DEL";
    } else if (c < 32) {
      out += '\\';
      out += kControlNames[c];
      if (c == 14 && next == U'H') out += "\\&";
    } else {
      out += '\\';
      out += std::to_string(static_cast<std::uint32_t>(c));
      if (next >= U'0' && next <= U'9') out += "\\&";
    }
  }
  out += '"';
  return out;
}

std::string_view showFlag(bool flag) { return flag ? "True" : "False"; }

}  // namespace

std::string_view showOutputType(OutputType outputType) {
  return outputType == OutputType::JSON ? "JSON" : "Plain";
}

std::string_view showTimeFormat(TimeFormat timeFormat) {
  switch (timeFormat) {
    case TimeFormat::Frame:
      return "Frame";
    case TimeFormat::Second:
      return "Second";
    case TimeFormat::Both:
      return "Both";
  }
  return "Frame";
}

std::string showOpts(const Opts& opts) {
  std::string text = "Opts {outputType = ";
  text += showOutputType(opts.outputType);
  text += ", showRoom = ";
  text += showFlag(opts.showRoom);
  text += ", showDiscs = ";
  text += showFlag(opts.showDiscs);
  text += ", showPlayers = ";
  text += showFlag(opts.showPlayers);
  text += ", showEvents = ";
  text += showFlag(opts.showEvents);
  text += ", timeFormat = ";
  text += showTimeFormat(opts.timeFormat);
  text += ", file = ";
  text += quoted(opts.file);
  text += ", eventTypes = [";
  for (std::size_t i = 0; i < opts.eventTypes.size(); ++i) text += i == 0 ? "(filter)" : ",(filter)";
  text += "]}";
  return text;
}

}  // namespace tarvik
