#include "cli/engine/completion.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/options/options.hpp"
#include "tests/support/tool_runner.hpp"

namespace tarvik {
namespace {

// A fresh directory with a few entries to complete file names against.
class CompletionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = testing::makeTemporaryDirectory("tarvik-completion");
    for (const char* name : {"alpha.hbr", "beta.hbr", ".alpha.hbr"}) std::ofstream(directory_ / name) << "x";
    std::filesystem::create_directory(directory_ / "alps");
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  std::string in(const std::string& name) const { return (directory_ / name).string(); }

  std::filesystem::path directory_;
};

std::vector<std::string> candidates(const std::vector<std::string>& words, std::size_t index) {
  return completionCandidates(viewOf(optsParserInfo), words, index);
}

using Lines = std::vector<std::string>;

TEST_F(CompletionTest, OffersOptionNamesValuesOrFiles) {
  const std::vector<std::tuple<std::vector<std::string>, std::size_t, Lines>> rows = {
      {{"tarvik", "--show-p"}, 1, {"--show-players"}},
      {{"tarvik", "--s"}, 1, {"--show-room", "--show-discs", "--show-players", "--show-events"}},
      {{"tarvik", "-"},
       1,
       {"-h", "--help", "-o", "--output-type", "-r", "--show-room", "-d", "--show-discs", "-p", "--show-players",
        "-e", "--show-events", "-t", "--time-format", "-f", "--event-types"}},
      {{"tarvik", "--bash"}, 1, {}},
      {{"tarvik", "-o", ""}, 2, {"plain", "json"}},
      {{"tarvik", "--output-type"}, 2, {"plain", "json"}},  // bash drops the empty word being typed
      {{"tarvik", "-t", "s"}, 2, {"second"}},
      {{"tarvik", "-t", "S"}, 2, {}},
      {{"tarvik", "x.hbr", "-f", "c"}, 3, {"change-avatar", "chat"}},
      {{"tarvik", "-f", "-o", "-"}, 3, {"-h", "--help", "-o", "--output-type", "-r", "--show-room", "-d",
                                        "--show-discs", "-p", "--show-players", "-e", "--show-events", "-t",
                                        "--time-format", "-f", "--event-types"}},
      {{"tarvik", "-r", in("al")}, 2, {in("alpha.hbr"), in("alps")}},
      {{"tarvik", "-t", "both", in("")}, 3, {in("alpha.hbr"), in("alps"), in("beta.hbr")}},
      {{"tarvik", in(".a")}, 1, {in(".alpha.hbr")}},
      {{"tarvik", "-ojson", in("b")}, 2, {in("beta.hbr")}},
      {{"tarvik", in("nothing/here")}, 1, {}},
      {{"tarvik"}, 0, {}},
  };
  for (const auto& [words, index, expected] : rows) {
    SCOPED_TRACE(::testing::PrintToString(words) + " at " + std::to_string(index));
    EXPECT_EQ(candidates(words, index), expected);
  }
}

// Names are UTF-8 on every system; '\\' separates folders where the system
// says so, and is part of a name elsewhere.
TEST_F(CompletionTest, FileNamesAcrossSystems) {
  std::filesystem::create_directory(directory_ / u8"\u00fcber");
  std::ofstream(directory_ / u8"\u00fcber" / u8"\u65e5\u672c.hbr") << "x";
  const std::string base = directory_.string();
  const std::string uber = "\xC3\xBC" "ber";
  std::vector<std::pair<std::string, Lines>> rows = {
      {base + "/" + uber + "/", {base + "/" + uber + "/\xE6\x97\xA5\xE6\x9C\xAC.hbr"}},
      {base + "/\xC3\xBC", {base + "/" + uber}},
  };
  if (testing::backslashSeparatesFolders()) {
    rows.push_back({base + "\\al", {base + "\\alpha.hbr", base + "\\alps"}});
    rows.push_back({base + "/" + uber + "\\\xE6", {base + "/" + uber + "\\\xE6\x97\xA5\xE6\x9C\xAC.hbr"}});
  } else {
    std::ofstream(directory_ / "back\\slash.hbr") << "x";
    rows.push_back({base + "/back\\s", {base + "/back\\slash.hbr"}});
    rows.push_back({base + "\\al", {}});
  }
  for (const auto& [typed, expected] : rows) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(candidates({"tarvik", typed}, 1), expected);
  }
}

TEST_F(CompletionTest, MalformedRequestsEndWithAPage) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
      {{"tarvik", "--bash-completion-index", "x"}, "Invalid completion index `x'\n\n"},
      {{"tarvik", "--bash-completion-index", "1", "--bash-completion-index", "2"},
       "Invalid option `--bash-completion-index'\n\n"},
      {{"tarvik", "--bash-completion-script"}, ""},
  };
  for (const auto& [words, message] : rows) {
    SCOPED_TRACE(::testing::PrintToString(words));
    const auto result = parseCommandLine(words);
    const auto* exit = std::get_if<CommandLineExit>(&result);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->stream, ExitStream::Error);
    EXPECT_EQ(exit->status, 1);
    EXPECT_TRUE(exit->text.starts_with(message + "Usage: tarvik ")) << exit->text;
  }
}

#ifdef TARVIK_TOOL_PATH

std::string outputOf(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  pclose(pipe);
  return output;
}

// Sources the script the tool prints into bash and completes as bash would.
TEST_F(CompletionTest, BashCompletesThroughTheGeneratedScript) {
  if (!testing::canRunBash()) GTEST_SKIP() << "a test process on this system cannot start bash to source the script";
  const std::string tool = TARVIK_TOOL_PATH;
  const std::string script = in("complete.bash");
  ASSERT_EQ(std::system(("'" + tool + "' --bash-completion-script '" + tool + "' > '" + script + "'").c_str()), 0);
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"COMP_WORDS=(tarvik -t \"\"); COMP_CWORD=2", "<frame>\n<second>\n<both>\n"},
      {"COMP_WORDS=(tarvik -o j); COMP_CWORD=2", "<json>\n"},
      {"COMP_WORDS=(tarvik --show-p); COMP_CWORD=1", "<--show-players>\n"},
      {"COMP_WORDS=(tarvik a.hbr -f c); COMP_CWORD=3", "<change-avatar>\n<chat>\n"},
      {"COMP_WORDS=(tarvik -r al); COMP_CWORD=2", "<alpha.hbr>\n<alps>\n"},
  };
  for (const auto& [words, expected] : rows) {
    SCOPED_TRACE(words);
    std::ofstream(in("run.bash")) << ". ./complete.bash\n"
                                  << words << "\n_tarvik\nprintf '<%s>\\n' \"${COMPREPLY[@]}\"\n";
    EXPECT_EQ(outputOf("cd '" + directory_.string() + "' && bash --norc --noprofile run.bash"), expected);
  }
}

#else

TEST_F(CompletionTest, BashCompletesThroughTheGeneratedScript) { GTEST_SKIP() << "the tool is not built"; }

#endif

}  // namespace
}  // namespace tarvik
