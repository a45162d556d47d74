// Feeds arbitrary command lines to the option engine and this program's
// table: the input's bytes, split at every NUL byte, are the words, the
// program's own name first. Shell-completion requests come through the same
// words. Any command line must give settings or a page (or completion
// output) with its status; a crash, a leak, undefined behaviour, an outcome
// that differs between two runs or a malformed outcome is a finding.
//
// Completing a file name lists a directory. The command lines are parsed in
// a scratch directory of the fuzzer's own with fixed entries, and every
// typed path is kept inside it (see confined), so that an input lists the
// same entries every time and never walks the machine's file system.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/options/options.hpp"

namespace {

// The scratch directory, and the directory the fuzzer was started in, open
// for the whole run.
struct Directories {
  std::filesystem::path scratch;
  int scratchFd = -1;
  int startFd = -1;
};

Directories directories;

void removeScratchDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(directories.scratch, ignored);
}

void makeScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarvik-cli-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  directories.scratch = pattern;
  std::atexit(removeScratchDirectory);
  std::filesystem::create_directory(directories.scratch / "sub");
  for (const char* name : {"a.hbr", "b.hbr", ".hidden.hbr", "sub/x.hbr", "sub/y.txt"}) {
    std::ofstream(directories.scratch / name) << "x";
  }
  directories.scratchFd = open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  directories.startFd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directories.scratchFd < 0 || directories.startFd < 0) std::abort();
}

// The scratch directory is the working directory only while a command line
// is parsed: libFuzzer's own paths (corpus, artifacts) stay relative to
// where it was started.
class InScratchDirectory {
 public:
  InScratchDirectory() {
    if (fchdir(directories.scratchFd) != 0) std::abort();
  }
  ~InScratchDirectory() {
    if (fchdir(directories.startFd) != 0) std::abort();
  }
  InScratchDirectory(const InScratchDirectory&) = delete;
  InScratchDirectory& operator=(const InScratchDirectory&) = delete;
};

// Keeps a path typed into a word inside the scratch directory: no step up
// ("..", which becomes "._") and no absolute path (a '/' at the start of the
// word, or of an attached value, gets a '.' before it).
std::string confined(std::string_view word) {
  std::string text(word);
  for (std::size_t at = text.find(".."); at != std::string::npos; at = text.find("..", at + 1)) text[at + 1] = '_';
  const std::size_t equals = text.starts_with("--") ? text.find('=') : std::string::npos;
  if (equals != std::string::npos && text.compare(equals + 1, 1, "/") == 0) text.insert(equals + 1, ".");
  if (text.starts_with('/')) text.insert(0, ".");
  return text;
}

std::vector<std::string> wordsOf(std::string_view input) {
  std::vector<std::string> words;
  if (input.empty()) return words;
  for (;;) {
    const std::size_t nul = input.find('\0');
    words.push_back(confined(input.substr(0, nul)));
    if (nul == std::string_view::npos) return words;
    input.remove_prefix(nul + 1);
  }
}

void check(bool holds) {
  if (!holds) std::abort();
}

// An outcome as text, to hold two runs of the same words equal.
std::string describe(const std::variant<tarvik::Opts, tarvik::CommandLineExit>& outcome) {
  if (const auto* opts = std::get_if<tarvik::Opts>(&outcome)) return "opts " + tarvik::showOpts(*opts);
  const auto& exit = std::get<tarvik::CommandLineExit>(outcome);
  return "exit " + std::to_string(exit.status) + (exit.stream == tarvik::ExitStream::Output ? " out " : " err ") +
         (exit.verbatim ? "verbatim " : "") + exit.text;
}

// Settings name a file that is no option word; a page goes to standard
// error with status 1 and shows the usage line; completion output goes to
// standard output unchanged with status 0.
void checkOutcome(const std::variant<tarvik::Opts, tarvik::CommandLineExit>& outcome) {
  if (const auto* opts = std::get_if<tarvik::Opts>(&outcome)) {
    check(!opts->file.starts_with('-'));
    const tarvik::ReportSettings settings = tarvik::reportSettings(*opts);
    check(settings.showEvents || opts->eventTypes.empty());
    return;
  }
  const auto& exit = std::get<tarvik::CommandLineExit>(outcome);
  if (exit.stream == tarvik::ExitStream::Output) {
    check(exit.status == 0 && exit.verbatim);
    return;
  }
  check(exit.status == 1 && !exit.verbatim);
  check(exit.text.ends_with('\n'));
  check(exit.text.starts_with("Usage: ") || exit.text.find("\n\nUsage: ") != std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  makeScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> words = wordsOf(std::string_view(reinterpret_cast<const char*>(data), size));
  const InScratchDirectory inScratch;
  const auto outcome = tarvik::parseCommandLine(words);
  checkOutcome(outcome);
  check(describe(outcome) == describe(tarvik::parseCommandLine(words)));
  return 0;
}
