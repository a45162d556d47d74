#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <future>
#include <stdexcept>
#include <thread>

#include "tests/support/tool_runner.hpp"

namespace tarvik::testing {
namespace {

// The write end of a FIFO that had a reader, which has closed it again.
int fifoWithoutReader() {
  const std::filesystem::path directory = makeTemporaryDirectory("tarvik-fifo");
  const std::string path = (directory / "pipe").string();
  int writer = -1;
  if (mkfifo(path.c_str(), 0600) == 0) {
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (reader >= 0) writer = open(path.c_str(), O_WRONLY);
    if (reader >= 0) close(reader);
  }
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
  if (writer < 0) throw std::runtime_error("no FIFO without a reader");
  return writer;
}

}  // namespace

struct StartedTool::Process {
  std::future<ToolRun> run;  // both streams read to their ends, then the status
};

StartedTool::StartedTool(const std::string& toolPath, const std::string& argv0, const std::vector<std::string>& args,
                         const std::filesystem::path& workDir, StandardOutput output)
    : process_(std::make_unique<Process>()) {
  int outPipe[2];
  int errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> words{argv0};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // The read end goes before the child starts: its writes meet no reader.
  if (output.readerGone) close(outPipe[0]);
  const int namedPipe = output.named ? fifoWithoutReader() : -1;
  const pid_t child = fork();
  if (child == 0) {
    if (output.named) {
      dup2(namedPipe, STDOUT_FILENO);
    } else {
      dup2(output.path != nullptr ? open(output.path, O_WRONLY) : outPipe[1], STDOUT_FILENO);
    }
    dup2(errPipe[1], STDERR_FILENO);
    const int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    if (chdir(workDir.c_str()) != 0) _exit(127);
    execv(toolPath.c_str(), argv.data());
    _exit(127);
  }
  close(outPipe[1]);
  close(errPipe[1]);
  if (namedPipe >= 0) close(namedPipe);
  const int outRead = output.readerGone ? -1 : outPipe[0];
  process_->run = std::async(std::launch::async, [child, outRead, errRead = errPipe[0]] {
    ToolRun run;
    std::array<pollfd, 2> fds{{{outRead, POLLIN, 0}, {errRead, POLLIN, 0}}};
    std::array<std::string*, 2> into{&run.out, &run.err};
    int open = outRead < 0 ? 1 : 2;
    while (open > 0) {
      if (poll(fds.data(), fds.size(), -1) < 0) continue;
      for (std::size_t i = 0; i < fds.size(); ++i) {
        if (fds[i].fd < 0 || fds[i].revents == 0) continue;
        char buffer[65536];
        const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
        if (got > 0) {
          into[i]->append(buffer, static_cast<std::size_t>(got));
        } else {
          close(fds[i].fd);
          fds[i].fd = -1;
          --open;
        }
      }
    }
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
  });
}

StartedTool::~StartedTool() {
  if (process_->run.valid()) process_->run.wait();
}

bool StartedTool::endsWithin(std::chrono::milliseconds timeout) {
  return process_->run.wait_for(timeout) == std::future_status::ready;
}

ToolRun StartedTool::finish() { return process_->run.get(); }

ToolRun runTool(const std::string& toolPath, const std::string& argv0, const std::vector<std::string>& args,
                const std::filesystem::path& workDir, StandardOutput output) {
  return StartedTool(toolPath, argv0, args, workDir, output).finish();
}

WrittenPipe::WrittenPipe(const std::filesystem::path& directory) {
  static std::atomic<int> made{0};
  path_ = (directory / ("replay-" + std::to_string(made++) + ".fifo")).string();
  if (mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
  // A write to a pipe whose reader has gone fails with EPIPE, rather than
  // end the test program.
  signal(SIGPIPE, SIG_IGN);
}

WrittenPipe::~WrittenPipe() {
  close();
  unlink(path_.c_str());
}

// Opening the writing end without waiting fails until a reader has the FIFO
// open (or is in the middle of opening it).
bool WrittenPipe::waitForReader(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const int descriptor = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor >= 0) {
      fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
      pipe_ = descriptor;
      return true;
    }
    if (errno != ENXIO || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool WrittenPipe::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(static_cast<int>(pipe_), bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void WrittenPipe::close() {
  if (pipe_ >= 0) ::close(static_cast<int>(pipe_));
  pipe_ = -1;
}

std::filesystem::path makeTemporaryDirectory(std::string_view stem) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

std::filesystem::path unlimitedPath(const std::filesystem::path& path) { return path; }

bool namesAreUtf16() { return false; }

bool openRefusesDirectories() { return false; }

unsigned standardErrorCodePage() { return 65001; }

bool backslashSeparatesFolders() { return false; }

bool canRunBash() { return true; }

}  // namespace tarvik::testing
