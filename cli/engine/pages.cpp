#include "cli/engine/pages.hpp"

namespace tarvik {
namespace {

constexpr std::size_t kHelpKeyWidth = 24;

std::string blankJoined(std::string_view a, std::string_view b) {
  if (b.empty()) return std::string(a);
  if (a.empty()) return std::string(b);
  std::string joined(a);
  joined += ' ';
  joined += b;
  return joined;
}

// "-c" or "--name" for each name, short first, joined by `separator`.
std::string joinedNames(const ItemNames& names, std::string_view separator) {
  std::string joined;
  if (names.shortName != '\0') {
    joined += '-';
    joined += names.shortName;
  }
  if (!names.longName.empty()) {
    if (!joined.empty()) joined += separator;
    joined += "--";
    joined += names.longName;
  }
  return joined;
}

int nameCount(const ItemNames& names) { return (names.shortName != '\0') + !names.longName.empty(); }

std::string briefItem(const ItemView& item) {
  const std::string body = blankJoined(joinedNames(item.names, "|"), item.metavar);
  if (item.hasDefault) return "[" + body + "]";
  if (nameCount(item.names) >= 2) return "(" + body + ")";
  return body;
}

std::string briefDescription(const ParserView& parser) {
  std::string brief;
  for (const ItemView& item : parser.items) {
    if (item.visibility != Visibility::Visible) continue;
    brief = blankJoined(brief, briefItem(item));
  }
  return brief;
}

// The usage line, without its line end.
std::string usageLine(const ParserView& parser, std::string_view programName) {
  return blankJoined("Usage:", blankJoined(programName, briefDescription(parser)));
}

std::string helpTableRows(const ParserView& parser) {
  std::string rows;
  for (const ItemView& item : parser.items) {
    if (item.visibility == Visibility::Internal) continue;
    const std::string key = blankJoined(joinedNames(item.names, ","), item.metavar);
    if (key.empty() || item.help.empty()) continue;
    rows += "  ";
    rows += key;
    if (key.size() < kHelpKeyWidth) rows.append(kHelpKeyWidth - key.size(), ' ');
    rows += ' ';
    rows += item.help;
    rows += '\n';
  }
  return rows;
}

}  // namespace

std::string errorPage(const ParserView& parser, std::string_view programName, std::string_view message) {
  std::string page;
  if (!message.empty()) {
    page += message;
    page += "\n\n";
  }
  page += usageLine(parser, programName);
  page += '\n';
  return page;
}

std::string helpPage(const ParserView& parser, std::string_view programName) {
  std::string page = usageLine(parser, programName);
  page += '\n';
  if (!parser.programDescription.empty()) {
    page += "  ";
    page += parser.programDescription;
    page += '\n';
  }
  const std::string rows = helpTableRows(parser);
  if (parser.fullDescription && !rows.empty()) {
    page += "\nAvailable options:\n";
    page += rows;
  }
  if (!parser.footer.empty()) {
    page += '\n';
    page += parser.footer;
    page += '\n';
  }
  return page;
}

}  // namespace tarvik
