#pragma once

#include <string>

#include "model/input.hpp"

namespace tarvik {

// The text of a disc move's input: "stops moving", "kicks", "moves ↑←" or
// "moves ↑← and kicks".
void appendInputText(std::string& out, const Input& input);

}  // namespace tarvik
