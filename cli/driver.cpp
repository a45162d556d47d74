#include "cli/driver.hpp"

#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <variant>

#include "cli/open_failure.hpp"
#include "cli/options/options.hpp"
#include "decoder/parse_replay.hpp"
#include "io/chunk_source.hpp"
#include "model/unhandled_error.hpp"
#include "platform/platform.hpp"
#include "report/report.hpp"

namespace tarvik {
namespace {

void writeCommandLineExit(const CommandLineExit& exit, Writer& out, Writer& err) {
  Writer& stream = exit.stream == ExitStream::Output ? out : err;
  if (exit.verbatim) {
    stream.writeVerbatim(exit.text);
  } else {
    stream.write(exit.text);
  }
}

// The replay file's bytes for the decoder; a read the system refuses ends
// the run.
class ReplayChunks : public ChunkSource {
 public:
  explicit ReplayChunks(ReplayFile file) : file_(std::move(file)) {}

  [[nodiscard]] std::uint64_t knownSize() const { return file_.knownSize(); }
  [[nodiscard]] bool readsMayBlock() const { return file_.readsMayBlock(); }

  std::size_t read(std::span<std::uint8_t> into) override {
    auto got = file_.read(into.first(std::min(into.size(), kMaxChunkSize)));
    if (const auto* failure = std::get_if<ReadFailure>(&got)) {
      throw UnhandledError(readFailureMessage(failure->errorNumber));
    }
    return std::get<std::size_t>(got);
  }

 private:
  ReplayFile file_;
};

// The inflating thread kept off the processors of the reading thread, and
// the other way round, while it runs.
class SplitProcessors final : public ThreadPlacement {
 public:
  void beforeStart() override { split_.emplace(); }
  void onStartedThread() override { split_->enterOtherShare(); }
  void afterEnd() override { split_.reset(); }

 private:
  std::optional<ProcessorSplit> split_;
};

ReplayChunks openReplay(const std::string& path) {
  auto opened = ReplayFile::open(path);
  if (const auto* failure = std::get_if<OpenFailure>(&opened)) {
    throw UnhandledError(openFailureMessage(path, *failure));
  }
  return ReplayChunks(std::get<ReplayFile>(std::move(opened)));
}

int decodeAndReport(const Opts& opts, Writer& out, Writer& err, std::uint64_t memoryLimit) {
  ReplayChunks file = openReplay(opts.file);
  SplitProcessors placement;
  const unsigned processors = usableProcessorCount();
  const DecodeOptions options{.inflateAhead = processors > 1,
                              .readsMayBlock = file.readsMayBlock(),
                              .fileSize = file.knownSize(),
                              .placement = &placement,
                              .memoryLimit = memoryLimit};
  auto decoded = parseReplay(file, opts.file, options);
  if (const auto* error = std::get_if<ParseError>(&decoded)) {
    err.writeLine("Parsing failed: " + renderParseError(*error));
    return 1;
  }
  const Replay& replay = std::get<Replay>(decoded);
  if (opts.outputType == OutputType::JSON) throw UnhandledError("no JSON renderer yet");
  out.useUtf8();
  ReportSettings settings = reportSettings(opts);
  settings.threads = processors;
  renderPlain(settings, replay, out);
  out.flush();
  return 0;
}

// The lines already formed go out, then the error's line. The line is formed
// in the writer's own buffer, from its pieces, so that saying memory has
// run out takes none; should the streams fail even so, the status says it.
void endUnhandled(std::string_view name, std::string_view message, Writer& out, Writer& err) noexcept {
  try {
    out.flush();
    err.startLine();
    err.appendText(name);
    err.appendPlain(": ");
    err.appendText(message);
    err.appendPlain("\r\n");
    err.commitLine();
  } catch (...) {
  }
}

std::string programNameOf(std::span<const std::string> words) {
  return std::string(programName(words.empty() ? std::string_view() : std::string_view(words.front())));
}

}  // namespace

int runTarvik(std::span<const std::string> words, Writer& out, Writer& err) {
  return runTarvik(words, out, err, replayMemoryLimit(physicalMemoryBytes()));
}

int runTarvik(std::span<const std::string> words, Writer& out, Writer& err, std::uint64_t memoryLimit) {
  const std::string name = programNameOf(words);
  try {
    auto parsed = parseCommandLine(words);
    if (const auto* exit = std::get_if<CommandLineExit>(&parsed)) {
      writeCommandLineExit(*exit, out, err);
      return exit->status;
    }
    return decodeAndReport(std::get<Opts>(std::move(parsed)), out, err, memoryLimit);
  } catch (const UnhandledError& error) {
    endUnhandled(name, error.what(), out, err);
  } catch (const std::bad_alloc&) {
    endUnhandled(name, "out of memory", out, err);
  } catch (const std::exception& error) {
    // Nothing else is expected to throw; if something does, the run still
    // ends with a message and a status rather than an abort.
    endUnhandled(name, error.what(), out, err);
  }
  return 1;
}

int statusAfterOutput(std::span<const std::string> words, int status, std::optional<int> outputError,
                      Writer& err) {
  if (status != 0 || !outputError) return status;
  err.writeLine(programNameOf(words) + ": " + outputFailureMessage(*outputError));
  return 1;
}

}  // namespace tarvik
