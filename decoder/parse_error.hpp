#pragma once

#include <string>

namespace tarvik {

// Placeholder until the reader framework lands: a positioned parse error.
struct ParseError {
  std::string sourceName;
  int line = 1;
  int column = 1;
};

// The text printed after "Parsing failed: ".
std::string renderParseError(const ParseError& error);

}  // namespace tarvik
