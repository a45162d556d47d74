#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include "platform/platform.hpp"

namespace tarvik {
namespace {

int descriptorOf(StandardStream stream) { return stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO; }

#ifdef CPU_SET
// Confines the calling thread to `cpus`; false when the system refuses.
bool confineTo(const std::vector<int>& cpus) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (const int cpu : cpus) CPU_SET(cpu, &set);
  return ::sched_setaffinity(0, sizeof set, &set) == 0;
}
#endif

}  // namespace

// A write to a pipe whose reader has gone raises SIGPIPE, which would end
// the process before it could say why; ignored, the write fails with EPIPE
// and the run ends with a message like any other refused write.
ConsoleSink::ConsoleSink(StandardStream stream) : stream_(stream), console_(::isatty(descriptorOf(stream)) == 1) {
  ::signal(SIGPIPE, SIG_IGN);
}

// A POSIX stream takes the bytes as they come, UTF-8 before and after.
void ConsoleSink::useUtf8() { utf8_ = true; }

void ConsoleSink::write(std::string_view bytes) {
  if (failure_) return;
  const int descriptor = descriptorOf(stream_);
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written <= 0) {
      if (written < 0 && errno == EINTR) continue;
      failure_ = written < 0 ? errno : EIO;  // a closed, full or broken stream: nothing more can reach it
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::variant<ReplayFile, OpenFailure> ReplayFile::open(const std::string& path) {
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
  return ReplayFile(descriptor);
}

void ReplayFile::close() {
  if (handle_ != kClosed) ::close(static_cast<int>(handle_));
  handle_ = kClosed;
}

std::variant<std::size_t, ReadFailure> ReplayFile::read(std::span<std::uint8_t> into) {
  if (handle_ == kClosed) return std::size_t{0};
  for (;;) {
    const ssize_t got = ::read(static_cast<int>(handle_), into.data(), into.size());
    if (got > 0) return static_cast<std::size_t>(got);
    if (got == 0) {
      close();
      return std::size_t{0};
    }
    if (errno != EINTR) return ReadFailure{errno};
  }
}

std::optional<std::uint64_t> ReplayFile::regularFileSize() const {
  struct stat status {};
  if (handle_ == kClosed || ::fstat(static_cast<int>(handle_), &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(status.st_size);
}

std::string errorDescription(int errorNumber) { return std::strerror(errorNumber); }

std::vector<std::string> commandLineWords(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

std::uint64_t physicalMemoryBytes() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

unsigned usableProcessorCount() {
#ifdef CPU_COUNT
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  return std::max(1U, std::thread::hardware_concurrency());
}

// Linux may pack threads onto the processor of the thread that woke them,
// so the shares are set here. The caller's share starts at the processor it
// is on, the other share takes the rest, the larger half for odd counts.
ProcessorSplit::ProcessorSplit() {
#ifdef CPU_SET
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2) return;
  std::vector<int> all;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) all.push_back(cpu);
  }
  const auto current = std::find(all.begin(), all.end(), ::sched_getcpu());
  std::vector<int> fromCurrent(all.size());
  std::rotate_copy(all.begin(), current == all.end() ? all.begin() : current, all.end(), fromCurrent.begin());
  const auto half = fromCurrent.begin() + static_cast<std::ptrdiff_t>(all.size() / 2);
  callers_.assign(fromCurrent.begin(), half);
  others_.assign(half, fromCurrent.end());
  if (confineTo(callers_)) all_ = std::move(all);
#endif
}

ProcessorSplit::~ProcessorSplit() {
#ifdef CPU_SET
  if (splits()) confineTo(all_);
#endif
}

void ProcessorSplit::enterOtherShare() const {
#ifdef CPU_SET
  if (splits()) confineTo(others_);
#endif
}

bool isFolderSeparator(char c) { return c == '/'; }

std::vector<std::string> directoryEntries(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator entry(directory, error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    names.push_back(entry->path().filename().string());
  }
  return names;
}

}  // namespace tarvik
