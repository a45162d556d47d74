#include "mk_event_predicates/predicate_generator.hpp"

#include <algorithm>
#include <array>

#include "mk_event_predicates/declaration_scan.hpp"

namespace tarvik::gen {
namespace {

const Declaration* findDeclaration(const std::vector<Declaration>& declarations,
                                   std::string_view name) {
  const Declaration* found = nullptr;
  for (const Declaration& d : declarations) {
    if (d.name != name) continue;
    if (d.isDefinition) return &d;
    if (found == nullptr) found = &d;
  }
  return found;
}

// The kinds of `using X = std::variant<...>;`, split at the top-level commas;
// empty when the alias is of another form.
bool variantArguments(const std::vector<Token>& target, std::vector<std::vector<Token>>& kinds) {
  std::size_t i = 0;
  if (i < target.size() && target[i].text == "::") ++i;
  if (i + 1 < target.size() && target[i].text == "std" && target[i + 1].text == "::") i += 2;
  if (i + 1 >= target.size() || target[i].text != "variant" || target[i + 1].text != "<" ||
      target.back().text != ">") {
    return false;
  }
  std::vector<Token> current;
  int depth = 0;
  for (std::size_t j = i + 2; j + 1 < target.size(); ++j) {
    const std::string_view text = target[j].text;
    if (text == "<" || text == "(" || text == "[" || text == "{") ++depth;
    if (text == ">" || text == ")" || text == "]" || text == "}") --depth;
    if (depth == 0 && text == ",") {
      kinds.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(target[j]);
    }
  }
  if (depth != 0) return false;
  if (!current.empty()) kinds.push_back(std::move(current));
  return true;
}

bool isBuiltInTypeWord(std::string_view word) {
  static constexpr std::array<std::string_view, 14> kWords = {
      "bool",  "char",   "int",      "long",  "short", "signed", "unsigned",
      "float", "double", "void",     "auto",  "const", "volatile", "decltype"};
  return std::find(kWords.begin(), kWords.end(), word) != kWords.end();
}

// A name, possibly qualified: [::] word {:: word}.
bool isQualifiedName(const std::vector<Token>& tokens) {
  std::size_t i = (!tokens.empty() && tokens[0].text == "::") ? 1 : 0;
  if (i >= tokens.size()) return false;
  for (; i < tokens.size(); i += 2) {
    if (tokens[i].kind != Token::Kind::Word || isBuiltInTypeWord(tokens[i].text)) return false;
    if (i + 1 < tokens.size() && tokens[i + 1].text != "::") return false;
  }
  return tokens.back().kind == Token::Kind::Word;
}

KindForm kindForm(const std::vector<Token>& tokens, const Declaration* declared) {
  const bool hasArguments = std::any_of(tokens.begin(), tokens.end(),
                                        [](const Token& t) { return t.text == "<"; });
  if (hasArguments) return KindForm::Parameterised;
  if (!isQualifiedName(tokens)) return KindForm::Symbolic;
  if (declared == nullptr || declared->kind != DeclarationKind::Class) return KindForm::Undeclared;
  return declared->isTemplate ? KindForm::Parameterised : KindForm::Plain;
}

KindDeclaration readKind(const std::vector<Token>& tokens, std::size_t number,
                         const std::vector<Declaration>& declarations) {
  KindDeclaration kind;
  kind.number = number;
  kind.written = render(tokens);
  kind.name = tokens.empty() ? std::string() : std::string(tokens.back().text);
  const Declaration* declared = kind.name.empty() ? nullptr : findDeclaration(declarations, kind.name);
  kind.form = tokens.empty() ? KindForm::Symbolic : kindForm(tokens, declared);
  if (declared != nullptr && kind.form != KindForm::Plain && kind.form != KindForm::Symbolic) {
    kind.written += " (declared as " + render(*declared) + ")";
  }
  return kind;
}

Generation failure(std::string message) { return Generation{{}, std::move(message)}; }

}  // namespace

std::string notADatatype(std::string_view found) {
  return "Expected a datatype, got " + std::string(found);
}

std::string unhandledVariant(std::string_view kind) {
  return "Unhandled variant " + std::string(kind);
}

Generation predicateDecls(const KindDeclaration& kind) {
  if (kind.form != KindForm::Plain) return failure(unhandledVariant(kind.written));
  const std::string signature = "bool is" + kind.name + "(const Event& event)";
  return Generation{{signature + ";",
                     signature + " { return event.index() == " + std::to_string(kind.number) +
                         "; }"},
                    {}};
}

Generation mkEventPredicates(std::string_view source, std::string_view typeName) {
  const std::vector<Declaration> declarations = scanDeclarations(source);
  const Declaration* type = findDeclaration(declarations, typeName);
  if (type == nullptr) return failure(notADatatype("nothing named " + std::string(typeName)));
  std::vector<std::vector<Token>> kinds;
  if (type->kind != DeclarationKind::Alias || type->isTemplate ||
      !variantArguments(type->aliasTarget, kinds)) {
    return failure(notADatatype(render(*type)));
  }
  Generation result;
  std::vector<std::string> names;
  for (std::size_t number = 0; number < kinds.size(); ++number) {
    const KindDeclaration kind = readKind(kinds[number], number, declarations);
    // Two kinds of one name would give two predicates of one name.
    if (std::find(names.begin(), names.end(), kind.name) != names.end()) {
      return failure(unhandledVariant(kind.written + " (a second kind of that name)"));
    }
    names.push_back(kind.name);
    Generation pair = predicateDecls(kind);
    if (!pair.ok()) return pair;
    for (std::string& declaration : pair.declarations) {
      result.declarations.push_back(std::move(declaration));
    }
  }
  return result;
}

GeneratedFiles predicateFiles(const std::vector<std::string>& declarations,
                              std::string_view eventInclude, std::string_view headerInclude) {
  const std::string banner = "// Generated by mk_event_predicates from " + std::string(eventInclude) +
                             "; changes here are overwritten.\n";
  GeneratedFiles files;
  files.header = banner + "#pragma once\n\n#include \"" + std::string(eventInclude) +
                 "\"\n\nnamespace tarvik {\n\n// True exactly for the events of the kind in the name.\n";
  files.source = banner + "#include \"" + std::string(headerInclude) + "\"\n\nnamespace tarvik {\n\n";
  for (std::size_t i = 0; i < declarations.size(); ++i) {
    (i % 2 == 0 ? files.header : files.source) += declarations[i] + "\n";
  }
  files.header += "\n}  // namespace tarvik\n";
  files.source += "\n}  // namespace tarvik\n";
  return files;
}

}  // namespace tarvik::gen
