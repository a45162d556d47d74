#include "cli/open_failure.hpp"

#include <string_view>

namespace tarvik {
namespace {

std::string_view kindText(OpenErrorKind kind) {
  switch (kind) {
    case OpenErrorKind::DoesNotExist: return "does not exist";
    case OpenErrorKind::PermissionDenied: return "permission denied";
    case OpenErrorKind::InappropriateType: return "inappropriate type";
    case OpenErrorKind::ResourceExhausted: return "resource exhausted";
    case OpenErrorKind::ResourceBusy: return "resource busy";
    case OpenErrorKind::AlreadyExists: return "already exists";
    case OpenErrorKind::InvalidArgument: return "invalid argument";
    case OpenErrorKind::Interrupted: return "interrupted";
    case OpenErrorKind::HardwareFault: return "hardware fault";
    case OpenErrorKind::UnsupportedOperation: return "unsupported operation";
    case OpenErrorKind::Failed: break;
  }
  return "failed";
}

}  // namespace

std::string openFailureMessage(const std::string& path, const OpenFailure& failure) {
  const OpenErrorKind kind =
      failure.isDirectory ? OpenErrorKind::InappropriateType : openErrorKind(failure.errorNumber);
  const std::string description = failure.isDirectory ? "is a directory" : errorDescription(failure.errorNumber);
  std::string message = path + ": openFile: ";
  message += kindText(kind);
  if (!description.empty()) message += " (" + description + ")";
  return message;
}

std::string outputFailureMessage(int errorNumber) {
  std::string message = "<stdout>: hPutBuf: ";
  message += kindText(openErrorKind(errorNumber));
  const std::string description = errorDescription(errorNumber);
  if (!description.empty()) message += " (" + description + ")";
  return message;
}

}  // namespace tarvik
