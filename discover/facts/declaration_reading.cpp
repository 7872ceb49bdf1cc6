#include "discover/facts/declaration_reading.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace quorbelui::discover {
namespace {

using TypedCensus::Access;

struct AccessWord {
  std::string_view word;
  Access access;
};

constexpr std::array<AccessWord, 6> kAccessWords{{{"private", Access::private_},
                                                  {"fileprivate", Access::fileprivate},
                                                  {"internal", Access::internal},
                                                  {"package", Access::package},
                                                  {"public", Access::public_},
                                                  {"open", Access::open}}};

// Attribute names that never name a property wrapper.
constexpr std::array<std::string_view, 27> kNonWrapperNames{
    "ViewBuilder",    "MainActor",        "available",
    "objc",           "IBOutlet",         "IBAction",
    "IBInspectable",  "Sendable",         "discardableResult",
    "inlinable",      "usableFromInline", "nonobjc",
    "NSManaged",      "preconcurrency",   "unchecked",
    "nonisolated",    "GKInspectable",    "testable",
    "frozen",         "inline",           "_disfavoredOverload",
    "differentiable", "backDeployed",     "_spi",
    "retroactive",    "SceneBuilder",     "ToolbarContentBuilder"};

bool isNonWrapper(std::string_view name) {
  return std::find(kNonWrapperNames.begin(), kNonWrapperNames.end(), name) != kNonWrapperNames.end();
}

std::string_view textOf(SwiftSource const& source, std::size_t index) {
  return source.tokens()[index].textIn(source.text());
}

// The indices of the tokens of a span that are not comments.
std::vector<std::size_t> codeTokens(SwiftSource const& source, TokenSpan span) {
  std::vector<std::size_t> indices;
  auto tokens = source.tokens();
  for (std::size_t i = span.first; i <= span.last && i < tokens.size(); ++i)
    if (tokens[i].kind != TokenKind::comment) indices.push_back(i);
  return indices;
}

bool isNameToken(SwiftSource const& source, std::size_t index) {
  Token const& token = source.tokens()[index];
  if (token.kind == TokenKind::identifier) return true;
  std::string_view text = textOf(source, index);
  return token.kind == TokenKind::keyword && (text == "Any" || text == "Self");
}

bool isPunctuation(SwiftSource const& source, std::size_t index, std::string_view what) {
  return source.tokens()[index].kind == TokenKind::punctuation && textOf(source, index) == what;
}

// Splits code tokens at commas outside brackets and angle clauses.
std::vector<std::vector<std::size_t>> splitAtCommas(SwiftSource const& source, std::vector<std::size_t> const& code) {
  std::vector<std::vector<std::size_t>> parts(1);
  int depth = 0;
  for (std::size_t index : code) {
    Token const& token = source.tokens()[index];
    std::string_view text = textOf(source, index);
    if (token.kind == TokenKind::punctuation) {
      if (text == "(" || text == "[" || text == "{") ++depth;
      if (text == ")" || text == "]" || text == "}") --depth;
      if (text == "," && depth == 0) {
        parts.emplace_back();
        continue;
      }
    } else if (token.kind == TokenKind::operatorSymbol && text != "->") {
      for (char c : text) depth += c == '<' ? 1 : c == '>' ? -1 : 0;
    }
    parts.back().push_back(index);
  }
  if (parts.back().empty()) parts.pop_back();
  return parts;
}

// The name tokens of an attribute `@A.B(…)`: from after `@` to the last name component.
struct AttributeSyntax {
  std::optional<TokenSpan> name;
  std::optional<TokenSpan> arguments;  // inside the parentheses
  bool hasArguments = false;
};

AttributeSyntax attributeSyntax(SwiftSource const& source, TokenSpan attribute) {
  std::vector<std::size_t> code = codeTokens(source, attribute);
  AttributeSyntax syntax;
  std::size_t k = 1;
  while (k < code.size() &&
         (source.tokens()[code[k]].kind == TokenKind::identifier ||
          source.tokens()[code[k]].kind == TokenKind::keyword || isPunctuation(source, code[k], ".")))
    ++k;
  if (k > 1) syntax.name = TokenSpan{code[1], code[k - 1]};
  if (k < code.size() && isPunctuation(source, code[k], "(")) {
    syntax.hasArguments = true;
    std::size_t close = source.partnerOf(code[k]);
    if (close != noPartner && close > code[k] + 1) syntax.arguments = TokenSpan{code[k] + 1, close - 1};
  }
  return syntax;
}

std::optional<std::string> lastNamedComponent(TypeRef const& type) {
  if (type.kind() != TypeRef::Case::named || type.path().empty()) return std::nullopt;
  return type.path().back();
}

// `@Environment(A.B.self)`: the base A.B as written, when the first argument has that form.
std::optional<TypeRef> environmentType(SwiftSource const& source, std::optional<TokenSpan> arguments) {
  if (!arguments) return std::nullopt;
  auto parts = splitAtCommas(source, codeTokens(source, *arguments));
  if (parts.empty()) return std::nullopt;
  std::vector<std::size_t> const& first = parts.front();
  // name (. name)* . self
  if (first.size() < 3 || first.size() % 2 == 0 || textOf(source, first.back()) != "self") return std::nullopt;
  std::vector<std::string> path;
  for (std::size_t k = 0; k + 1 < first.size(); k += 2) {
    if (!isNameToken(source, first[k]) || !isPunctuation(source, first[k + 1], ".")) return std::nullopt;
    path.emplace_back(textOf(source, first[k]));
  }
  return TypeRef::named(std::move(path));
}

}  // namespace

std::optional<Access> explicitAccess(SwiftSource const& source, Declaration const& declaration) {
  for (TokenSpan modifier : declaration.modifiers) {
    if (modifier.first != modifier.last) continue;
    std::string_view word = textOf(source, modifier.first);
    for (AccessWord const& entry : kAccessWords)
      if (entry.word == word) return entry.access;
  }
  return std::nullopt;
}

bool hasModifier(SwiftSource const& source, Declaration const& declaration, std::string_view name) {
  return std::any_of(declaration.modifiers.begin(), declaration.modifiers.end(),
                     [&](TokenSpan modifier) { return textOf(source, modifier.first) == name; });
}

std::vector<std::string> inheritedNames(SwiftSource const& source, Declaration const& declaration) {
  std::vector<std::string> names;
  for (TokenSpan entry : declaration.inherited)
    if (auto name = lastNamedComponent(TypeRef::fromSyntax(source, entry))) names.push_back(std::move(*name));
  return names;
}

std::vector<std::string> attributeNames(SwiftSource const& source, Declaration const& declaration) {
  std::vector<std::string> names;
  for (TokenSpan attribute : declaration.attributes) {
    AttributeSyntax syntax = attributeSyntax(source, attribute);
    if (!syntax.name) continue;
    if (auto name = lastNamedComponent(TypeRef::fromSyntax(source, *syntax.name))) names.push_back(std::move(*name));
  }
  return names;
}

std::vector<std::string> genericParameterNames(SwiftSource const& source, TokenSpan clause) {
  std::vector<std::size_t> code = codeTokens(source, clause);
  if (code.size() < 2) return {};
  // Drop the opening `<` and, when the clause closes, the closing `>`.
  code.erase(code.begin());
  std::vector<std::string> names;
  for (auto const& part : splitAtCommas(source, code)) {
    for (std::size_t index : part) {
      std::string_view text = textOf(source, index);
      if (source.tokens()[index].kind != TokenKind::identifier || text == "each") continue;
      names.emplace_back(text);
      break;
    }
  }
  return names;
}

PropertyWrapper propertyWrapper(SwiftSource const& source, Declaration const& declaration) {
  for (TokenSpan attribute : declaration.attributes) {
    AttributeSyntax syntax = attributeSyntax(source, attribute);
    if (!syntax.name) continue;
    auto name = lastNamedComponent(TypeRef::fromSyntax(source, *syntax.name));
    if (!name || isNonWrapper(*name)) continue;
    PropertyWrapper wrapper{*name, syntax.hasArguments, std::nullopt};
    if (*name == "Environment") wrapper.environmentType = environmentType(source, syntax.arguments);
    return wrapper;
  }
  return {};
}

TypeRef typeOf(SwiftSource const& source, std::optional<TokenSpan> span) {
  return span ? TypeRef::fromSyntax(source, *span) : TypeRef::unsupported("");
}

ParamDecl initializerParameter(SwiftSource const& source, Parameter const& parameter) {
  bool twoNames = parameter.label != noToken;
  std::string first(textOf(source, twoNames ? parameter.label : parameter.name));
  ParamDecl param;
  if (first != "_") param.label = first;
  param.name = twoNames ? std::string(textOf(source, parameter.name)) : first;
  param.type = typeOf(source, parameter.type);
  param.hasDefault = parameter.value.has_value();
  param.variadic = parameter.variadic;
  return param;
}

std::vector<ParamDecl> associatedValues(SwiftSource const& source, TokenSpan list) {
  std::vector<std::size_t> code = codeTokens(source, list);
  if (code.size() < 2) return {};
  // Drop the parentheses (the closing one only when the list closes).
  code.erase(code.begin());
  if (isPunctuation(source, code.back(), ")") && source.partnerOf(code.back()) == list.first) code.pop_back();
  std::vector<ParamDecl> params;
  for (auto const& part : splitAtCommas(source, code)) {
    std::size_t k = params.size();
    std::size_t typeStart = 0;
    std::vector<std::string_view> names;
    for (std::size_t n = 0; n < 2 && n + 1 < part.size(); ++n) {
      Token const& token = source.tokens()[part[n]];
      if (token.kind != TokenKind::identifier && token.kind != TokenKind::keyword) break;
      if (isPunctuation(source, part[n + 1], ":")) {
        names.clear();
        for (std::size_t m = 0; m <= n; ++m) names.push_back(textOf(source, part[m]));
        typeStart = n + 2;
        break;
      }
    }
    std::size_t typeEnd = typeStart;
    while (typeEnd < part.size() &&
           !(source.tokens()[part[typeEnd]].kind == TokenKind::operatorSymbol && textOf(source, part[typeEnd]) == "="))
      ++typeEnd;
    ParamDecl param;
    if (!names.empty() && names.front() != "_") {
      param.label = std::string(names.front());
      param.name = param.label.value();
    } else {
      param.name = names.size() == 2 ? std::string(names[1]) : "value" + std::to_string(k);
    }
    param.type = typeEnd > typeStart ? TypeRef::fromSyntax(source, {part[typeStart], part[typeEnd - 1]})
                                     : TypeRef::unsupported("");
    param.hasDefault = typeEnd < part.size();
    params.push_back(std::move(param));
  }
  return params;
}

}  // namespace quorbelui::discover
