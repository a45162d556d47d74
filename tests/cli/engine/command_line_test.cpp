#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "cli/engine/command_line.hpp"

namespace tarvik {
namespace {

TEST(WordTest, ClassifiesWordsBeforeAnyItemSeesThem) {
  using enum Word::Class;
  struct Row {
    std::string text;
    Word::Class wordClass;
    std::string name;
    std::optional<std::string> attached;
  };
  const std::vector<Row> rows = {
      {"--show-room", LongOption, "show-room", std::nullopt},
      {"--output-type=json", LongOption, "output-type", "json"},
      {"--output-type=", LongOption, "output-type", ""},
      {"--a=b=c", LongOption, "a", "b=c"},
      {"--", LongOption, "", std::nullopt},
      {"--=x", LongOption, "", "x"},
      {"-o", ShortOption, "o", std::nullopt},
      {"-ojson", ShortOption, "o", "json"},
      {"-o=json", ShortOption, "o", "=json"},
      {"--", LongOption, "", std::nullopt},
      {"-", Positional, "", std::nullopt},
      {"", Positional, "", std::nullopt},
      {"a-b", Positional, "", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const Word word = classifyWord(row.text);
    EXPECT_EQ(word.wordClass, row.wordClass);
    EXPECT_EQ(word.name, row.name);
    EXPECT_EQ(word.attachedValue, row.attached);
  }
}

TEST(ProgramNameTest, DropsEverythingUpToTheLastSeparator) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"tarvik", "tarvik"},     {"./tarvik", "tarvik"},         {"some/dir/tarvik", "tarvik"},
      {"C:\\x\\t.exe", "t.exe"}, {"dir\\sub/tarvik", "tarvik"}, {"a/b\\c", "c"},
      {"a\\", ""},              {"/", ""},                     {"", ""},
  };
  for (const auto& [word, name] : rows) {
    SCOPED_TRACE(word);
    EXPECT_EQ(programName(word), name);
  }
}

// A table unlike the program's, for the rules its own table never reaches:
// hidden, internal and required items, single names, long keys, a footer.
struct Toy {
  bool verbose = false;
  bool quiet = false;
  bool longFlag = false;
  std::string level;
  std::string count;
  std::string input;
};

template <bool Toy::*field>
ReadResult setFlag(std::string_view, Toy& toy) {
  toy.*field = true;
  return Taken{};
}

template <std::string Toy::*field>
ReadResult setText(std::string_view word, Toy& toy) {
  toy.*field = word;
  return Taken{};
}

constexpr std::array<Item<Toy>, 6> kToyItems{{
    {ItemKind::FlagReader, {'v', "verbose"}, "", "Talk more", Visibility::Hidden, true, setFlag<&Toy::verbose>,
     CommandLineErrorKind::ErrorMsg, {}},
    {ItemKind::OptReader, {'l', "level"}, "LEVEL", "How deep", Visibility::Visible, false, setText<&Toy::level>,
     CommandLineErrorKind::ErrorMsg, {}},
    {ItemKind::OptReader, {'n', ""}, "N", "", Visibility::Visible, false, setText<&Toy::count>,
     CommandLineErrorKind::ErrorMsg, {}},
    {ItemKind::FlagReader, {'\0', "a-very-long-option-name"}, "", "Long", Visibility::Visible, true,
     setFlag<&Toy::longFlag>, CommandLineErrorKind::ErrorMsg, {}},
    {ItemKind::FlagReader, {'q', "quiet"}, "", "Never shown", Visibility::Internal, true, setFlag<&Toy::quiet>,
     CommandLineErrorKind::ErrorMsg, {}},
    {ItemKind::ArgReader, {}, "INPUT", "", Visibility::Visible, true, setText<&Toy::input>,
     CommandLineErrorKind::ErrorMsg, {}},
}};

constexpr auto kToyTable = withHelpOption(kToyItems);

const std::string kToyUsage = "Usage: toy (-l|--level LEVEL) -n N [--a-very-long-option-name] [INPUT]\n";

std::string toyPage(const std::vector<std::string>& words, bool fullDescription = true) {
  const ParserInfo<Toy> info{kToyTable, fullDescription, "", "", "Bugs: nowhere.", 3};
  auto result = runParser(info, "toy", words);
  const auto* exit = std::get_if<CommandLineExit>(&result);
  if (exit == nullptr) return "(settings)";
  EXPECT_EQ(exit->stream, ExitStream::Error);
  EXPECT_EQ(exit->status, 3);
  return exit->text;
}

TEST(EngineTest, PagesFollowVisibilityDefaultsAndNames) {
  EXPECT_EQ(toyPage({"-h"}),
            kToyUsage +
                "\n"
                "Available options:\n"
                "  -h,--help                Show this help text\n"
                "  -v,--verbose             Talk more\n"
                "  -l,--level LEVEL         How deep\n"
                "  --a-very-long-option-name Long\n"
                "\n"
                "Bugs: nowhere.\n");
  EXPECT_EQ(toyPage({"--help"}, false), kToyUsage + "\nBugs: nowhere.\n");
}

TEST(EngineTest, RequiredItemsAndPositionalsDecideTheOutcome) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
      {{"-l", "1", "-n", "2"}, "(settings)"},
      {{"in", "-n2", "-l1", "-v", "-q"}, "(settings)"},
      {{"-l", "1"}, kToyUsage},
      {{"-l", "1", "-n", "2", "a", "b"}, kToyUsage},
      {{"a", "b"}, "Invalid argument `b'\n\n" + kToyUsage},
      {{"a", "-v", "-v"}, "Invalid option `-v'\n\n" + kToyUsage},
      {{"in", "--a-very-long-option"}, "Invalid option `--a-very-long-option'\n\n" + kToyUsage},
      {{"-n"}, kToyUsage},
  };
  for (const auto& [words, page] : rows) {
    SCOPED_TRACE(testing::PrintToString(words));
    EXPECT_EQ(toyPage(words), page);
  }
}

TEST(EngineTest, ReadersFillTheSettings) {
  const ParserInfo<Toy> info{kToyTable, true, "", "", "", 1};
  auto result = runParser(info, "toy", std::vector<std::string>{"-", "--level=", "-n", "-v", "-q"});
  const Toy* toy = std::get_if<Toy>(&result);
  ASSERT_NE(toy, nullptr);
  EXPECT_EQ(toy->input, "-");
  EXPECT_EQ(toy->level, "");
  EXPECT_EQ(toy->count, "-v");
  EXPECT_FALSE(toy->verbose);
  EXPECT_TRUE(toy->quiet);
  EXPECT_FALSE(toy->longFlag);
}

}  // namespace
}  // namespace tarvik
