#include "cli/platform.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "model/unhandled_error.hpp"

namespace tarvik {

ConsoleSink::ConsoleSink(StandardStream stream)
    : descriptor_(stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO) {}

void ConsoleSink::write(std::string_view bytes) {
  if (failure_) return;
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
    if (written <= 0) {
      if (written < 0 && errno == EINTR) continue;
      failure_ = written < 0 ? errno : EIO;  // a closed, full or broken stream: nothing more can reach it
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool isConsole(StandardStream stream) {
  return ::isatty(stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO) == 1;
}

void useUtf8Output() {
  // POSIX consoles take the bytes as they come; the report writes UTF-8.
}

std::variant<std::unique_ptr<ReplayFile>, OpenFailure> ReplayFile::open(const std::string& path) {
  int descriptor;
  do {
    descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) return OpenFailure{errno, false};
  struct stat status {};
  if (::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(descriptor);
    return OpenFailure{EISDIR, true};
  }
  return std::unique_ptr<ReplayFile>(new ReplayFile(descriptor));
}

ReplayFile::~ReplayFile() { close(); }

void ReplayFile::close() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

std::size_t ReplayFile::read(std::span<std::uint8_t> into) {
  if (descriptor_ < 0) return 0;
  const std::size_t want = std::min(into.size(), kMaxChunkSize);
  for (;;) {
    const ssize_t got = ::read(descriptor_, into.data(), want);
    if (got > 0) return static_cast<std::size_t>(got);
    if (got == 0) {
      close();
      return 0;
    }
    if (errno != EINTR) throw UnhandledError("hGetBufSome: hardware fault (" + errorDescription(errno) + ")");
  }
}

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

std::string errorDescription(int errorNumber) { return std::strerror(errorNumber); }

std::vector<std::string> commandLineWords(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace tarvik
