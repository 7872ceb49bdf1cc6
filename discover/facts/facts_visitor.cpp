#include "discover/facts/facts_visitor.hpp"

#include <algorithm>
#include <utility>

#include "discover/facts/declaration_reading.hpp"
#include "discover/facts/fixture_diagnostics.hpp"

namespace quorbelui::discover {
namespace {

using TypedCensus::Access;

constexpr std::string_view kFactsVisitorFixturesName = "QuorbelFixtures";
constexpr std::string_view kFixturesFileName = "QuorbelFixtures.swift";

bool isFixturesPath(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return (slash == std::string_view::npos ? path : path.substr(slash + 1)) == kFixturesFileName;
}

std::string dottedPath(std::vector<std::string> const& path) {
  std::string out;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i > 0) out += '.';
    out += path[i];
  }
  return out;
}

std::optional<DeclKind> declKindOf(std::string_view word) {
  if (word == "struct") return DeclKind::struct_;
  if (word == "class") return DeclKind::class_;
  if (word == "enum") return DeclKind::enum_;
  if (word == "actor") return DeclKind::actor;
  if (word == "protocol") return DeclKind::protocol;
  return std::nullopt;
}

bool isComputed(AccessorKind accessors) {
  return accessors == AccessorKind::getSet || accessors == AccessorKind::computed;
}

}  // namespace

FactsVisitor::FactsVisitor(std::string path, SwiftSource const& tree)
    : source_(tree), identifiers_(tree), isFixturesFile_(isFixturesPath(path)) {
  facts_.path = std::move(path);
}

std::size_t FactsVisitor::lineOfToken(std::size_t index) const { return source_.lineOf(source_.tokens()[index].begin); }

Access FactsVisitor::memberAccess(Declaration const& declaration) const {
  if (auto access = explicitAccess(source_, declaration)) return *access;
  return frames_.empty() ? Access::internal : frames_.back().accessDefaultForMembers;
}

bool FactsVisitor::visitTypeDeclaration(Declaration const& declaration) {
  std::string_view text = source_.text();
  auto tokens = source_.tokens();
  DeclKind kind = declKindOf(tokens[declaration.introducer].textIn(text)).value_or(DeclKind::struct_);
  std::string name(tokens[declaration.name].textIn(text));
  Frame const* parent = frames_.empty() ? nullptr : &frames_.back();
  bool hasQualifiedParent = parent && !parent->qualified.empty();

  TypeDecl type;
  type.kind = kind;
  type.name = name;
  type.qualified = hasQualifiedParent ? parent->qualified + "." + name : name;
  type.file = facts_.path;
  type.line = lineOfToken(declaration.introducer);
  type.ownAccess =
      explicitAccess(source_, declaration).value_or(parent ? parent->accessDefaultForMembers : Access::internal);
  if (hasQualifiedParent) type.parent = parent->qualified;
  if (kind != DeclKind::protocol && declaration.genericParameters)
    type.generics = genericParameterNames(source_, *declaration.genericParameters);
  type.inherited = inheritedNames(source_, declaration);
  type.attributes = attributeNames(source_, declaration);
  type.isFinalOrOpen = hasModifier(source_, declaration, "final") || hasModifier(source_, declaration, "open");
  if (declaration.body) type.referenced = identifiers_.namesIn(*declaration.body);

  Frame frame;
  frame.qualified = type.qualified;
  frame.isFixtures = !parent && name == kFactsVisitorFixturesName && isFixturesFile_;
  frame.typeIndex = facts_.types.size();
  facts_.types.push_back(std::move(type));
  frames_.push_back(std::move(frame));
  return true;
}

void FactsVisitor::endTypeDeclaration(Declaration const&) {
  if (!frames_.empty()) frames_.pop_back();
}

bool FactsVisitor::visitExtension(Declaration const& declaration) {
  TypeRef extended = typeOf(source_, declaration.extendedType);
  Frame frame;
  if (extended.kind() == TypeRef::Case::named) frame.extendedPath = extended.path();
  std::optional<Access> access = explicitAccess(source_, declaration);
  if (!access)
    frame.accessDefaultForMembers = Access::internal;
  else if (*access == Access::private_ || *access == Access::fileprivate)
    frame.accessDefaultForMembers = Access::fileprivate;
  else
    frame.accessDefaultForMembers = *access;
  frame.isFixtures =
      frame.extendedPath.size() == 1 && frame.extendedPath.front() == kFactsVisitorFixturesName && isFixturesFile_;
  frame.qualified = dottedPath(frame.extendedPath);
  frame.isExtension = true;
  frame.extensionInherited = inheritedNames(source_, declaration);
  if (declaration.body) frame.extensionReferenced = identifiers_.namesIn(*declaration.body);
  frames_.push_back(std::move(frame));
  return true;
}

void FactsVisitor::endExtension(Declaration const&) {
  if (frames_.empty()) return;
  Frame frame = std::move(frames_.back());
  frames_.pop_back();
  if (frame.extendedPath.empty()) return;
  facts_.extensions.push_back({std::move(frame.extendedPath), std::move(frame.extensionInherited),
                               std::move(frame.extensionInits), facts_.path, std::move(frame.extensionReferenced)});
}

bool FactsVisitor::visitVariable(Declaration const& declaration) {
  if (frames_.empty()) return false;
  Frame const& frame = frames_.back();
  bool isStatic = hasModifier(source_, declaration, "static") || hasModifier(source_, declaration, "class");
  if (frame.isFixtures) {
    if (isStatic) recordFixtureProperties(declaration);
    return false;
  }
  if (!isStatic && !frame.isExtension && frame.typeIndex) recordStoredProperties(declaration, frame);
  return false;
}

void FactsVisitor::recordStoredProperties(Declaration const& declaration, Frame const& frame) {
  auto tokens = source_.tokens();
  std::string_view text = source_.text();
  bool isLet = tokens[declaration.introducer].textIn(text) == "let";
  bool isLazy = hasModifier(source_, declaration, "lazy");
  Access access = memberAccess(declaration);
  PropertyWrapper wrapper = propertyWrapper(source_, declaration);

  std::vector<StoredProperty> found;
  std::optional<TypeRef> carried;
  for (auto binding = declaration.bindings.rbegin(); binding != declaration.bindings.rend(); ++binding) {
    if (binding->type) carried = TypeRef::fromSyntax(source_, *binding->type);
    Token const& pattern = tokens[binding->pattern.first];
    if (binding->pattern.first != binding->pattern.last || pattern.kind != TokenKind::identifier) continue;
    if (isComputed(binding->accessors)) continue;
    found.push_back({std::string(pattern.textIn(text)), carried, binding->value.has_value(), isLet, isLazy, access,
                     wrapper.name, wrapper.hasArguments, wrapper.environmentType});
  }
  std::vector<StoredProperty>& stored = facts_.types[*frame.typeIndex].stored;
  for (auto property = found.rbegin(); property != found.rend(); ++property) {
    bool known = std::any_of(stored.begin(), stored.end(),
                             [&](StoredProperty const& other) { return other.name == property->name; });
    if (!known) stored.push_back(std::move(*property));
  }
}

void FactsVisitor::recordFixtureProperties(Declaration const& declaration) {
  auto tokens = source_.tokens();
  std::string_view text = source_.text();
  Access access = memberAccess(declaration);
  std::optional<TypeRef> carried;
  for (auto binding = declaration.bindings.rbegin(); binding != declaration.bindings.rend(); ++binding) {
    if (binding->type) carried = TypeRef::fromSyntax(source_, *binding->type);
    Token const& pattern = tokens[binding->pattern.first];
    if (binding->pattern.first != binding->pattern.last || pattern.kind != TokenKind::identifier) continue;
    std::string name(pattern.textIn(text));
    std::size_t line = lineOfToken(binding->pattern.first);
    std::string location = facts_.path + ":" + std::to_string(line);
    if (!carried) {
      facts_.diagnostics.push_back(fixtureDiagnostic(FixtureProblem::noTypeAnnotation, name, location));
    } else if (carried->kind() == TypeRef::Case::opaque) {
      facts_.diagnostics.push_back(fixtureDiagnostic(FixtureProblem::someTypedProperty, name, location));
    } else {
      facts_.fixtures.push_back({std::move(name), false, *carried, facts_.path, line, access});
    }
  }
}

bool FactsVisitor::visitInitializer(Declaration const& declaration) {
  if (frames_.empty() || frames_.back().isFixtures) return false;
  InitDecl init;
  for (Parameter const& parameter : declaration.parameters)
    init.params.push_back(initializerParameter(source_, parameter));
  init.failable = declaration.name != noToken;
  init.throwing = declaration.throws;
  init.isAsync = declaration.isAsync;
  init.access = memberAccess(declaration);
  init.line = lineOfToken(declaration.introducer);
  Frame& frame = frames_.back();
  if (frame.isExtension) {
    init.fromExtension = true;
    frame.extensionInits.push_back(std::move(init));
  } else if (frame.typeIndex) {
    TypeDecl& type = facts_.types[*frame.typeIndex];
    type.inits.push_back(std::move(init));
    type.hasBodyInit = true;
  }
  return false;
}

bool FactsVisitor::visitFunction(Declaration const& declaration) {
  if (!frames_.empty() && frames_.back().isFixtures && hasModifier(source_, declaration, "static"))
    recordFixtureFunction(declaration);
  return false;
}

void FactsVisitor::recordFixtureFunction(Declaration const& declaration) {
  std::string name(source_.tokens()[declaration.name].textIn(source_.text()));
  std::size_t line = lineOfToken(declaration.name);
  std::string location = facts_.path + ":" + std::to_string(line);
  std::optional<FixtureProblem> problem;
  std::optional<TypeRef> result;
  if (declaration.result) result = TypeRef::fromSyntax(source_, *declaration.result);
  if (!declaration.parameters.empty())
    problem = FixtureProblem::takesParameters;
  else if (declaration.genericParameters || !result)
    problem = FixtureProblem::noReturnType;
  else if (result->kind() == TypeRef::Case::opaque)
    problem = FixtureProblem::returnsSome;
  else if (declaration.throws || declaration.isAsync)
    problem = FixtureProblem::asyncOrThrows;
  if (problem) {
    facts_.diagnostics.push_back(fixtureDiagnostic(*problem, name, location));
    return;
  }
  facts_.fixtures.push_back({std::move(name), true, std::move(*result), facts_.path, line, memberAccess(declaration)});
}

bool FactsVisitor::visitEnumCase(Declaration const& declaration) {
  if (frames_.empty() || frames_.back().isExtension || !frames_.back().typeIndex) return false;
  std::vector<EnumCaseDecl>& cases = facts_.types[*frames_.back().typeIndex].cases;
  for (CaseElement const& element : declaration.cases) {
    EnumCaseDecl decl{std::string(source_.tokens()[element.name].textIn(source_.text())), {}};
    if (element.associated) decl.params = associatedValues(source_, *element.associated);
    cases.push_back(std::move(decl));
  }
  return false;
}

bool FactsVisitor::visitTypeAlias(Declaration const& declaration) {
  if (declaration.genericParameters) return false;
  facts_.aliases.push_back({std::string(source_.tokens()[declaration.name].textIn(source_.text())),
                            typeOf(source_, declaration.result), facts_.path});
  return false;
}

}  // namespace quorbelui::discover
