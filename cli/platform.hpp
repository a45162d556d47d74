#pragma once

// The little the program needs of the operating system: the console streams,
// opening and reading the replay file, and the command-line words. Everything
// else is platform-neutral.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "decoder/chunk_source.hpp"
#include "report/writer.hpp"

namespace tarvik {

enum class StandardStream { Output, Error };

// Writes to the process's standard output or standard error, unchanged.
// The first write the system refuses is remembered, and nothing more is
// written to the stream after it.
class ConsoleSink : public ByteSink {
 public:
  explicit ConsoleSink(StandardStream stream);
  void write(std::string_view bytes) override;
  // The system error number of the refused write, if there was one.
  [[nodiscard]] std::optional<int> failure() const { return failure_; }

 private:
  int descriptor_;
  std::optional<int> failure_;
};

// Whether a standard stream is an interactive console (standard output is
// then written line by line).
bool isConsole(StandardStream stream);

// Switches standard output to UTF-8 where the console has an encoding.
void useUtf8Output();

// Why a file could not be opened: the system error number, or a directory.
struct OpenFailure {
  int errorNumber = 0;
  bool isDirectory = false;
};

// A replay file opened read-only, read in raw chunks.
class ReplayFile : public ChunkSource {
 public:
  static std::variant<std::unique_ptr<ReplayFile>, OpenFailure> open(const std::string& path);
  ~ReplayFile() override;
  ReplayFile(const ReplayFile&) = delete;
  ReplayFile& operator=(const ReplayFile&) = delete;

  // Throws UnhandledError when the system reports a read error.
  std::size_t read(std::span<std::uint8_t> into) override;

 private:
  explicit ReplayFile(int descriptor) : descriptor_(descriptor) {}
  void close();

  int descriptor_;
};

// Names of system error numbers as the open-failure message gives them.
enum class OpenErrorKind {
  DoesNotExist,
  PermissionDenied,
  InappropriateType,
  ResourceExhausted,
  ResourceBusy,
  AlreadyExists,
  InvalidArgument,
  Interrupted,
  HardwareFault,
  UnsupportedOperation,
  Failed,
};

OpenErrorKind openErrorKind(int errorNumber);

// The platform's description of a system error number.
std::string errorDescription(int errorNumber);

// The process's command-line words as bytes, the program's own name first.
std::vector<std::string> commandLineWords(int argc, char** argv);

}  // namespace tarvik
