#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <cwchar>
#include <thread>
#include <utility>

#include "platform/long_path.hpp"
#include "platform/piecewise_write.hpp"
#include "platform/platform.hpp"
#include "platform/utf16.hpp"

namespace tarvik {
namespace {

std::wstring wide(std::u16string_view units) { return std::wstring(units.begin(), units.end()); }

std::string narrow(const wchar_t* text, std::size_t length) {
  std::u16string units(text, text + length);
  return utf8FromUtf16(units);
}

// The error number the C runtime gives for a system error code, as its
// _dosmaperr does: a table of single codes, two ranges, EINVAL for the rest.
int errorNumberOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_NO_MORE_FILES:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE: return ENOENT;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_ACCESS_DENIED:
    case ERROR_CURRENT_DIRECTORY:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_CANNOT_MAKE:
    case ERROR_FAIL_I24:
    case ERROR_DRIVE_LOCKED:
    case ERROR_SEEK_ON_DEVICE:
    case ERROR_NOT_LOCKED:
    case ERROR_LOCK_FAILED: return EACCES;
    case ERROR_INVALID_HANDLE:
    case ERROR_INVALID_TARGET_HANDLE:
    case ERROR_DIRECT_ACCESS_HANDLE: return EBADF;
    case ERROR_ARENA_TRASHED:
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_INVALID_BLOCK:
    case ERROR_NOT_ENOUGH_QUOTA: return ENOMEM;
    case ERROR_BAD_ENVIRONMENT: return E2BIG;
    case ERROR_BAD_FORMAT: return ENOEXEC;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_NO_PROC_SLOTS:
    case ERROR_MAX_THRDS_REACHED:
    case ERROR_NESTING_NOT_ALLOWED: return EAGAIN;
    case ERROR_BROKEN_PIPE: return EPIPE;
    case ERROR_DISK_FULL: return ENOSPC;
    case ERROR_WAIT_NO_CHILDREN:
    case ERROR_CHILD_NOT_COMPLETE: return ECHILD;
    case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
    default: break;
  }
  // From a write-protected disk to a full sharing buffer: sharing and lock
  // violations among them.
  if (error >= ERROR_WRITE_PROTECT && error <= ERROR_SHARING_BUFFER_EXCEEDED) return EACCES;
  if (error >= ERROR_INVALID_STARTING_CODESEG && error <= ERROR_INFLOOP_IN_RELOC_CHAIN) return ENOEXEC;
  return EINVAL;
}

// A write the stream refused: a pipe whose reader has gone, or a disk that
// is full, then whatever the C runtime would say. A pipe whose reader has
// gone is "being closed" (ERROR_NO_DATA), or "not connected" when it is a
// named pipe its server has let go, or under wine a pipe of the host system.
int writeErrorNumberOf(DWORD error) {
  if (error == ERROR_NO_DATA || error == ERROR_PIPE_NOT_CONNECTED) return EPIPE;
  if (error == ERROR_HANDLE_DISK_FULL) return ENOSPC;
  return errorNumberOf(error);
}

HANDLE handleOf(StandardStream stream) {
  return ::GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool isConsoleHandle(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) == FILE_TYPE_CHAR &&
         ::GetConsoleMode(handle, &mode) != 0;
}

// The code page of text for a stream that is not a console: the console's
// input code page, or the system's ANSI code page when the process has no
// console.
UINT streamCodePage() {
  const UINT console = ::GetConsoleCP();
  return console != 0 ? console : ::GetACP();
}

// Writes all of `bytes`; the system error number when the stream refuses.
std::optional<int> writeAll(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data(), size, &written, nullptr)) return writeErrorNumberOf(::GetLastError());
    if (written == 0) return ENOSPC;  // a file that took nothing has no room left
    bytes.remove_prefix(written);
  }
  return std::nullopt;
}

// A console takes UTF-16 whatever its code pages are, so the text reads
// right and no code page has to be changed (or put back) for it.
std::optional<int> writeConsole(HANDLE handle, std::u16string_view text) {
  constexpr std::size_t kPiece = 8192;
  return writeInPieces(text, kPiece, [handle](std::u16string_view piece) {
    const std::wstring units = wide(piece);
    DWORD written = 0;
    if (!::WriteConsoleW(handle, units.data(), static_cast<DWORD>(units.size()), &written, nullptr)) {
      return PieceWritten{0, writeErrorNumberOf(::GetLastError())};
    }
    return PieceWritten{written, std::nullopt};
  });
}

// A character the code page lacks becomes its default character ('?'), not
// a look-alike: a name shown in a message should not seem to be another.
std::optional<int> writeInCodePage(HANDLE handle, UINT codePage, std::u16string_view text) {
  if (text.empty()) return std::nullopt;
  const std::wstring units(text.begin(), text.end());
  const int unitCount = static_cast<int>(units.size());
  DWORD flags = WC_NO_BEST_FIT_CHARS;
  int size = ::WideCharToMultiByte(codePage, flags, units.data(), unitCount, nullptr, 0, nullptr, nullptr);
  if (size <= 0 && ::GetLastError() == ERROR_INVALID_FLAGS) {  // code pages that take no flags
    flags = 0;
    size = ::WideCharToMultiByte(codePage, flags, units.data(), unitCount, nullptr, 0, nullptr, nullptr);
  }
  if (size <= 0) return errorNumberOf(::GetLastError());
  std::string bytes(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(codePage, flags, units.data(), unitCount, bytes.data(), size, nullptr, nullptr);
  return writeAll(handle, bytes);
}

// UTF-8 text to a console, or to a file or pipe in the stream's code page.
// Text that is UTF-8 already goes to a UTF-8 code page as it is; the rest
// (an encoded lone surrogate from a name, a byte that starts no character)
// takes the code page's conversion, which gives U+FFFD for what it cannot
// encode as other code pages give '?'.
std::optional<int> writeText(HANDLE handle, bool console, std::string_view text) {
  const UINT codePage = streamCodePage();
  if (!console && codePage == CP_UTF8 && isWellFormedUtf8(text)) return writeAll(handle, text);
  const std::u16string units = utf16FromUtf8(text);
  return console ? writeConsole(handle, units) : writeInCodePage(handle, codePage, units);
}

// What the system makes of `path` (relative parts resolved against the
// current folder of its drive, "." and ".." taken out, '/' as '\'); `path`
// itself when the system cannot say.
std::u16string fullPathOf(const std::u16string& path) {
  const std::wstring typed = wide(path);
  std::wstring full(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD size = ::GetFullPathNameW(typed.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (size == 0) break;
    if (size < full.size()) return std::u16string(full.begin(), full.begin() + size);
    full.resize(size);  // the length the full form needs, its terminating zero counted
  }
  return path;
}

// The form of `path` that the system's open and listing take: the path as
// typed, or its full form with the prefix for a path too long for that.
std::wstring systemPath(const std::u16string& path) { return wide(systemPathForm(path, fullPathOf(path))); }

std::wstring systemPath(std::string_view utf8) { return systemPath(utf16FromUtf8(utf8)); }

}  // namespace

ConsoleSink::ConsoleSink(StandardStream stream) : stream_(stream), console_(isConsoleHandle(handleOf(stream))) {}

// A console keeps taking UTF-16; a file or pipe takes the report's bytes as
// they are from here on.
void ConsoleSink::useUtf8() {
  // The first bytes of a character that never came whole are written as
  // what they are: no character.
  if (!pending_.empty() && !failure_) failure_ = writeText(handleOf(stream_), console_, std::exchange(pending_, {}));
  utf8_ = true;
}

void ConsoleSink::write(std::string_view bytes) {
  if (failure_) return;
  if (!console_ && utf8_) {
    failure_ = writeAll(handleOf(stream_), bytes);
    return;
  }
  // Text is converted character by character, so a character cut by the end
  // of one write waits for the rest of its bytes.
  std::string text = std::exchange(pending_, {});
  text.append(bytes);
  const std::size_t complete = completeUtf8Length(text);
  pending_ = text.substr(complete);
  text.resize(complete);
  failure_ = writeText(handleOf(stream_), console_, text);
}

std::variant<ReplayFile, OpenFailure> ReplayFile::open(const std::string& path) {
  // No security attributes: the handle is not inherited. Without backup
  // semantics the system refuses to open a directory.
  const HANDLE handle = ::CreateFileW(systemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return OpenFailure{errorNumberOf(::GetLastError()), false};
  return ReplayFile(reinterpret_cast<std::intptr_t>(handle));
}

void ReplayFile::close() {
  if (handle_ != kClosed) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kClosed;
}

std::variant<std::size_t, ReadFailure> ReplayFile::read(std::span<std::uint8_t> into) {
  if (handle_ == kClosed) return std::size_t{0};
  DWORD got = 0;
  const DWORD size = static_cast<DWORD>(std::min<std::size_t>(into.size(), 1U << 30));
  if (!::ReadFile(reinterpret_cast<HANDLE>(handle_), into.data(), size, &got, nullptr)) {
    const DWORD error = ::GetLastError();
    if (error != ERROR_BROKEN_PIPE && error != ERROR_HANDLE_EOF) return ReadFailure{errorNumberOf(error)};
    got = 0;  // a pipe whose writer has gone has ended, as the C runtime sees it
  }
  if (got == 0) close();
  return std::size_t{got};
}

// A pipe (FILE_TYPE_PIPE: anonymous or named, or a socket), a console or
// another device (FILE_TYPE_CHAR), or what the system cannot tell
// (FILE_TYPE_REMOTE, FILE_TYPE_UNKNOWN) is no regular file: a read of it may
// keep waiting.
std::optional<std::uint64_t> ReplayFile::regularFileSize() const {
  LARGE_INTEGER size{};
  const HANDLE handle = reinterpret_cast<HANDLE>(handle_);
  if (handle_ == kClosed || ::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileSizeEx(handle, &size)) {
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(size.QuadPart);
}

std::string errorDescription(int errorNumber) { return std::strerror(errorNumber); }

// The words as the system splits its command line, taken in UTF-16: main's
// arguments hold them in the ANSI code page, which cannot hold every name.
std::vector<std::string> commandLineWords(int argc, char** argv) {
  int count = 0;
  wchar_t** words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (words == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> result;
  result.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) result.push_back(narrow(words[i], std::wcslen(words[i])));
  ::LocalFree(words);
  return result;
}

std::uint64_t physicalMemoryBytes() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!::GlobalMemoryStatusEx(&status)) return 0;
  return status.ullTotalPhys;
}

unsigned usableProcessorCount() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) && process != 0) {
    return static_cast<unsigned>(std::popcount(static_cast<std::uintptr_t>(process)));
  }
  return std::max(1U, std::thread::hardware_concurrency());
}

// Windows gives a thread that becomes ready an idle processor where there
// is one, so the threads are left where the system puts them.
ProcessorSplit::ProcessorSplit() = default;
ProcessorSplit::~ProcessorSplit() = default;
void ProcessorSplit::enterOtherShare() const {}

bool isFolderSeparator(char c) { return c == '/' || c == '\\'; }

std::vector<std::string> directoryEntries(const std::string& directory) {
  std::u16string pattern = utf16FromUtf8(directory);
  if (!pattern.empty() && pattern.back() != u'/' && pattern.back() != u'\\' && pattern.back() != u':') {
    pattern += u'\\';
  }
  pattern += u'*';
  std::vector<std::string> names;
  WIN32_FIND_DATAW entry;
  const HANDLE search = ::FindFirstFileW(systemPath(pattern).c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring_view name(entry.cFileName);
    if (name == L"." || name == L"..") continue;
    names.push_back(narrow(name.data(), name.size()));
  } while (::FindNextFileW(search, &entry));
  ::FindClose(search);
  return names;
}

}  // namespace tarvik
