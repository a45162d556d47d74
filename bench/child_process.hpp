#pragma once

// Runs a program as a child process and measures it as a user would see it:
// wall time from the fork to the last exit, and the child's own CPU time and
// peak resident memory as wait4 reports them. Linux only, like every
// benchmark here.

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvik::bench {

// Where the child's standard output goes.
enum class Output : std::uint8_t {
  DevNull,    // program > /dev/null
  PipeToCat,  // program | cat > /dev/null
};

struct Launch {
  std::vector<std::string> argv;  // argv[0] is the path of the program
  Output output = Output::DevNull;
  int cpu = -1;  // >= 0: the child (and its cat) may run on this CPU only, as taskset -c would
};

struct ChildRun {
  double wallSeconds = 0;
  double cpuSeconds = 0;   // user + system time of the measured program
  long peakKiB = 0;        // its peak resident set
  bool succeeded = false;  // exited with status 0
};

namespace detail {

inline double seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; }

// Between fork and exec: only system calls, no allocation.
[[noreturn]] inline void execChild(char* const* argv, int stdoutFd, const cpu_set_t* cpus) {
  if (cpus != nullptr && sched_setaffinity(0, sizeof *cpus, cpus) != 0) _exit(126);
  if (stdoutFd >= 0 && dup2(stdoutFd, STDOUT_FILENO) < 0) _exit(126);
  execv(argv[0], argv);
  _exit(127);
}

inline pid_t spawn(char* const* argv, int stdinFd, int stdoutFd, const cpu_set_t* cpus) {
  const pid_t child = fork();
  if (child == 0) {
    if (stdinFd >= 0 && dup2(stdinFd, STDIN_FILENO) < 0) _exit(126);
    execChild(argv, stdoutFd, cpus);
  }
  return child;
}

inline bool reaped(pid_t child, rusage* usage) {
  int status = 0;
  if (child < 0 || wait4(child, &status, 0, usage) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class ArgumentVector {
 public:
  explicit ArgumentVector(const std::vector<std::string>& words) : words_(words) {
    for (std::string& word : words_) pointers_.push_back(word.data());
    pointers_.push_back(nullptr);
  }
  [[nodiscard]] char* const* get() const { return pointers_.data(); }

 private:
  std::vector<std::string> words_;
  std::vector<char*> pointers_;
};

}  // namespace detail

inline ChildRun runChild(const Launch& launch) {
  using Clock = std::chrono::steady_clock;
  const detail::ArgumentVector argv(launch.argv);
  const detail::ArgumentVector catArgv({"/bin/cat"});
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  if (launch.cpu >= 0) CPU_SET(launch.cpu, &cpus);
  const cpu_set_t* pinned = launch.cpu >= 0 ? &cpus : nullptr;
  const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);

  ChildRun run;
  rusage usage{};
  const auto start = Clock::now();
  if (launch.output == Output::DevNull) {
    run.succeeded = detail::reaped(detail::spawn(argv.get(), -1, devNull, pinned), &usage);
  } else {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return run;
    const pid_t cat = detail::spawn(catArgv.get(), ends[0], devNull, pinned);
    const pid_t program = detail::spawn(argv.get(), -1, ends[1], pinned);
    close(ends[0]);
    close(ends[1]);
    run.succeeded = detail::reaped(program, &usage);
    rusage catUsage{};
    run.succeeded = detail::reaped(cat, &catUsage) && run.succeeded;
  }
  run.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  close(devNull);
  run.cpuSeconds = detail::seconds(usage.ru_utime) + detail::seconds(usage.ru_stime);
  run.peakKiB = usage.ru_maxrss;
  return run;
}

// Runs the program once and returns its standard output, or nothing when
// it fails.
struct CapturedOutput {
  std::uint64_t size = 0;
  std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a over every byte
  bool succeeded = false;
};

inline CapturedOutput captureOutput(const std::vector<std::string>& words) {
  const detail::ArgumentVector argv(words);
  CapturedOutput captured;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return captured;
  const pid_t program = detail::spawn(argv.get(), -1, ends[1], nullptr);
  close(ends[1]);
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(ends[0], buffer, sizeof buffer);
    if (n <= 0) break;
    captured.size += static_cast<std::uint64_t>(n);
    for (ssize_t i = 0; i < n; ++i) {
      captured.hash = (captured.hash ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ULL;
    }
  }
  close(ends[0]);
  captured.succeeded = detail::reaped(program, nullptr);
  return captured;
}

}  // namespace tarvik::bench
