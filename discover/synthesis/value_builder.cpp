// One value by the shape of its type: a sample first, then optionals,
// collections, tuples, closures, project types, aliases and the table of
// well-known types.

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "discover/synthesis/placeholder_synthesizer.hpp"
#include "discover/synthesis/swift_string_literal.hpp"

namespace quorbelui::discover {
namespace {

// Reason templates: the inserted value goes between the two halves.
constexpr std::string_view kOpaqueBefore = "`some ";
constexpr std::string_view kOpaqueAfter = "` is an opaque type; nothing can name a value of it";
constexpr std::string_view kExistentialBefore = "`any ";
constexpr std::string_view kExistentialAfter = "` is an existential; the concrete type is unknown";
constexpr std::string_view kUnsupportedAfter = "` cannot be built from its declaration";
constexpr std::string_view kAliasTooDeep = "alias chain deeper than ";
constexpr std::string_view kMissingAfter =
    "` is not declared in the scanned tree and has no built-in placeholder; add a `QuorbelFixtures` sample for it";

// Any constant address on a domain reserved for examples.
constexpr std::string_view kPlaceholderAddress = "https://example.com";

std::unordered_map<std::string_view, std::string_view> const& fixedPlaceholders() {
  static std::unordered_map<std::string_view, std::string_view> const table{
      {"Int", "1"},
      {"Int8", "1"},
      {"Int16", "1"},
      {"Int32", "1"},
      {"Int64", "1"},
      {"UInt", "1"},
      {"UInt8", "1"},
      {"UInt16", "1"},
      {"UInt32", "1"},
      {"UInt64", "1"},
      {"Double", "1.0"},
      {"Float", "1.0"},
      {"CGFloat", "1.0"},
      {"TimeInterval", "1.0"},
      {"Character", "\"a\""},
      {"Bool", "false"},
      {"Decimal", "Decimal(1)"},
      {"Date", "Date(timeIntervalSince1970: 0)"},
      {"UUID", "UUID(uuidString: \"00000000-0000-0000-0000-000000000000\")!"},
      {"Data", "Data()"},
      {"Color", "Color.gray"},
      {"CGSize", "CGSize.zero"},
      {"CGPoint", "CGPoint.zero"},
      {"CGRect", "CGRect.zero"},
      {"EmptyView", "EmptyView()"},
      {"AnyView", "AnyView(EmptyView())"},
  };
  return table;
}

bool isSymbolName(std::string const& hint) {
  static std::unordered_set<std::string> const names{"systemname", "symbolname", "systemimage", "iconname", "sfsymbol"};
  std::string lower = hint;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return names.count(lower) > 0;
}

// The word a `String` placeholder holds.
std::string placeholderWord(std::string const& hint) {
  if (isSymbolName(hint)) return "star";
  return hint.empty() ? "text" : hint;
}

// The table's expression for a named type without arguments, or none.
std::optional<std::string> tablePlaceholder(std::string const& name, std::string const& hint) {
  if (name == "String") return swiftStringLiteral(placeholderWord(hint));
  if (name == "Text") return "Text(" + swiftStringLiteral(hint.empty() ? "text" : hint) + ")";
  if (name == "URL") return "URL(string: " + swiftStringLiteral(kPlaceholderAddress) + ")!";
  auto entry = fixedPlaceholders().find(name);
  if (entry == fixedPlaceholders().end()) return std::nullopt;
  return std::string(entry->second);
}

Built literal(std::string text) { return Built{std::move(text), true, false, {}}; }

bool failedWithFixture(Outcome<Built> const& outcome) {
  auto const* blocked = std::get_if<BlockedValue>(&outcome);
  return blocked && blocked->kind == BlockedValue::Kind::fixture;
}

}  // namespace

BlockedValue PlaceholderSynthesizer::missingPlaceholder(TypeRef const& type, std::string const& path) const {
  std::string rendered = type.rendered();
  return BlockedValue{rendered, path, "`" + rendered + std::string(kMissingAfter), BlockedValue::Kind::plain};
}

Outcome<Built> PlaceholderSynthesizer::build(TypeRef const& type, std::string const& name, std::string const& path,
                                             int depth, std::vector<std::string> const& stack) const {
  if (std::optional<FixtureMember> sample = fixture(type, 0)) {
    Outcome<FixtureUse> use = useFixture(*sample, type.rendered(), path);
    if (auto* blocked = std::get_if<BlockedValue>(&use)) return *blocked;
    FixtureUse& used = std::get<FixtureUse>(use);
    return Built{std::move(used.text), false, true, std::move(used.needs)};
  }
  auto fail = [&](std::string reason) {
    return BlockedValue{type.rendered(), path, std::move(reason), BlockedValue::Kind::plain};
  };
  switch (type.kind()) {
    case TypeRef::Case::optional: {
      Outcome<Built> wrapped = build(type.wrapped(), name, path, depth, stack);
      if (succeeded(wrapped) || failedWithFixture(wrapped)) return wrapped;
      return literal("nil");
    }
    case TypeRef::Case::array: {
      Outcome<Built> element = build(type.wrapped(), name, path, depth, stack);
      if (failedWithFixture(element)) return element;
      if (!succeeded(element)) return literal("[]");
      Built const& value = std::get<Built>(element);
      return Built{"[" + value.text + "]", true, value.fixture, value.needs};
    }
    case TypeRef::Case::dictionary: {
      Outcome<Built> key = build(type.key(), name, path, depth, stack);
      Outcome<Built> value = build(type.value(), name, path, depth, stack);
      if (succeeded(key) && succeeded(value)) {
        Built const& k = std::get<Built>(key);
        Built const& v = std::get<Built>(value);
        Built out{"[" + k.text + ": " + v.text + "]", true, k.fixture || v.fixture, k.needs};
        mergeNeeds(out.needs, v.needs);
        return out;
      }
      if (failedWithFixture(key)) return key;
      if (failedWithFixture(value)) return value;
      return literal("[:]");
    }
    case TypeRef::Case::tuple: {
      Built out = literal("(");
      for (std::size_t i = 0; i < type.elements().size(); ++i) {
        Outcome<Built> element = build(type.elements()[i], name, path, depth, stack);
        if (!succeeded(element)) return element;
        Built const& value = std::get<Built>(element);
        out.text += (i > 0 ? ", " : "") + value.text;
        out.fixture = out.fixture || value.fixture;
        mergeNeeds(out.needs, value.needs);
      }
      out.text += ")";
      return out;
    }
    case TypeRef::Case::function: {
      std::string parameters;
      for (std::size_t i = 0; i < type.params().size(); ++i) parameters += i > 0 ? ", _" : " _";
      if (!type.params().empty()) parameters += " in";
      if (type.result() == TypeRef()) return literal("{" + parameters + " }");
      Outcome<Built> result = build(type.result(), name, path, depth, stack);
      if (!succeeded(result)) return result;
      Built const& value = std::get<Built>(result);
      return Built{"{" + parameters + " " + value.text + " }", true, value.fixture, value.needs};
    }
    case TypeRef::Case::opaque: return fail(std::string(kOpaqueBefore) + type.text() + std::string(kOpaqueAfter));
    case TypeRef::Case::existential:
      return fail(std::string(kExistentialBefore) + type.text() + std::string(kExistentialAfter));
    case TypeRef::Case::unsupported: return fail("`" + type.text() + std::string(kUnsupportedAfter));
    case TypeRef::Case::named: break;
  }

  std::vector<TypeDecl const*> declarations = index().resolve(type.path());
  if (!declarations.empty()) return buildProjectType(declarations, type.args(), type, path, depth, stack);
  if (type.path().size() == 1 && type.args().empty()) {
    auto alias = index().aliases.find(type.path().front());
    if (alias != index().aliases.end()) {
      if (depth < context_.maxDepth) return build(alias->second, name, path, depth + 1, stack);
      return fail(std::string(kAliasTooDeep) + std::to_string(context_.maxDepth));
    }
  }
  std::string last = type.path().empty() ? std::string() : type.path().back();
  if (!type.args().empty()) {
    if (type.args().size() == 1 && (last == "Binding" || last == "Set")) {
      Outcome<Built> inner = build(type.args().front(), name, path, depth + 1, stack);
      if (last == "Binding") {
        if (!succeeded(inner)) return inner;
        Built const& value = std::get<Built>(inner);
        return Built{".constant(" + value.text + ")", true, value.fixture, value.needs};
      }
      if (failedWithFixture(inner)) return inner;
      if (!succeeded(inner)) return literal("[]");
      Built const& value = std::get<Built>(inner);
      return Built{"[" + value.text + "]", true, value.fixture, value.needs};
    }
    return missingPlaceholder(type, path);
  }
  if (std::optional<std::string> text = tablePlaceholder(last, name)) return literal(std::move(*text));
  return missingPlaceholder(type, path);
}

}  // namespace quorbelui::discover
