#include "cli/engine/command_line.hpp"

#include <algorithm>
#include <vector>

#include "cli/engine/completion.hpp"
#include "cli/engine/pages.hpp"

namespace tarvik {
namespace {

// One pass of the matching loop over the words.
class Matcher {
 public:
  Matcher(const ParserView& parser, std::span<const std::string> words, ItemReaders& readers)
      : parser_(parser), words_(words), readers_(readers), matched_(parser.items.size(), false) {}

  bool wordsLeft() const { return next_ < words_.size(); }

  // Matches the next word (and the value word it consumes, if any).
  std::optional<CommandLineError> matchNext() {
    const std::string& text = words_[next_++];
    const Word word = classifyWord(text);
    if (isCompletionWord(word)) return completion_.take(word.name, text, takeValue(word));
    for (std::size_t item = 0; item < parser_.items.size(); ++item) {
      if (matched_[item]) continue;
      ReadResult result = offer(item, word, text);
      if (std::holds_alternative<Declined>(result)) continue;
      if (auto* error = std::get_if<CommandLineError>(&result)) return std::move(*error);
      matched_[item] = true;
      return std::nullopt;
    }
    return invalidWord(text);
  }

  bool settingsComplete() const {
    for (std::size_t item = 0; item < parser_.items.size(); ++item) {
      if (!matched_[item] && !parser_.items[item].hasDefault) return false;
    }
    return true;
  }

  const CompletionRequest& completion() const { return completion_; }

 private:
  static bool isCompletionWord(const Word& word) {
    return word.wordClass == Word::Class::LongOption && isCompletionOption(word.name);
  }

  // The attached value, else the next word whatever it looks like.
  std::optional<std::string_view> takeValue(const Word& word) {
    if (word.attachedValue) return word.attachedValue;
    if (!wordsLeft()) return std::nullopt;
    return words_[next_++];
  }

  ReadResult offer(std::size_t index, const Word& word, std::string_view text) {
    const ItemView& item = parser_.items[index];
    switch (item.kind) {
      case ItemKind::OptReader: {
        if (!namesMatch(item.names, word)) return Declined{};
        const std::optional<std::string_view> value = takeValue(word);
        if (!value) return CommandLineError{item.missingValue, {}};
        return readers_.read(index, *value);
      }
      case ItemKind::FlagReader:
        if (!namesMatch(item.names, word) || word.attachedValue) return Declined{};
        return readers_.read(index, {});
      case ItemKind::ArgReader:
        return readers_.read(index, text);
    }
    return Declined{};
  }

  const ParserView& parser_;
  std::span<const std::string> words_;
  ItemReaders& readers_;
  std::vector<bool> matched_;
  std::size_t next_ = 0;
  CompletionRequest completion_;
};

CommandLineExit pageExit(const ParserView& parser, std::string text) {
  return {ExitStream::Error, std::move(text), false, parser.failureStatus};
}

}  // namespace

CommandLineError invalidWord(std::string_view text) {
  const bool option = !text.empty() && text[0] == '-';
  std::string message = option ? "Invalid option `" : "Invalid argument `";
  message += text;
  message += '\'';
  return {CommandLineErrorKind::ErrorMsg, std::move(message)};
}

std::string_view programName(std::string_view firstWord) {
  const std::size_t separator = firstWord.find_last_of("/\\");
  return separator == std::string_view::npos ? firstWord : firstWord.substr(separator + 1);
}

bool namesMatch(const ItemNames& names, const Word& word) {
  switch (word.wordClass) {
    case Word::Class::ShortOption:
      return names.shortName != '\0' && word.name[0] == names.shortName;
    case Word::Class::LongOption:
      return !names.longName.empty() && word.name == names.longName;
    case Word::Class::Positional:
      return false;
  }
  return false;
}

Word classifyWord(std::string_view text) {
  Word word;
  if (text.starts_with("--")) {
    word.wordClass = Word::Class::LongOption;
    const std::string_view rest = text.substr(2);
    const std::size_t equals = rest.find('=');
    word.name = rest.substr(0, equals);
    if (equals != std::string_view::npos) word.attachedValue = rest.substr(equals + 1);
  } else if (text.size() >= 2 && text[0] == '-') {
    word.wordClass = Word::Class::ShortOption;
    word.name = text.substr(1, 1);
    if (text.size() > 2) word.attachedValue = text.substr(2);
  }
  return word;
}

std::optional<CommandLineExit> matchWords(const ParserView& parser, std::string_view programName,
                                          std::span<const std::string> words, ItemReaders& readers) {
  Matcher matcher(parser, words, readers);
  while (matcher.wordsLeft()) {
    std::optional<CommandLineError> error = matcher.matchNext();
    if (!error) continue;
    if (error->kind == CommandLineErrorKind::ShowHelpText) return pageExit(parser, helpPage(parser, programName));
    // Once the settings could be built, a failing word ends the parse with
    // the bare usage line: the words from there on are simply left over.
    const std::string_view message = matcher.settingsComplete() ? std::string_view() : error->message;
    return pageExit(parser, errorPage(parser, programName, message));
  }
  if (matcher.completion().requested()) {
    return CommandLineExit{ExitStream::Output, completionOutput(parser, programName, matcher.completion()), true, 0};
  }
  if (matcher.settingsComplete()) return std::nullopt;
  return pageExit(parser, errorPage(parser, programName, {}));
}

}  // namespace tarvik
