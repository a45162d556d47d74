#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::gen {

// How a kind of the variant is written. Only a plain kind gets a predicate:
// a template specialisation brings its own type parameters, and a type built
// with symbols (pointer, reference, array, cv-qualifier, built-in type) is no
// named kind at all.
enum class KindForm {
  Plain,          // a name (possibly qualified) of a non-template struct or class of the header
  Parameterised,  // Kind<T>, or a name the header declares as a template
  Symbolic,       // Kind*, const Kind, Kind[2], int, ...
  Undeclared,     // a name the header declares as no struct or class
};

struct KindDeclaration {
  std::string name;     // unqualified
  std::size_t number;   // place in the variant, from 0
  KindForm form;
  std::string written;  // as written in the variant
};

// Declarations in order, or the message that stops the build.
struct Generation {
  std::vector<std::string> declarations;
  std::string error;

  [[nodiscard]] bool ok() const { return error.empty(); }
};

std::string notADatatype(std::string_view found);
std::string unhandledVariant(std::string_view kind);

// The signature and the definition of the predicate for one kind.
Generation predicateDecls(const KindDeclaration& kind);

// Predicates for every kind of `typeName`, which `source` must declare as
// `using typeName = std::variant<Kind, ...>;`. Whatever the type's name, the
// predicates take an Event.
Generation mkEventPredicates(std::string_view source, std::string_view typeName);

struct GeneratedFiles {
  std::string header;
  std::string source;
};

// The header holds the signatures, the source file the definitions.
GeneratedFiles predicateFiles(const std::vector<std::string>& declarations,
                              std::string_view eventInclude, std::string_view headerInclude);

}  // namespace tarvik::gen
