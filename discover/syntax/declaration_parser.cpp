#include "discover/syntax/declaration_parser.hpp"

#include <algorithm>
#include <iterator>

#include "discover/syntax/bracket_table.hpp"
#include "discover/syntax/word_set.hpp"

namespace quorbelui::discover {
namespace {

constexpr std::string_view modifierWords[]{
    "private",     "fileprivate", "internal", "package",     "public",     "open",     "static",    "class",
    "final",       "override",    "mutating", "nonmutating", "lazy",       "weak",     "unowned",   "optional",
    "required",    "convenience", "dynamic",  "nonisolated", "indirect",   "isolated", "consuming", "borrowing",
    "distributed", "prefix",      "postfix",  "infix",       "__consuming"};

constexpr std::string_view typeWords[]{"struct", "class", "enum", "actor", "protocol"};

// Declarations read no further than their name: skipped to their end.
constexpr std::string_view skippedWords[]{"subscript", "deinit",          "import", "associatedtype",
                                          "operator",  "precedencegroup", "macro"};

// Reserved words that may continue a type.
constexpr std::string_view typeKeywords[]{"Any", "Self", "inout", "throws", "rethrows", "repeat"};

// Statements of top-level code whose blocks are read like the file itself.
constexpr std::string_view statementWords[]{"if", "guard", "for", "while", "repeat", "do", "catch", "defer", "else"};

constexpr std::string_view memberWords[]{"extension", "var", "let", "init", "func", "case", "typealias"};

// Each word list as a set, built once (one instance per list).
template <auto const& words>
WordSet const& wordSet() {
  static WordSet const set(words);
  return set;
}

class Parser {
 public:
  Parser(std::string_view text, std::vector<Token> const& tokens, PartnerTable const& partners)
      : text_(text), tokens_(tokens), partners_(partners), positionOf_(tokens.size(), noToken) {
    bool pendingBreak = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      pendingBreak = pendingBreak || tokens[i].lineBreakBefore;
      if (tokens[i].kind == TokenKind::comment) continue;
      positionOf_[i] = code_.size();
      code_.push_back(i);
      breakBefore_.push_back(pendingBreak);
      pendingBreak = false;
    }
  }

  DeclarationTree run() {
    struct Frame {
      std::size_t end;    // position of the closing brace, or of the enclosing end when unclosed
      bool closed;        // whether a brace at `end` is to be stepped over
      std::size_t owner;  // the declaration whose members these are, or noToken
    };
    std::vector<Frame> frames{{code_.size(), false, noToken}};
    std::size_t p = 0;
    while (true) {
      Frame frame = frames.back();
      if (p >= frame.end) {
        if (frames.size() == 1) break;
        frames.pop_back();
        p = frame.end + (frame.closed ? 1 : 0);
        continue;
      }
      bool statement = frame.owner == noToken && isWord(p) && wordSet<statementWords>().contains(textAt(p));
      Member member = statement ? parseStatementHead(p, frame.end) : parseMember(p, frame.end);
      p = member.next;
      if (!member.declaration && member.block == noToken) continue;
      if (member.block != noToken && frames.size() > maxDeclarationDepth) {
        p = blockEnd(member.block, frame.end);
        continue;
      }
      std::size_t owner = frame.owner;
      if (member.declaration) {
        owner = tree_.declarations.size();
        tree_.declarations.push_back(std::move(*member.declaration));
        (frame.owner == noToken ? tree_.topLevel : tree_.declarations[frame.owner].members).push_back(owner);
      }
      if (member.block != noToken) {
        std::size_t close = closeOf(member.block);
        bool closed = close != noToken && close < frame.end;
        frames.push_back({closed ? close : frame.end, closed, owner});
        p = member.block + 1;
      }
    }
    return std::move(tree_);
  }

 private:
  struct Member {
    std::size_t next;
    std::optional<Declaration> declaration;
    std::size_t block = noToken;  // position of the `{` of a member block
  };

  std::string_view textAt(std::size_t p) const {
    return p < code_.size() ? tokens_[code_[p]].textIn(text_) : std::string_view();
  }
  TokenKind kindAt(std::size_t p) const { return tokens_[code_[p]].kind; }
  bool isWord(std::size_t p) const {
    return p < code_.size() && (kindAt(p) == TokenKind::identifier || kindAt(p) == TokenKind::keyword);
  }
  // Punctuation tokens are single characters, so the first byte tells them apart.
  bool isPunctuation(std::size_t p, std::string_view what) const {
    return p < code_.size() && kindAt(p) == TokenKind::punctuation && text_[tokens_[code_[p]].begin] == what.front();
  }
  bool isOperator(std::size_t p, std::string_view what) const {
    return p < code_.size() && kindAt(p) == TokenKind::operatorSymbol && textAt(p) == what;
  }
  TokenSpan span(std::size_t from, std::size_t to) const { return {code_[from], code_[to - 1]}; }
  std::optional<TokenSpan> spanIfAny(std::size_t from, std::size_t to) const {
    if (to <= from) return std::nullopt;
    return span(from, to);
  }

  // The position of the partner of the bracket at p, or noToken.
  std::size_t closeOf(std::size_t p) const {
    std::uint32_t partner = partners_[code_[p]];
    return partner == noPartnerEntry || partner < code_[p] ? noToken : positionOf_[partner];
  }
  bool opensBracket(std::size_t p) const {
    return isPunctuation(p, "(") || isPunctuation(p, "[") || isPunctuation(p, "{") ||
           kindAt(p) == TokenKind::stringHead;
  }
  // The position after the bracketed run opening at p, kept within end.
  std::size_t blockEnd(std::size_t p, std::size_t end) const {
    std::size_t close = closeOf(p);
    return close == noToken || close >= end ? end : close + 1;
  }
  // One step forward, over a whole bracketed run when one opens at p.
  std::size_t step(std::size_t p, std::size_t end) const { return opensBracket(p) ? blockEnd(p, end) : p + 1; }

  // `class` is a modifier when the modifiers after it lead to a member (`class func`), else a type.
  bool isModifierAt(std::size_t p, std::size_t end) const {
    if (!isWord(p) || !wordSet<modifierWords>().contains(textAt(p))) return false;
    if (textAt(p) != "class") return true;
    std::size_t q = afterModifier(p, end);
    while (q < end && isWord(q) && textAt(q) != "class" && wordSet<modifierWords>().contains(textAt(q)))
      q = afterModifier(q, end);
    return q < end && (wordSet<memberWords>().contains(textAt(q)) || wordSet<skippedWords>().contains(textAt(q)));
  }
  std::size_t afterModifier(std::size_t p, std::size_t end) const {
    return p + 1 < end && isPunctuation(p + 1, "(") && !breakBefore_[p + 1] ? blockEnd(p + 1, end) : p + 1;
  }

  bool isDeclarationStart(std::size_t p, std::size_t end) const {
    if (p >= end) return false;
    if (p > 0 && isPunctuation(p - 1, ".")) return false;
    TokenKind kind = kindAt(p);
    if (kind == TokenKind::conditionDirective || kind == TokenKind::poundKeyword || isPunctuation(p, "@")) return true;
    if (!isWord(p)) return false;
    std::string_view word = textAt(p);
    return wordSet<typeWords>().contains(word) || wordSet<memberWords>().contains(word) ||
           wordSet<skippedWords>().contains(word) || isModifierAt(p, end);
  }

  bool startsStatementLine(std::size_t p) const {
    return breakBefore_[p] && isWord(p) && wordSet<statementWords>().contains(textAt(p));
  }

  // After a token that starts nothing: on to the next declaration or statement line at this depth.
  std::size_t skipToDeclaration(std::size_t p, std::size_t end) const {
    p = step(p, end);
    while (p < end && !isDeclarationStart(p, end) && !startsStatementLine(p)) p = step(p, end);
    return p;
  }

  // To the end of a declaration or statement read no further: a `;` or a declaration on a new line.
  std::size_t skipRest(std::size_t p, std::size_t end) const {
    p = step(p, end);
    while (p < end && !isPunctuation(p, ";") && !(breakBefore_[p] && isDeclarationStart(p, end)) &&
           !startsStatementLine(p))
      p = step(p, end);
    return p;
  }

  std::size_t skipDirective(std::size_t p, std::size_t end) const {
    std::string_view word = textAt(p);
    ++p;
    if (word == "#if" || word == "#elseif")
      while (p < end && !breakBefore_[p]) ++p;
    return p;
  }

  std::size_t skipAttribute(std::size_t p, std::size_t end) const {
    ++p;  // `@`
    while (isWord(p) && p < end) {
      ++p;
      if (!isPunctuation(p, ".")) break;
      ++p;
    }
    if (p < end && isPunctuation(p, "(") && !breakBefore_[p]) p = blockEnd(p, end);
    return p;
  }

  // The angle depth change of an operator token made of `<` and `>` (and `?`, `!`, `&`, `...`).
  static int angleChange(std::string_view op) {
    if (op == "->") return 0;
    int change = 0;
    for (char c : op) change += c == '<' ? 1 : c == '>' ? -1 : 0;
    return change;
  }

  // A `<…>` clause starting at p; returns the position after it.
  std::size_t skipAngles(std::size_t p, std::size_t end) const {
    int depth = 0;
    do {
      if (kindAt(p) == TokenKind::operatorSymbol) depth += angleChange(textAt(p));
      p = step(p, end);
    } while (p < end && depth > 0 && !isPunctuation(p, "{") && !isPunctuation(p, ";"));
    return p;
  }

  // A type from p: returns the position after its last token.
  std::size_t parseType(std::size_t p, std::size_t end) const {
    std::size_t start = p;
    int angle = 0;
    while (p < end) {
      if (breakBefore_[p] && isDeclarationStart(p, end)) break;  // a missing type
      if (p > start && breakBefore_[p] && angle == 0) {
        std::string_view previous = textAt(p - 1);
        if (previous != "->" && previous != "&" && previous != ".") break;
      }
      TokenKind kind = kindAt(p);
      std::string_view t = textAt(p);
      if (kind == TokenKind::punctuation) {
        if (t == "(" || t == "[") {
          p = blockEnd(p, end);
          continue;
        }
        if (t == "." || t == "@" || (angle > 0 && t == ",")) {
          ++p;
          continue;
        }
        break;
      }
      if (kind == TokenKind::operatorSymbol) {
        if (angle == 0 && t.find('=') != std::string_view::npos) break;
        angle += angleChange(t);
        if (angle < 0) break;
        ++p;
        continue;
      }
      if (kind == TokenKind::keyword && t == "where" && angle == 0) break;
      if (kind == TokenKind::keyword && angle == 0 && p > start && textAt(p - 1) != "." &&
          !wordSet<typeKeywords>().contains(t))
        break;
      if (kind == TokenKind::identifier || kind == TokenKind::keyword || kind == TokenKind::number ||
          kind == TokenKind::stringLiteral) {
        ++p;
        continue;
      }
      break;
    }
    return p;
  }

  // An expression after `=`: to a `,`, `;`, `}`, an observer block or a declaration on a new line.
  std::size_t parseExpression(std::size_t p, std::size_t end) const {
    std::size_t start = p;
    while (p < end) {
      if (p > start && breakBefore_[p] && isDeclarationStart(p, end)) break;
      if (isPunctuation(p, ",") || isPunctuation(p, ";") || isPunctuation(p, "}")) break;
      if (isPunctuation(p, "{") && opensObservers(p)) break;
      p = step(p, end);
    }
    return p;
  }

  // The first word of the accessor block at p, past attributes and modifiers.
  std::string_view firstAccessorWord(std::size_t p) const {
    ++p;
    while (p < code_.size() && (isPunctuation(p, "@") || textAt(p) == "mutating" || textAt(p) == "nonmutating")) {
      p = isPunctuation(p, "@") ? skipAttribute(p, code_.size()) : p + 1;
    }
    return isWord(p) ? textAt(p) : std::string_view();
  }
  bool opensObservers(std::size_t p) const {
    std::string_view word = firstAccessorWord(p);
    return word == "willSet" || word == "didSet";
  }
  AccessorKind accessorKind(std::size_t p) const {
    std::string_view word = firstAccessorWord(p);
    if (word == "willSet" || word == "didSet") return AccessorKind::observers;
    if (word == "get" || word == "set" || word == "_read" || word == "_modify" || word == "init")
      return AccessorKind::getSet;
    return AccessorKind::computed;
  }

  bool isName(std::size_t p, std::size_t end) const {
    return p < end && (kindAt(p) == TokenKind::identifier || (kindAt(p) == TokenKind::keyword && textAt(p) == "_"));
  }

  // Each reader below takes what it names at p when it is there, moving p past it.
  std::optional<TokenSpan> readGenericClause(std::size_t& p, std::size_t end) const {
    if (p >= end || kindAt(p) != TokenKind::operatorSymbol || !textAt(p).starts_with("<")) return std::nullopt;
    std::size_t from = p;
    p = skipAngles(p, end);
    return span(from, p);
  }
  std::optional<TokenSpan> readWhereClause(std::size_t& p, std::size_t end) const {
    if (p >= end || textAt(p) != "where") return std::nullopt;
    std::size_t from = p;
    while (p < end && !isPunctuation(p, "{") && !(breakBefore_[p] && p > from && isDeclarationStart(p, end)))
      p = step(p, end);
    return span(from, p);
  }
  // The type after the operator or punctuation `introducer` (`:`, `->`, `=`).
  std::optional<TokenSpan> readTypeAfter(std::string_view introducer, std::size_t& p, std::size_t end) const {
    if (p >= end || textAt(p) != introducer) return std::nullopt;
    std::size_t from = p + 1;
    p = parseType(from, end);
    return spanIfAny(from, p);
  }
  std::optional<TokenSpan> readValue(std::size_t& p, std::size_t end) const {
    if (p >= end || !isOperator(p, "=")) return std::nullopt;
    std::size_t from = p + 1;
    p = parseExpression(from, end);
    return spanIfAny(from, p);
  }

  // The head of a top-level statement, up to the block it opens (when one opens before the next declaration).
  Member parseStatementHead(std::size_t p, std::size_t end) const {
    ++p;
    while (p < end && !isPunctuation(p, "{") && !isPunctuation(p, ";") && !isPunctuation(p, "}") &&
           !(breakBefore_[p] && isDeclarationStart(p, end)))
      p = step(p, end);
    if (p < end && isPunctuation(p, "{")) return {p, std::nullopt, p};
    return {p, std::nullopt};
  }

  Member parseMember(std::size_t p, std::size_t end) {
    std::size_t start = p;
    if (kindAt(p) == TokenKind::conditionDirective) return {skipDirective(p, end), std::nullopt};
    if (isPunctuation(p, ";") || isPunctuation(p, "}")) return {p + 1, std::nullopt};
    Declaration declaration{};
    int conditionDepth = 0;  // `#if` blocks opened among the attributes
    while (p < end) {
      if (isPunctuation(p, "@")) {
        std::size_t after = skipAttribute(p, end);
        if (conditionDepth == 0) declaration.attributes.push_back(span(p, after));
        p = after;
      } else if (kindAt(p) == TokenKind::conditionDirective) {
        if (textAt(p) == "#if") ++conditionDepth;
        if (textAt(p) == "#endif" && conditionDepth > 0) --conditionDepth;
        p = skipDirective(p, end);
      } else if (isModifierAt(p, end)) {
        std::size_t after = afterModifier(p, end);
        declaration.modifiers.push_back(span(p, after));
        p = after;
      } else {
        break;
      }
    }
    if (p >= end) return {p, std::nullopt};
    declaration.introducer = code_[p];
    std::string_view word = isWord(p) ? textAt(p) : std::string_view();
    if (kindAt(p) == TokenKind::poundKeyword) return {skipFreestandingMacro(p, end), std::nullopt};
    if (wordSet<skippedWords>().contains(word)) return {skipRest(p, end), std::nullopt};
    if (wordSet<typeWords>().contains(word) || word == "extension") return parseTypeDeclaration(declaration, p, end);
    if (word == "var" || word == "let") return parseVariable(declaration, p, end);
    if (word == "init" || word == "func") return parseFunction(declaration, p, end);
    if (word == "case") return parseCases(declaration, p, end);
    if (word == "typealias") return parseTypeAlias(declaration, p, end);
    return {p == start ? skipToDeclaration(p, end) : p, std::nullopt};
  }

  std::size_t skipFreestandingMacro(std::size_t p, std::size_t end) const {
    ++p;
    if (p < end && isPunctuation(p, "(") && !breakBefore_[p]) p = blockEnd(p, end);
    if (p < end && isPunctuation(p, "{")) p = blockEnd(p, end);
    return p;
  }

  // The inheritance list, `where` clause and member block after a type's name.
  Member parseTypeDeclaration(Declaration& declaration, std::size_t p, std::size_t end) {
    bool extension = textAt(p) == "extension";
    declaration.kind = extension ? DeclarationKind::extension : DeclarationKind::typeDeclaration;
    ++p;
    if (extension) {
      std::size_t after = parseType(p, end);
      declaration.extendedType = spanIfAny(p, after);
      if (!declaration.extendedType) return {skipToDeclaration(p - 1, end), std::nullopt};
      p = after;
    } else {
      if (!isName(p, end)) return {skipToDeclaration(p - 1, end), std::nullopt};
      declaration.name = code_[p++];
      declaration.genericParameters = readGenericClause(p, end);
    }
    if (isPunctuation(p, ":")) {
      do {
        std::size_t from = p + 1;
        p = parseType(from, end);
        if (auto type = spanIfAny(from, p)) declaration.inherited.push_back(*type);
      } while (p < end && isPunctuation(p, ",") && p > 0);
    }
    declaration.whereClause = readWhereClause(p, end);
    if (p < end && isPunctuation(p, "{")) {
      std::size_t close = closeOf(p);
      declaration.body = span(p, close == noToken || close >= end ? end : close + 1);
      return {p, std::move(declaration), p};
    }
    return {p, std::move(declaration)};
  }

  Member parseVariable(Declaration& declaration, std::size_t p, std::size_t end) {
    declaration.kind = DeclarationKind::variable;
    ++p;
    while (p < end) {
      std::size_t from = p;
      if (isName(p, end))
        ++p;
      else if (isPunctuation(p, "("))
        p = blockEnd(p, end);
      else
        break;
      Binding binding;
      binding.pattern = span(from, p);
      binding.type = readTypeAfter(":", p, end);
      binding.value = readValue(p, end);
      if (p < end && isPunctuation(p, "{")) {
        binding.accessors = accessorKind(p);
        p = blockEnd(p, end);
      }
      declaration.bindings.push_back(binding);
      if (p >= end || !isPunctuation(p, ",")) break;
      ++p;
    }
    if (declaration.bindings.empty()) return {skipToDeclaration(p - 1, end), std::nullopt};
    return {p, std::move(declaration)};
  }

  Member parseFunction(Declaration& declaration, std::size_t p, std::size_t end) {
    bool initializer = textAt(p) == "init";
    declaration.kind = initializer ? DeclarationKind::initializer : DeclarationKind::function;
    ++p;
    if (initializer) {
      if (p < end && (isOperator(p, "?") || isOperator(p, "!")) && !breakBefore_[p]) declaration.name = code_[p++];
    } else {
      if (p >= end || !(isName(p, end) || kindAt(p) == TokenKind::operatorSymbol))
        return {skipToDeclaration(p - 1, end), std::nullopt};
      declaration.name = code_[p++];
    }
    declaration.genericParameters = readGenericClause(p, end);
    if (p >= end || !isPunctuation(p, "(")) return {skipRest(p - 1, end), std::nullopt};
    std::size_t close = blockEnd(p, end);
    parseParameters(declaration, p + 1, close - 1 > p ? close - 1 : p + 1);
    p = close;
    while (p < end && isWord(p)) {
      std::string_view word = textAt(p);
      if (word == "async" || word == "reasync") {
        declaration.isAsync = true;
      } else if (word == "throws" || word == "rethrows") {
        declaration.throws = true;
        if (p + 1 < end && isPunctuation(p + 1, "(")) {
          std::size_t after = blockEnd(p + 1, end);
          declaration.thrownType = spanIfAny(p + 2, after - 1);
          p = after;
          continue;
        }
      } else {
        break;
      }
      ++p;
    }
    declaration.result = readTypeAfter("->", p, end);
    declaration.whereClause = readWhereClause(p, end);
    if (p < end && isPunctuation(p, "{")) p = blockEnd(p, end);
    return {p, std::move(declaration)};
  }

  // The parameters between positions from and to (the parentheses excluded).
  void parseParameters(Declaration& declaration, std::size_t from, std::size_t to) const {
    std::size_t p = from;
    while (p < to) {
      Parameter parameter;
      while (p < to && isPunctuation(p, "@")) p = skipAttribute(p, to);
      if (isName(p, to) && isName(p + 1, to)) parameter.label = code_[p++];
      if (isName(p, to)) parameter.name = code_[p++];
      if (p < to && isPunctuation(p, ":")) {
        std::size_t typeStart = p + 1;
        std::size_t after = parseType(typeStart, to);
        std::size_t typeEnd = after;
        if (typeEnd > typeStart && isOperator(typeEnd - 1, "...")) {
          parameter.variadic = true;
          --typeEnd;
        }
        parameter.type = spanIfAny(typeStart, typeEnd);
        p = after;
      }
      if (p < to && isOperator(p, "=")) {
        std::size_t after = p + 1;
        while (after < to && !isPunctuation(after, ",")) after = step(after, to);
        parameter.value = spanIfAny(p + 1, after);
        p = after;
      }
      if (parameter.name != noToken) declaration.parameters.push_back(parameter);
      while (p < to && !isPunctuation(p, ",")) p = step(p, to);
      ++p;
    }
  }

  Member parseCases(Declaration& declaration, std::size_t p, std::size_t end) {
    declaration.kind = DeclarationKind::enumCase;
    ++p;
    while (p < end && isName(p, end)) {
      CaseElement element;
      element.name = code_[p++];
      if (p < end && isPunctuation(p, "(")) {
        std::size_t after = blockEnd(p, end);
        element.associated = span(p, after);
        p = after;
      }
      element.rawValue = readValue(p, end);
      declaration.cases.push_back(element);
      if (p >= end || !isPunctuation(p, ",")) break;
      ++p;
    }
    if (declaration.cases.empty()) return {skipToDeclaration(p - 1, end), std::nullopt};
    return {p, std::move(declaration)};
  }

  Member parseTypeAlias(Declaration& declaration, std::size_t p, std::size_t end) {
    declaration.kind = DeclarationKind::typeAlias;
    ++p;
    if (!isName(p, end)) return {skipToDeclaration(p - 1, end), std::nullopt};
    declaration.name = code_[p++];
    declaration.genericParameters = readGenericClause(p, end);
    declaration.result = readTypeAfter("=", p, end);
    return {p, std::move(declaration)};
  }

  std::string_view text_;
  std::vector<Token> const& tokens_;
  PartnerTable const& partners_;
  std::vector<std::size_t> code_;        // indices of the tokens that are not comments
  std::vector<bool> breakBefore_;        // per code position: a line break (or a comment holding one) before it
  std::vector<std::size_t> positionOf_;  // token index to code position
  DeclarationTree tree_;
};

}  // namespace

DeclarationTree parseDeclarations(std::string_view text, std::vector<Token> const& tokens,
                                  PartnerTable const& partners) {
  return Parser(text, tokens, partners).run();
}

}  // namespace quorbelui::discover
