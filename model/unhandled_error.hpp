#pragma once

#include <stdexcept>
#include <string>

namespace tarvik {

// An error that nothing in the program handles: main writes the program name,
// ": " and the message to standard error and ends the run with status 1.
// The message is kept byte for byte (some end with their own line feed).
class UnhandledError : public std::runtime_error {
 public:
  explicit UnhandledError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tarvik
