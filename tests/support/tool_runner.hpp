#pragma once

// Runs the built tool as a child process with exact command-line words and
// captures both streams and the exit status, for end-to-end tests; and the
// few facts of the system under test that rightly change what the tool does.
// Each system has its own implementation file (test_system_posix.cpp,
// test_system_windows.cpp).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::testing {

struct ToolRun {
  std::string out;
  std::string err;
  int status = -1;
};

// Where the tool's standard output goes: a pipe the test reads (run.out),
// an existing file or device, or a pipe whose reader has already gone.
struct StandardOutput {
  StandardOutput() = default;
  StandardOutput(const char* filePath) : path(filePath) {}
  // An unnamed pipe whose read end is closed.
  static StandardOutput pipeWithoutReader() {
    StandardOutput output;
    output.readerGone = true;
    return output;
  }
  // A named pipe whose reader has left it: on Windows its server has
  // disconnected it, elsewhere a FIFO whose only reader has closed it.
  static StandardOutput namedPipeWithoutReader() {
    StandardOutput output = pipeWithoutReader();
    output.named = true;
    return output;
  }

  const char* path = nullptr;
  bool readerGone = false;
  bool named = false;
};

// `argv0` is passed as the program's first word; the tool itself is run from
// `toolPath` with `workDir` as its working directory, no console and an empty
// standard input. Unless standard output is captured, run.out stays empty.
// Words and paths are UTF-8.
ToolRun runTool(const std::string& toolPath, const std::string& argv0, const std::vector<std::string>& args,
                const std::filesystem::path& workDir, StandardOutput output = {});

// The tool started as runTool starts it, and left to run while the test does
// something else: its streams are read meanwhile.
class StartedTool {
 public:
  StartedTool(const std::string& toolPath, const std::string& argv0, const std::vector<std::string>& args,
              const std::filesystem::path& workDir, StandardOutput output = {});
  // Waits for the end, unless finish() has.
  ~StartedTool();
  StartedTool(const StartedTool&) = delete;
  StartedTool& operator=(const StartedTool&) = delete;

  // Whether the tool has ended, or ends within `timeout`.
  bool endsWithin(std::chrono::milliseconds timeout);
  // Waits for the end: what the tool wrote, and its exit status. Once only.
  ToolRun finish();

 private:
  struct Process;  // the system's
  std::unique_ptr<Process> process_;
};

// A pipe that a program opens by its path, as it opens a file, and that the
// test writes: a FIFO in `directory`, or, on a system without FIFOs, a named
// pipe of the system's own. The writing end is the test's alone.
class WrittenPipe {
 public:
  explicit WrittenPipe(const std::filesystem::path& directory);
  ~WrittenPipe();
  WrittenPipe(const WrittenPipe&) = delete;
  WrittenPipe& operator=(const WrittenPipe&) = delete;

  // The path to give the program, UTF-8.
  [[nodiscard]] const std::string& path() const { return path_; }
  // Waits at most `timeout` for a program to open the pipe for reading;
  // false if none did.
  bool waitForReader(std::chrono::milliseconds timeout);
  // Writes all of `bytes` once a reader is there; false if the pipe refused
  // (its reader gone).
  bool write(std::string_view bytes);
  // Ends the data: the reader reads the end after the bytes written.
  void close();

 private:
  std::string path_;
  std::intptr_t pipe_ = -1;  // the system's descriptor or handle, while open
};

// A new, empty directory in the system's temporary directory whose name
// starts with `stem`.
std::filesystem::path makeTemporaryDirectory(std::string_view stem);

// The form of the absolute path `path` by which a test makes and removes
// files however long the path is: Windows takes its plain paths only up to
// 259 characters.
std::filesystem::path unlimitedPath(const std::filesystem::path& path);

// The system keeps command-line words and file names as UTF-16, so the tool
// encodes a name it shows in the code page of the stream; elsewhere a name
// is bytes and shown as it is.
bool namesAreUtf16();

// The system's open refuses a directory, instead of opening it for the
// program to see what it is.
bool openRefusesDirectories();

// The code page in which the tool writes standard error when it has no
// console: 65001 where it writes UTF-8.
unsigned standardErrorCodePage();

// '\' separates folders in a typed path, as '/' does.
bool backslashSeparatesFolders();

// A test process can start bash, which can then run the tool.
bool canRunBash();

}  // namespace tarvik::testing
