#include "mk_event_predicates/declaration_scan.hpp"

#include <cctype>

namespace tarvik::gen {
namespace {

bool isWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view source) : s_(source) {}

  std::vector<Token> run() {
    while (i_ < s_.size()) step();
    return std::move(tokens_);
  }

 private:
  void step() {
    const char c = s_[i_];
    if (c == '\n') {
      lineStart_ = true;
      ++i_;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i_;
    } else if (startsWith("//")) {
      skipPast("\n", false);
    } else if (startsWith("/*")) {
      skipPast("*/", true);
    } else if (c == '#' && lineStart_) {
      skipDirective();
    } else {
      lineStart_ = false;
      token();
    }
  }

  void token() {
    const std::size_t start = i_;
    const char c = s_[i_];
    Token::Kind kind = Token::Kind::Punct;
    if (isWordStart(c)) {
      while (i_ < s_.size() && isWordChar(s_[i_])) ++i_;
      if (i_ < s_.size() && s_[i_] == '"' && s_[i_ - 1] == 'R') {
        rawString();
        kind = Token::Kind::Literal;
      } else {
        kind = Token::Kind::Word;
      }
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      while (i_ < s_.size() && (isWordChar(s_[i_]) || s_[i_] == '.' || s_[i_] == '\'')) ++i_;
      kind = Token::Kind::Number;
    } else if (c == '"' || c == '\'') {
      quoted(c);
      kind = Token::Kind::Literal;
    } else if (startsWith("::")) {
      i_ += 2;
    } else {
      ++i_;
    }
    tokens_.push_back(Token{kind, s_.substr(start, i_ - start), start});
  }

  void quoted(char quote) {
    ++i_;
    while (i_ < s_.size() && s_[i_] != quote && s_[i_] != '\n') i_ += s_[i_] == '\\' ? 2 : 1;
    if (i_ < s_.size()) ++i_;
  }

  void rawString() {
    const std::size_t open = s_.find('(', i_);
    if (open == std::string_view::npos) {
      i_ = s_.size();
      return;
    }
    std::string close(1, ')');
    close.append(s_.substr(i_ + 1, open - i_ - 1));
    close += '"';
    i_ = open;
    skipPast(close, true);
  }

  void skipDirective() {
    while (i_ < s_.size() && s_[i_] != '\n') i_ += (s_[i_] == '\\' && i_ + 1 < s_.size()) ? 2 : 1;
  }

  bool startsWith(std::string_view text) const { return s_.substr(i_, text.size()) == text; }

  void skipPast(std::string_view end, bool includeEnd) {
    const std::size_t at = s_.find(end, i_);
    if (at == std::string_view::npos) {
      i_ = s_.size();
    } else {
      i_ = includeEnd ? at + end.size() : at;
    }
  }

  std::string_view s_;
  std::size_t i_ = 0;
  bool lineStart_ = true;
  std::vector<Token> tokens_;
};

bool is(const Token& token, std::string_view text) { return token.text == text; }

bool isClassKey(const Token& token) {
  return is(token, "struct") || is(token, "class") || is(token, "union");
}

// Past "template <...>" heads and [[attributes]] at `i`.
std::size_t skipPrefixes(const std::vector<Token>& t, std::size_t i, bool& isTemplate) {
  while (i < t.size()) {
    if (is(t[i], "template") && i + 1 < t.size() && is(t[i + 1], "<")) {
      isTemplate = true;
      int depth = 0;
      for (++i; i < t.size(); ++i) {
        if (is(t[i], "<")) ++depth;
        if (is(t[i], ">") && --depth == 0) break;
      }
      ++i;
    } else if (is(t[i], "[") && i + 1 < t.size() && is(t[i + 1], "[")) {
      while (i < t.size() && !(is(t[i], "]") && i + 1 < t.size() && is(t[i + 1], "]"))) ++i;
      i += 2;
    } else {
      return i;
    }
  }
  return i;
}

bool opensNamespace(const std::vector<Token>& t, std::size_t i, std::size_t& body) {
  if (i < t.size() && is(t[i], "inline")) ++i;
  if (i < t.size() && is(t[i], "extern") && i + 2 < t.size() &&
      t[i + 1].kind == Token::Kind::Literal && is(t[i + 2], "{")) {
    body = i + 3;
    return true;
  }
  if (i >= t.size() || !is(t[i], "namespace")) return false;
  for (++i; i < t.size() && (t[i].kind == Token::Kind::Word || is(t[i], "::")); ++i) {
  }
  if (i >= t.size() || !is(t[i], "{")) return false;
  body = i + 1;
  return true;
}

void classify(Declaration& d) {
  const std::vector<Token>& t = d.tokens;
  std::size_t i = skipPrefixes(t, 0, d.isTemplate);
  if (i >= t.size()) return;
  if (is(t[i], "using")) {
    if (i + 2 < t.size() && t[i + 1].kind == Token::Kind::Word && is(t[i + 2], "=")) {
      d.kind = DeclarationKind::Alias;
      d.name = t[i + 1].text;
      d.isDefinition = true;
      d.aliasTarget.assign(t.begin() + static_cast<std::ptrdiff_t>(i + 3), t.end() - 1);
    }
    return;
  }
  if (is(t[i], "typedef")) {
    d.kind = DeclarationKind::Alias;
    d.isDefinition = true;
    if (t.size() >= 2 && t[t.size() - 2].kind == Token::Kind::Word) d.name = t[t.size() - 2].text;
    d.aliasTarget.assign(t.begin() + static_cast<std::ptrdiff_t>(i + 1), t.end() - 2);
    return;
  }
  const bool isEnum = is(t[i], "enum");
  if (isEnum || isClassKey(t[i])) {
    ++i;
    if (isEnum && i < t.size() && isClassKey(t[i])) ++i;
    i = skipPrefixes(t, i, d.isTemplate);
    // Out of line, a nested class is declared by its qualified name.
    while (i + 2 < t.size() && t[i].kind == Token::Kind::Word && is(t[i + 1], "::")) i += 2;
    if (i < t.size() && t[i].kind == Token::Kind::Word) {
      d.kind = isEnum ? DeclarationKind::Enum : DeclarationKind::Class;
      d.name = t[i].text;
      for (const Token& token : t) d.isDefinition = d.isDefinition || is(token, "{");
    }
    return;
  }
  for (std::size_t j = i; j < t.size(); ++j) {
    if (is(t[j], "(") || is(t[j], "=") || is(t[j], "{") || is(t[j], ";") || is(t[j], "[")) {
      if (j > i && t[j - 1].kind == Token::Kind::Word) {
        d.kind = DeclarationKind::Value;
        d.name = t[j - 1].text;
        d.isDefinition = true;
      }
      return;
    }
  }
}

// The declaration starting at `i`: up to its ";" or, for a function body,
// its closing "}".
std::size_t declarationEnd(const std::vector<Token>& t, std::size_t i) {
  bool isTemplate = false;
  const std::size_t head = skipPrefixes(t, i, isTemplate);
  const bool endsWithSemicolon =
      head < t.size() && (isClassKey(t[head]) || is(t[head], "enum") || is(t[head], "using") ||
                          is(t[head], "typedef"));
  bool sawEquals = false;
  int depth = 0;
  for (std::size_t j = i; j < t.size(); ++j) {
    const std::string_view text = t[j].text;
    if (text == "(" || text == "[" || text == "{") ++depth;
    if (text == ")" || text == "]" || text == "}") --depth;
    if (depth == 0 && text == "=") sawEquals = true;
    if (depth == 0 && text == ";") return j + 1;
    if (depth == 0 && text == "}" && !sawEquals && !endsWithSemicolon) return j + 1;
  }
  return t.size();
}

}  // namespace

std::vector<Token> tokenize(std::string_view source) { return Tokenizer(source).run(); }

std::vector<Declaration> scanDeclarations(std::string_view source) {
  const std::vector<Token> t = tokenize(source);
  std::vector<Declaration> declarations;
  std::size_t i = 0;
  while (i < t.size()) {
    std::size_t body = 0;
    if (is(t[i], "}") || is(t[i], ";")) {
      ++i;  // the end of a namespace, or an empty declaration
    } else if (opensNamespace(t, i, body)) {
      i = body;
    } else {
      const std::size_t end = declarationEnd(t, i);
      Declaration d;
      d.tokens.assign(t.begin() + static_cast<std::ptrdiff_t>(i),
                      t.begin() + static_cast<std::ptrdiff_t>(end));
      classify(d);
      declarations.push_back(std::move(d));
      i = end;
    }
  }
  return declarations;
}

namespace {

// Joins tokens with one blank wherever the source had whitespace or a comment
// between them.
class Renderer {
 public:
  void append(const Token& token) { append(token.text, token.offset); }
  void append(std::string_view piece, std::size_t offset) {
    if (!text_.empty() && offset > end_) text_ += ' ';
    text_ += piece;
    end_ = offset + piece.size();
  }
  // Stands for a whole class or enum body, whose closing brace is `close`.
  void elideBody(const Token& close) {
    text_ += " ... }";
    end_ = close.offset + 1;
  }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
  std::size_t end_ = 0;
};

}  // namespace

std::string render(const std::vector<Token>& tokens) {
  Renderer out;
  for (const Token& token : tokens) out.append(token);
  return out.take();
}

std::string render(const Declaration& declaration) {
  if (declaration.kind != DeclarationKind::Class && declaration.kind != DeclarationKind::Enum) {
    return render(declaration.tokens);
  }
  Renderer out;
  int depth = 0;
  for (const Token& token : declaration.tokens) {
    if (is(token, "{")) {
      if (depth++ == 0) out.append(token);
    } else if (is(token, "}")) {
      if (--depth == 0) out.elideBody(token);
    } else if (depth == 0) {
      out.append(token);
    }
  }
  return out.take();
}

}  // namespace tarvik::gen
