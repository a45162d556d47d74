#pragma once

// The little the program needs of the operating system: the console streams,
// the replay file, the command-line words, directory listings, the texts of
// error numbers and where threads run. Each system has one implementation
// file (posix.cpp, windows.cpp); nothing else includes a system header for
// these. Texts cross this line as UTF-8, whatever the system uses underneath.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "io/byte_sink.hpp"

namespace tarvik {

enum class StandardStream { Output, Error };

// Writes to the process's standard output or standard error. The bytes are
// UTF-8 text with CR LF line ends, passed on unchanged where the stream
// takes bytes; a system whose streams have code pages encodes them as the
// stream expects. The first write the system refuses is remembered, and
// nothing more is written to the stream after it. A pipe whose reader has
// gone refuses writes like a full disk does; it does not end the process.
class ConsoleSink : public ByteSink {
 public:
  explicit ConsoleSink(StandardStream stream);
  void write(std::string_view bytes) override;
  void useUtf8() override;
  // An interactive console, rather than a file or a pipe.
  [[nodiscard]] bool isConsole() const { return console_; }
  // The system error number of the refused write, if there was one.
  [[nodiscard]] std::optional<int> failure() const { return failure_; }
  [[nodiscard]] bool refused() const override { return failure_.has_value(); }

 private:
  StandardStream stream_;
  bool console_ = false;
  bool utf8_ = false;
  std::optional<int> failure_;
  std::string pending_;  // the start of a character cut by the end of a write
};

// Why a file could not be opened: the system error number (as the C runtime
// names it), or a directory.
struct OpenFailure {
  int errorNumber = 0;
  bool isDirectory = false;
};

struct ReadFailure {
  int errorNumber = 0;
};

// A file opened read-only, not inherited by child processes, shared with
// processes that read or write it; read as raw bytes.
class ReplayFile {
 public:
  static std::variant<ReplayFile, OpenFailure> open(const std::string& path);
  ReplayFile(ReplayFile&& other) noexcept : handle_(other.handle_) { other.handle_ = kClosed; }
  ReplayFile& operator=(ReplayFile&&) = delete;
  ~ReplayFile() { close(); }

  // Fills the front of `into` with the next bytes and says how many; 0 at
  // the end of the file, which closes it.
  std::variant<std::size_t, ReadFailure> read(std::span<std::uint8_t> into);

  // The file's size in bytes when it is a regular file on a disk that is
  // still open; none for anything else (a pipe, a FIFO, a terminal or
  // console, a socket, a character device), whose reads may wait without
  // end for bytes not written yet.
  [[nodiscard]] std::optional<std::uint64_t> regularFileSize() const;

  // The size where the system knows it; 0 otherwise.
  [[nodiscard]] std::uint64_t knownSize() const { return regularFileSize().value_or(0); }
  // Whether a read may wait without end for bytes not written yet.
  [[nodiscard]] bool readsMayBlock() const { return !regularFileSize(); }

 private:
  static constexpr std::intptr_t kClosed = -1;
  explicit ReplayFile(std::intptr_t handle) : handle_(handle) {}
  void close();

  std::intptr_t handle_;  // the system's descriptor or handle
};

// The platform's description of a system error number, as strerror gives it.
std::string errorDescription(int errorNumber);

// The process's command-line words as UTF-8, the program's own name first.
// `argc` and `argv` are main's; a system that keeps the command line
// elsewhere reads it from there.
std::vector<std::string> commandLineWords(int argc, char** argv);

// The machine's physical memory in bytes; 0 when the system does not say.
std::uint64_t physicalMemoryBytes();

// How many processors this process may run on (at least 1): fewer than the
// machine has when it is pinned to some of them.
unsigned usableProcessorCount();

// Two threads that work side by side, the calling thread and one it starts,
// each kept to its own share of the processors this process may use. A
// scheduler that puts a new thread, and the threads it wakes, on the
// processor of the thread that started or woke it (as some virtual
// machines' do, to keep few processors busy) would otherwise have the two
// take turns on one processor for much of their work.
//
// Made on the calling thread, which keeps to its share until the split is
// destroyed, on that thread again; threads it starts in the meantime start
// in its share. The started thread moves to the other share with
// enterOtherShare(). With fewer than two processors, or where the system
// spreads threads over idle processors by itself, nothing changes.
class ProcessorSplit {
 public:
  ProcessorSplit();
  ~ProcessorSplit();
  ProcessorSplit(const ProcessorSplit&) = delete;
  ProcessorSplit& operator=(const ProcessorSplit&) = delete;

  // On the started thread, before its work.
  void enterOtherShare() const;
  // Whether the threads are kept apart.
  [[nodiscard]] bool splits() const { return !all_.empty(); }

 private:
  // Processors as the system numbers them: all that the caller had, then
  // each thread's share.
  std::vector<int> all_;
  std::vector<int> callers_;
  std::vector<int> others_;
};

// Whether `c` separates folders in a path typed on this system.
bool isFolderSeparator(char c);

// The names of the entries of a directory, in no particular order; none when
// it cannot be read.
std::vector<std::string> directoryEntries(const std::string& directory);

}  // namespace tarvik
