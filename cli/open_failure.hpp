#pragma once

#include <string>

#include "platform/platform.hpp"

namespace tarvik {

// Names of system error numbers as the failure messages give them.
enum class OpenErrorKind {
  DoesNotExist,
  PermissionDenied,
  InappropriateType,
  ResourceExhausted,
  ResourceBusy,
  ResourceVanished,
  AlreadyExists,
  InvalidArgument,
  Interrupted,
  HardwareFault,
  UnsupportedOperation,
  Failed,
};

OpenErrorKind openErrorKind(int errorNumber);

// "<path>: openFile: <kind> (<description>)", the message of a replay file
// that could not be opened.
std::string openFailureMessage(const std::string& path, const OpenFailure& failure);

// "<stdout>: hPutBuf: <kind> (<description>)", the message of a report that
// standard output refused with the system error number `errorNumber`.
std::string outputFailureMessage(int errorNumber);

// "hGetBufSome: hardware fault (<description>)", the message of a replay file
// that could be opened but not read.
std::string readFailureMessage(int errorNumber);

}  // namespace tarvik
