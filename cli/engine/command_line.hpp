#pragma once

// A small generic command-line engine. A program describes its command line
// as a constant table of items (ParserInfo); the engine matches the words
// against it and hands back either the settings value or the outcome of the
// run (a page, a stream and an exit status) for main to write. Nothing here
// writes, exits or keeps state.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarvik {

enum class ExitStream { Output, Error };

// How the run ends when the command line yields no settings. `text` holds
// plain "\n" line feeds; `verbatim` output (shell completion) must reach the
// stream with them unchanged, everything else goes through Writer::write.
struct CommandLineExit {
  ExitStream stream = ExitStream::Error;
  std::string text;
  bool verbatim = false;
  int status = 1;
};

enum class CommandLineErrorKind : std::uint8_t { ErrorMsg, ShowHelpText };

struct CommandLineError {
  CommandLineErrorKind kind = CommandLineErrorKind::ErrorMsg;
  std::string message;  // ErrorMsg only; may be empty
};

enum class ItemKind : std::uint8_t {
  OptReader,   // an option with a value
  FlagReader,  // a switch
  ArgReader,   // a positional word
};

// Lowest to highest: Internal items are never shown, Hidden ones only in the
// help table, Visible ones also in the usage line.
enum class Visibility : std::uint8_t { Internal, Hidden, Visible };

// An item's names: a short one ('\0' for none) and a long one (empty for
// none). A short name sorts before a long one.
struct ItemNames {
  char shortName = '\0';
  std::string_view longName;
};

// What a reader made of a word.
struct Declined {};
struct Taken {};
using ReadResult = std::variant<Taken, Declined, CommandLineError>;

// One entry of a program's table. The reader stores the value into the
// settings: an option's reader gets its value, a switch's reader an empty
// text, a positional's reader the word (and may decline it).
template <class Settings>
struct Item {
  ItemKind kind = ItemKind::FlagReader;
  ItemNames names;
  std::string_view metavar;
  std::string_view help;
  Visibility visibility = Visibility::Visible;
  bool hasDefault = true;  // the default itself is the settings' initial value
  ReadResult (*read)(std::string_view word, Settings& settings) = nullptr;
  // Raised when an option stands last and has no value.
  CommandLineErrorKind missingValue = CommandLineErrorKind::ErrorMsg;
  // Offered by shell completion for an option's value.
  std::span<const std::string_view> valueCompletions;
};

template <class Settings>
struct ParserInfo {
  std::span<const Item<Settings>> items;
  bool fullDescription = true;
  std::string_view programDescription;
  std::string_view header;  // no page shows it
  std::string_view footer;
  int failureStatus = 1;
};

// The same description without the readers, which is all the pages and the
// shell completion look at.
struct ItemView {
  ItemKind kind;
  ItemNames names;
  std::string_view metavar;
  std::string_view help;
  Visibility visibility;
  bool hasDefault;
  CommandLineErrorKind missingValue;
  std::span<const std::string_view> valueCompletions;
};

struct ParserView {
  std::vector<ItemView> items;
  bool fullDescription;
  std::string_view programDescription;
  std::string_view footer;
  int failureStatus;
};

// The error of a word that no item takes: "Invalid option `-x'" for an
// option word, "Invalid argument `x'" for any other.
CommandLineError invalidWord(std::string_view text);

// The first word with everything up to its last '/' or '\' removed: a view
// into it, so that it can be had without memory.
std::string_view programName(std::string_view firstWord);

// How a word presents itself, before any item looks at it.
struct Word {
  enum class Class : std::uint8_t { LongOption, ShortOption, Positional };
  Class wordClass = Class::Positional;
  std::string_view name;  // option words only
  std::optional<std::string_view> attachedValue;
};

Word classifyWord(std::string_view word);

// Whether an option word names the item: its short name or its long name,
// in full.
bool namesMatch(const ItemNames& names, const Word& word);

// The engine's access to a table's readers, whatever the settings type.
class ItemReaders {
 public:
  virtual ReadResult read(std::size_t item, std::string_view word) = 0;

 protected:
  ~ItemReaders() = default;
};

// Matches `words` (those after the program's own name) against the items.
// Returns nothing when every item ended up with a value, else how the run
// ends: the help or error page, or shell-completion output.
std::optional<CommandLineExit> matchWords(const ParserView& parser, std::string_view programName,
                                          std::span<const std::string> words, ItemReaders& readers);

template <class Settings>
ReadResult requestHelp(std::string_view /*value*/, Settings& /*settings*/) {
  return CommandLineError{CommandLineErrorKind::ShowHelpText, {}};
}

// The built-in help option: it takes a value like any option, so "-h" and
// "--help" request help whatever follows them, and also when they stand last.
template <class Settings>
constexpr Item<Settings> helpOption() {
  return {ItemKind::OptReader, {'h', "help"}, "", "Show this help text", Visibility::Hidden, true,
          &requestHelp<Settings>, CommandLineErrorKind::ShowHelpText, {}};
}

// A program's table with the help option in front.
template <class Settings, std::size_t N>
constexpr std::array<Item<Settings>, N + 1> withHelpOption(const std::array<Item<Settings>, N>& items) {
  std::array<Item<Settings>, N + 1> all{};
  all[0] = helpOption<Settings>();
  for (std::size_t i = 0; i < N; ++i) all[i + 1] = items[i];
  return all;
}

template <class Settings>
ParserView viewOf(const ParserInfo<Settings>& info) {
  ParserView view{{}, info.fullDescription, info.programDescription, info.footer, info.failureStatus};
  view.items.reserve(info.items.size());
  for (const Item<Settings>& item : info.items) {
    view.items.push_back(
        {item.kind, item.names, item.metavar, item.help, item.visibility, item.hasDefault, item.missingValue,
         item.valueCompletions});
  }
  return view;
}

template <class Settings>
std::variant<Settings, CommandLineExit> runParser(const ParserInfo<Settings>& info, std::string_view programName,
                                                  std::span<const std::string> words) {
  class TableReaders final : public ItemReaders {
   public:
    TableReaders(std::span<const Item<Settings>> items, Settings& settings) : items_(items), settings_(settings) {}
    ReadResult read(std::size_t item, std::string_view word) override { return items_[item].read(word, settings_); }

   private:
    std::span<const Item<Settings>> items_;
    Settings& settings_;
  };

  Settings settings{};
  TableReaders readers(info.items, settings);
  std::optional<CommandLineExit> exit = matchWords(viewOf(info), programName, words, readers);
  if (exit) return *std::move(exit);
  return settings;
}

}  // namespace tarvik
