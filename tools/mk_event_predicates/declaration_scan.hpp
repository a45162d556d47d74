#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::gen {

// Just enough of C++ to find the declarations at namespace scope of a header:
// comments, preprocessor lines and literal contents are skipped, and every
// declaration is split off whole.

struct Token {
  enum class Kind { Word, Number, Literal, Punct };
  Kind kind;
  std::string_view text;
  std::size_t offset;  // into the source, to tell where whitespace stood
};

std::vector<Token> tokenize(std::string_view source);

enum class DeclarationKind {
  Alias,       // using X = ...; or typedef ... X;
  Class,       // struct, class or union
  Enum,
  Value,       // function or variable
  Other,       // using-directives, using-declarations, static_assert, ...
};

struct Declaration {
  DeclarationKind kind = DeclarationKind::Other;
  std::string name;
  bool isTemplate = false;
  bool isDefinition = false;  // a forward declaration of a class or enum is not
  std::vector<Token> tokens;  // from the first token to the closing ; or }
  std::vector<Token> aliasTarget;  // the tokens after "=" of an alias
};

std::vector<Declaration> scanDeclarations(std::string_view source);

// The declaration's tokens as written, without comments, whitespace runs
// collapsed to one blank, and class and enum bodies shown as "{ ... }".
std::string render(const Declaration& declaration);
std::string render(const std::vector<Token>& tokens);

}  // namespace tarvik::gen
