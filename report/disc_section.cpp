#include "report/disc_section.hpp"

#include <string>

namespace tarvik {
namespace {

std::string maskText(const Mask& mask) {
  if (mask.names.empty()) return "(none)";
  std::string text;
  for (const std::string& name : mask.names) {
    if (!text.empty()) text += ", ";
    text += name;
  }
  return text;
}

void printDisc(ReportLines& lines, const Disc& disc) {
  lines.line<"#%d\n">({disc.discId});
  lines.line<"  Position: (%.3f,%.3f)\n">({disc.pos.first, disc.pos.second});
  lines.line<"  Speed: (%.3f,%.3f)\n">({disc.speed.first, disc.speed.second});
  lines.line<"  Radius: %.3f\n">({disc.radius});
  lines.line<"  B coefficient: %.3f\n">({disc.bCoefficient});
  lines.line<"  Inverse mass: %.3f\n">({disc.invMass});
  lines.line<"  Damping: %.3f\n">({disc.damping});
  lines.line<"  Color: %s\n">({disc.color.hex});
  lines.line<"  Mask: %s\n">({maskText(disc.mask)});
  lines.line<"  Group: %s\n">({maskText(disc.group)});
}

}  // namespace

void printDiscs(ReportLines& lines, const DiscList& discs) {
  if (discs.empty()) {
    lines.heading("Discs: none.");
    return;
  }
  lines.heading("Discs:");
  for (const Disc& disc : discs) printDisc(lines, disc);
}

}  // namespace tarvik
