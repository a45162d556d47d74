#include <windows.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>

#include "platform/utf16.hpp"
#include "tests/support/tool_runner.hpp"

namespace tarvik::testing {
namespace {

std::wstring wide(std::string_view utf8) {
  const std::u16string units = utf16FromUtf8(utf8);
  return std::wstring(units.begin(), units.end());
}

// The first word ends at the first blank or tab, or inside quotes at the
// next quote; backslashes are never escapes there.
void appendFirstWord(std::wstring& line, const std::wstring& word) {
  const bool quote = word.empty() || word.find_first_of(L" \t") != std::wstring::npos;
  if (quote) line += L'"';
  line += word;
  if (quote) line += L'"';
}

// Quoted so that the system's splitting of the command line gives the word
// back unchanged.
void appendWord(std::wstring& line, const std::wstring& word) {
  line += L' ';
  if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += word;
    return;
  }
  line += L'"';
  std::size_t slashes = 0;
  for (const wchar_t c : word) {
    if (c == L'\\') {
      ++slashes;
      continue;
    }
    line.append(c == L'"' ? 2 * slashes + 1 : slashes, L'\\');
    slashes = 0;
    line += c;
  }
  line.append(2 * slashes, L'\\');
  line += L'"';
}

std::wstring windowsPath(const std::string& path) {
  std::wstring converted = wide(path);
  for (wchar_t& c : converted) {
    if (c == L'/') c = L'\\';
  }
  return converted;
}

// Reads a pipe to its end on a thread of its own, so that neither stream
// can fill up while the other is read.
class PipeReader {
 public:
  explicit PipeReader(HANDLE pipe) : thread_([this, pipe] {
    char buffer[65536];
    DWORD got = 0;
    while (::ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) text_.append(buffer, got);
    ::CloseHandle(pipe);
  }) {}
  std::string finish() {
    thread_.join();
    return std::move(text_);
  }

 private:
  std::string text_;
  std::thread thread_;
};

void inheritablePipe(HANDLE& read, HANDLE& write) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  if (!::CreatePipe(&read, &write, &inherit, 0)) throw std::runtime_error("CreatePipe failed");
  ::SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
}

HANDLE inheritableFile(const wchar_t* path, DWORD access) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE file = ::CreateFileW(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open a file for the tool's stream");
  return file;
}

// The inheritable client end of a named pipe whose server has disconnected
// it: what the client writes then finds the pipe no longer connected.
HANDLE disconnectedNamedPipe() {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring name = L"\\\\.\\pipe\\tarvik-test-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                              std::to_wstring(random());
    const HANDLE server = ::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                             PIPE_TYPE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 4096, 4096,
                                             0, nullptr);
    if (server == INVALID_HANDLE_VALUE) continue;  // the name is taken
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE client = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, &inherit, OPEN_EXISTING, 0, nullptr);
    ::DisconnectNamedPipe(server);
    ::CloseHandle(server);
    if (client != INVALID_HANDLE_VALUE) return client;
  }
  throw std::runtime_error("no named pipe");
}

}  // namespace

struct StartedTool::Process {
  HANDLE process = nullptr;
  std::optional<PipeReader> out;
  std::optional<PipeReader> err;
  bool finished = false;
};

StartedTool::StartedTool(const std::string& toolPath, const std::string& argv0, const std::vector<std::string>& args,
                         const std::filesystem::path& workDir, StandardOutput output)
    : process_(std::make_unique<Process>()) {
  std::wstring line;
  appendFirstWord(line, wide(argv0));
  for (const std::string& arg : args) appendWord(line, wide(arg));

  HANDLE outRead = nullptr;
  HANDLE outWrite = nullptr;
  HANDLE errRead = nullptr;
  HANDLE errWrite = nullptr;
  inheritablePipe(outRead, outWrite);
  inheritablePipe(errRead, errWrite);
  if (output.path != nullptr) {
    ::CloseHandle(outWrite);
    outWrite = inheritableFile(windowsPath(output.path).c_str(), GENERIC_WRITE);
  }
  // The read end goes before the child starts: its writes meet no reader.
  if (output.readerGone) {
    ::CloseHandle(outRead);
    outRead = nullptr;
  }
  if (output.named) {
    ::CloseHandle(outWrite);
    outWrite = disconnectedNamedPipe();
  }
  const HANDLE input = inheritableFile(L"NUL", GENERIC_READ);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  PROCESS_INFORMATION process{};
  // A detached process has no console: its streams are the pipes alone.
  const bool started = ::CreateProcessW(windowsPath(toolPath).c_str(), line.data(), nullptr, nullptr, TRUE,
                                        DETACHED_PROCESS, nullptr, workDir.wstring().c_str(), &startup, &process);
  ::CloseHandle(outWrite);
  ::CloseHandle(errWrite);
  ::CloseHandle(input);
  if (outRead != nullptr) process_->out.emplace(outRead);
  process_->err.emplace(errRead);
  if (!started) {
    finish();
    throw std::runtime_error("CreateProcessW failed");
  }
  ::CloseHandle(process.hThread);
  process_->process = process.hProcess;
}

StartedTool::~StartedTool() {
  if (!process_->finished) finish();
}

bool StartedTool::endsWithin(std::chrono::milliseconds timeout) {
  return process_->process == nullptr ||
         ::WaitForSingleObject(process_->process, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

ToolRun StartedTool::finish() {
  ToolRun run;
  if (process_->process != nullptr) {
    ::WaitForSingleObject(process_->process, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(process_->process, &status);
    run.status = static_cast<int>(status);
    ::CloseHandle(process_->process);
    process_->process = nullptr;
  }
  if (process_->out) run.out = process_->out->finish();
  if (process_->err) run.err = process_->err->finish();
  process_->out.reset();
  process_->err.reset();
  process_->finished = true;
  return run;
}

ToolRun runTool(const std::string& toolPath, const std::string& argv0, const std::vector<std::string>& args,
                const std::filesystem::path& workDir, StandardOutput output) {
  return StartedTool(toolPath, argv0, args, workDir, output).finish();
}

// A named pipe, the system's counterpart of a FIFO: \\.\pipe\NAME. Opened
// for overlapped use, so that waiting for the reader can time out.
WrittenPipe::WrittenPipe(const std::filesystem::path&) {
  static std::atomic<int> made{0};
  path_ = "\\\\.\\pipe\\tarvik-test-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(made++);
  const HANDLE pipe = ::CreateNamedPipeW(wide(path_).c_str(), PIPE_ACCESS_OUTBOUND | FILE_FLAG_OVERLAPPED,
                                        PIPE_TYPE_BYTE | PIPE_WAIT, 1, 65536, 65536, 0, nullptr);
  if (pipe == INVALID_HANDLE_VALUE) throw std::runtime_error("CreateNamedPipeW failed");
  pipe_ = reinterpret_cast<std::intptr_t>(pipe);
}

WrittenPipe::~WrittenPipe() { close(); }

namespace {

// Waits for an overlapped operation on `pipe` that `started` says has begun.
bool completes(HANDLE pipe, BOOL started, OVERLAPPED& overlapped, DWORD timeout, DWORD* transferred = nullptr) {
  if (!started && ::GetLastError() != ERROR_IO_PENDING) return false;
  if (::WaitForSingleObject(overlapped.hEvent, timeout) != WAIT_OBJECT_0) {
    ::CancelIo(pipe);
    DWORD ignored = 0;
    ::GetOverlappedResult(pipe, &overlapped, &ignored, TRUE);
    return false;
  }
  DWORD done = 0;
  const bool ok = ::GetOverlappedResult(pipe, &overlapped, &done, FALSE) != 0;
  if (transferred != nullptr) *transferred = done;
  return ok;
}

}  // namespace

bool WrittenPipe::waitForReader(std::chrono::milliseconds timeout) {
  const HANDLE pipe = reinterpret_cast<HANDLE>(pipe_);
  OVERLAPPED overlapped{};
  overlapped.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  const BOOL started = ::ConnectNamedPipe(pipe, &overlapped);
  const bool connected = (!started && ::GetLastError() == ERROR_PIPE_CONNECTED) ||
                         completes(pipe, started, overlapped, static_cast<DWORD>(timeout.count()));
  ::CloseHandle(overlapped.hEvent);
  return connected;
}

bool WrittenPipe::write(std::string_view bytes) {
  const HANDLE pipe = reinterpret_cast<HANDLE>(pipe_);
  OVERLAPPED overlapped{};
  overlapped.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  bool ok = true;
  while (ok && !bytes.empty()) {
    ::ResetEvent(overlapped.hEvent);
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 65536));
    const BOOL started = ::WriteFile(pipe, bytes.data(), size, nullptr, &overlapped);
    ok = completes(pipe, started, overlapped, INFINITE, &written) && written != 0;
    bytes.remove_prefix(written);
  }
  ::CloseHandle(overlapped.hEvent);
  return ok;
}

// Closing the server's handle leaves the bytes written for the reader, who
// then meets the broken pipe: the end of the data.
void WrittenPipe::close() {
  if (pipe_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(pipe_));
  pipe_ = -1;
}

std::filesystem::path makeTemporaryDirectory(std::string_view stem) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / (std::string(stem) + "-" + std::to_string(random()));
    if (std::filesystem::create_directory(directory)) return directory;
  }
  throw std::runtime_error("no new temporary directory");
}

std::filesystem::path unlimitedPath(const std::filesystem::path& path) {
  std::wstring plain = path.wstring();
  if (plain.starts_with(L"\\\\?\\")) return path;
  for (wchar_t& c : plain) {
    if (c == L'/') c = L'\\';
  }
  return plain.starts_with(L"\\\\") ? L"\\\\?\\UNC\\" + plain.substr(2) : L"\\\\?\\" + plain;
}

bool namesAreUtf16() { return true; }

bool openRefusesDirectories() { return true; }

unsigned standardErrorCodePage() { return ::GetACP(); }

bool backslashSeparatesFolders() { return true; }

bool canRunBash() { return false; }

}  // namespace tarvik::testing
