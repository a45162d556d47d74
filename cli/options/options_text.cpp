#include <string>

#include "cli/options/options.hpp"
#include "cli/options/unicode_text.hpp"
#include "model/quoted_text.hpp"
#include "model/show_basic.hpp"

namespace tarvik {
namespace {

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
  using namespace show_detail;
  std::string text;
  RecordForm form(0, "Opts", text);
  form.field("outputType") += showOutputType(opts.outputType);
  showsFlag(opts.showRoom, form.field("showRoom"));
  showsFlag(opts.showDiscs, form.field("showDiscs"));
  showsFlag(opts.showPlayers, form.field("showPlayers"));
  showsFlag(opts.showEvents, form.field("showEvents"));
  form.field("timeFormat") += showTimeFormat(opts.timeFormat);
  appendQuotedCharacters(form.field("file"), characters(opts.file));
  std::string& filters = form.field("eventTypes");
  filters += '[';
  for (std::size_t i = 0; i < opts.eventTypes.size(); ++i) filters += i == 0 ? "(filter)" : ",(filter)";
  filters += ']';
  form.close();
  return text;
}

}  // namespace tarvik
