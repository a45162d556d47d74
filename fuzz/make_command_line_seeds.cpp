// Writes the command-line fuzzer's seed inputs into the directory named on
// the command line: one file a command line, its words joined by NUL bytes,
// the program's own name first.

#include <cstdio>
#include <string>
#include <vector>

#include "seed_file.hpp"

namespace {

struct Seed {
  const char* name;
  std::vector<std::string> words;
};

const std::vector<Seed> kSeeds = {
    {"empty", {}},
    {"no-words", {"tarvik"}},
    {"everything", {"tarvik", "-r", "-d", "-p", "-e", "-t", "both", "replay.hbr"}},
    {"attached-values", {"/usr/local/bin/tarvik", "--output-type=json", "a.hbr", "-tsecond", "-f", "chat,np, m"}},
    {"unknown-value", {"tarvik", "-o", "xml", "replay.hbr"}},
    {"value-like-option", {"tarvik", "-t", "-r", "a.hbr"}},
    {"failing-word-after-file", {"tarvik", "replay.hbr", "--bogus", "--help"}},
    {"joined-switches", {"tarvik", "-rp", "replay.hbr"}},
    {"help", {"tarvik", "-o", "json", "--help=x"}},
    {"completion-script", {"tarvik", "--bash-completion-script", "/usr/bin/tarvik"}},
    {"complete-option",
     {"tarvik", "--bash-completion-index", "1", "--bash-completion-word", "tarvik", "--bash-completion-word", "--s"}},
    {"complete-value",
     {"tarvik", "--bash-completion-index", "2", "--bash-completion-word", "tarvik", "--bash-completion-word", "-f",
      "--bash-completion-word", "c"}},
    {"complete-file",
     {"tarvik", "--bash-completion-index=2", "--bash-completion-word=tarvik", "--bash-completion-word=-r",
      "--bash-completion-word=sub/"}},
    {"complete-hidden-file",
     {"tarvik", "--bash-completion-index", "1", "--bash-completion-word", "tarvik", "--bash-completion-word", ".h"}},
    {"completion-mixed", {"tarvik", "a.hbr", "--bash-completion-index", "x", "-r"}},
};

bool writeSeed(const std::string& directory, const Seed& seed) {
  std::string bytes;
  for (std::size_t i = 0; i < seed.words.size(); ++i) {
    if (i != 0) bytes += '\0';
    bytes += seed.words[i];
  }
  return tarvik::fuzz::writeSeedFile(directory, seed.name, bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  for (const Seed& seed : kSeeds) {
    if (!writeSeed(argv[1], seed)) {
      std::fprintf(stderr, "%s: cannot write the seeds into %s\n", argv[0], argv[1]);
      return 1;
    }
  }
  return 0;
}
