#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

// A disc colour as lower-case hexadecimal digits.
struct Color {
  std::string hex;
};

// The names of the collision flags that are set.
struct Mask {
  std::vector<std::string> names;
};

struct Disc {
  std::uint32_t discId = 0;
  std::pair<double, double> pos{0.0, 0.0};
  std::pair<double, double> speed{0.0, 0.0};
  double radius = 0.0;
  double bCoefficient = 0.0;
  double invMass = 0.0;
  double damping = 0.0;
  Color color;
  Mask mask;
  Mask group;
};

}  // namespace tarvik
