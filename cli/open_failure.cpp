#include "cli/open_failure.hpp"

#include <cerrno>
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
    case OpenErrorKind::ResourceVanished: return "resource vanished";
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

OpenErrorKind openErrorKind(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
    case ENXIO: return OpenErrorKind::DoesNotExist;
    case EACCES:
    case EPERM:
    case EROFS:
    case EFBIG: return OpenErrorKind::PermissionDenied;
    case EISDIR:
    case ENOTDIR: return OpenErrorKind::InappropriateType;
    case EMFILE:
    case ENFILE:
    case ENOMEM:
    case EAGAIN:
    case ENOSPC: return OpenErrorKind::ResourceExhausted;
    case EBUSY:
    case EDEADLK: return OpenErrorKind::ResourceBusy;
    case EPIPE: return OpenErrorKind::ResourceVanished;  // written only, never opened
    case EEXIST: return OpenErrorKind::AlreadyExists;
    case EINVAL:
    case ENAMETOOLONG:
    case EBADF:
    case EILSEQ: return OpenErrorKind::InvalidArgument;
    case EINTR: return OpenErrorKind::Interrupted;
    case EIO: return OpenErrorKind::HardwareFault;
    case ENODEV: return OpenErrorKind::UnsupportedOperation;
    default: return OpenErrorKind::Failed;
  }
}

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

std::string readFailureMessage(int errorNumber) {
  return "hGetBufSome: hardware fault (" + errorDescription(errorNumber) + ")";
}

}  // namespace tarvik
