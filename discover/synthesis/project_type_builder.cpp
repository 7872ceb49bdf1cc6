// Values of the project's own types: enum cases and initializer calls with
// synthesised arguments, guarded against ambiguity, generics, invisible
// declarations, cycles, deep nesting and kinds that cannot be built.

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "discover/synthesis/placeholder_synthesizer.hpp"

namespace quorbelui::discover {
namespace {

// Reason templates; {Q} is written by the callers between backticks.
constexpr std::string_view kDeclaredTimes = " times in the scanned tree, so the name is ambiguous";
constexpr std::string_view kGeneric = "` is generic; a concrete argument cannot be inferred";
constexpr std::string_view kCycle = "` needs itself to be built (a cycle through its parameters)";
constexpr std::string_view kNestingBefore = "nesting deeper than ";
constexpr std::string_view kNestingAfter = " levels at `";
constexpr std::string_view kActor = "` is an actor; its initializer is not callable synchronously from a view builder";
constexpr std::string_view kProtocol = "` is a protocol; the concrete type is unknown";
constexpr std::string_view kNoUsableInitializerFor = "no usable initializer for `";
constexpr std::string_view kTypeNotWritten = "the type of `";
constexpr std::string_view kNotWritten = "` is not written";
constexpr std::string_view kNoCases = "` has no cases";
constexpr std::string_view kNoInitializer = "no initializer was found";
constexpr std::string_view kModel = "` is a SwiftData @Model; it needs a ModelContext";
constexpr std::string_view kInherits = "` inherits `";
constexpr std::string_view kInheritsAfter = "`, whose initializers are not in the scanned tree";

// Names a class may list first without them being its superclass.
bool isProtocolName(std::string const& name) {
  static std::unordered_set<std::string> const names{
      "ObservableObject", "Identifiable", "Hashable",     "Equatable",        "Codable",
      "Decodable",        "Encodable",    "Sendable",     "Comparable",       "CustomStringConvertible",
      "Observable",       "View",         "CaseIterable", "RawRepresentable", "NSCopying",
      "NSSecureCoding",   "NSCoding",     "AnyObject"};
  return names.count(name) > 0;
}

constexpr std::string_view kFrameworkPrefixes[] = {"NS", "UI", "CA", "CK", "SK", "AV", "WK", "MK"};

bool hasFrameworkPrefix(std::string const& name) {
  for (std::string_view prefix : kFrameworkPrefixes)
    if (name.size() > 2 && name.compare(0, 2, prefix) == 0 && name[2] >= 'A' && name[2] <= 'Z') return true;
  return false;
}

std::string pathOf(std::string const& prefix, std::string const& name) {
  return prefix.empty() ? name : prefix + "." + name;
}

std::string const& hintOf(ParamDecl const& param) { return param.label ? *param.label : param.name; }

}  // namespace

std::string PlaceholderSynthesizer::typeKey(TypeDecl const& type) const {
  return moduleOf(type.file).value_or("") + "/" + type.qualified;
}

Outcome<Built> PlaceholderSynthesizer::buildProjectType(std::vector<TypeDecl const*> const& declarations,
                                                        std::vector<TypeRef> const& arguments, TypeRef const& type,
                                                        std::string const& path, int depth,
                                                        std::vector<std::string> const& stack) const {
  auto fail = [&](std::string reason, BlockedValue::Kind kind = BlockedValue::Kind::plain) {
    return BlockedValue{type.rendered(), path, std::move(reason), kind};
  };
  if (declarations.size() > 1)
    return fail("`" + type.rendered() + "` is declared " + std::to_string(declarations.size()) +
                std::string(kDeclaredTimes));
  TypeDecl const& declaration = *declarations.front();
  std::string const& q = declaration.qualified;
  if (!index().genericParametersOf(declaration).empty() || !arguments.empty())
    return fail("`" + q + std::string(kGeneric));
  TypedCensus::Access access = index().effectiveAccessOf(declaration);
  if (auto problem = visibilityProblem(access, moduleOf(declaration.file), "`" + q + "`", declaration.file))
    return fail(problem->reason);
  std::string key = typeKey(declaration);
  if (std::find(stack.begin(), stack.end(), key) != stack.end())
    return fail("`" + q + std::string(kCycle), BlockedValue::Kind::cycle);
  if (context_.maxDepth < depth)
    return fail(std::string(kNestingBefore) + std::to_string(context_.maxDepth) + std::string(kNestingAfter) + q + "`");
  std::vector<std::string> inner = stack;
  inner.push_back(key);

  switch (declaration.kind) {
    case DeclKind::enum_: return buildEnum(declaration, path, depth, inner);
    case DeclKind::actor: return fail("`" + q + std::string(kActor));
    case DeclKind::protocol: return fail("`" + q + std::string(kProtocol));
    case DeclKind::class_:
      if (std::optional<std::string> problem = classProblem(declaration)) return fail(std::move(*problem));
      break;
    case DeclKind::struct_: break;
  }
  UsableCandidates usable = usableCandidates(initCandidates(declaration, index()), declaration);
  if (usable.candidates.empty()) return fail(std::string(kNoUsableInitializerFor) + q + "`: " + usable.reason);
  std::optional<BlockedValue> first;
  for (InitCandidate const& candidate : usable.candidates) {
    Outcome<BuiltParts> call = buildCall(declaration, candidate.params, candidate.access, inner, depth, path);
    if (auto* parts = std::get_if<BuiltParts>(&call)) return Built{parts->text, true, parts->fixture, parts->needs};
    BlockedValue& blocked = std::get<BlockedValue>(call);
    if (blocked.kind == BlockedValue::Kind::fixture) return blocked;
    if (!first) first = std::move(blocked);
  }
  return *first;
}

Outcome<BuiltParts> PlaceholderSynthesizer::buildCall(TypeDecl const& type, std::vector<ParamDecl> const& parameters,
                                                      TypedCensus::Access access, std::vector<std::string> const& stack,
                                                      int depth, std::string const& path) const {
  std::optional<std::string> module = moduleOf(type.file);
  BuiltParts parts;
  parts.needs = requiredImports(index().effectiveAccessOf(type), module, type.file);
  mergeNeeds(parts.needs, requiredImports(access, module, type.file));
  parts.text = type.qualified + "(";
  bool firstArgument = true;
  for (ParamDecl const& param : requiredParameters(parameters)) {
    std::string valuePath = pathOf(path, param.name);
    if (!param.type)
      return BlockedValue{"?", valuePath, std::string(kTypeNotWritten) + param.name + std::string(kNotWritten),
                          BlockedValue::Kind::plain};
    Outcome<Built> argument = build(*param.type, hintOf(param), valuePath, depth + 1, stack);
    if (auto* blocked = std::get_if<BlockedValue>(&argument)) return *blocked;
    Built const& value = std::get<Built>(argument);
    parts.text += (firstArgument ? "" : ", ") + (param.label ? *param.label + ": " : "") + value.text;
    firstArgument = false;
    if (value.placeholder) parts.placeholderParameters.push_back(param.name);
    if (value.fixture) parts.fixtureParameters.push_back(param.name);
    parts.placeholder = parts.placeholder || value.placeholder;
    parts.fixture = parts.fixture || value.fixture;
    mergeNeeds(parts.needs, value.needs);
  }
  parts.text += ")";
  return parts;
}

Outcome<Built> PlaceholderSynthesizer::buildEnum(TypeDecl const& type, std::string const& path, int depth,
                                                 std::vector<std::string> const& stack) const {
  std::string const& q = type.qualified;
  if (type.cases.empty()) return BlockedValue{q, path, "`" + q + std::string(kNoCases), BlockedValue::Kind::plain};
  ImportNeeds base = requiredImports(index().effectiveAccessOf(type), moduleOf(type.file), type.file);
  for (EnumCaseDecl const& enumCase : type.cases)
    if (enumCase.params.empty()) return Built{q + "." + enumCase.name, true, false, base};

  std::optional<BlockedValue> first;
  for (EnumCaseDecl const& enumCase : type.cases) {
    std::string casePath = path + "." + enumCase.name;
    Built out{q + "." + enumCase.name + "(", true, false, base};
    std::optional<BlockedValue> failure;
    bool firstArgument = true;
    for (ParamDecl const& param : requiredParameters(enumCase.params)) {
      if (!param.type) {
        failure = BlockedValue{"?", path, std::string(kTypeNotWritten) + enumCase.name + std::string(kNotWritten),
                               BlockedValue::Kind::plain};
        break;
      }
      Outcome<Built> argument = build(*param.type, hintOf(param), casePath, depth + 1, stack);
      if (auto* blocked = std::get_if<BlockedValue>(&argument)) {
        failure = std::move(*blocked);
        break;
      }
      Built const& value = std::get<Built>(argument);
      out.text += (firstArgument ? "" : ", ") + (param.label ? *param.label + ": " : "") + value.text;
      firstArgument = false;
      out.fixture = out.fixture || value.fixture;
      mergeNeeds(out.needs, value.needs);
    }
    if (!failure) {
      // A case whose every associated value is left out is still called: `Enum.case()`.
      out.text += ")";
      return out;
    }
    if (!first) first = std::move(failure);
  }
  return *first;
}

PlaceholderSynthesizer::UsableCandidates PlaceholderSynthesizer::usableCandidates(
    std::vector<InitCandidate> const& candidates, TypeDecl const& type) const {
  std::optional<std::string> module = moduleOf(type.file);
  std::string const name = "the initializer of `" + type.qualified + "`";
  std::vector<InitCandidate> kept;
  std::optional<std::string> reason;
  for (InitCandidate const& candidate : candidates) {
    if (candidate.unusable) {
      if (!reason) reason = candidate.unusable;
      continue;
    }
    if (auto problem = visibilityProblem(candidate.access, module, name, type.file)) {
      if (!reason) reason = problem->reason;
      continue;
    }
    kept.push_back(candidate);
  }
  return UsableCandidates{InitCandidate::preferred(kept), reason.value_or(std::string(kNoInitializer))};
}

std::optional<std::string> PlaceholderSynthesizer::classProblem(TypeDecl const& type) const {
  std::string const& q = type.qualified;
  if (std::find(type.attributes.begin(), type.attributes.end(), "Model") != type.attributes.end())
    return "`" + q + std::string(kModel);
  if (type.inherited.empty()) return std::nullopt;
  std::string const& superclass = type.inherited.front();
  if (superclass == "NSObject" || isProtocolName(superclass) || !index().resolve({superclass}).empty())
    return std::nullopt;
  if (hasFrameworkPrefix(superclass))
    return "`" + q + std::string(kInherits) + superclass + std::string(kInheritsAfter);
  return std::nullopt;
}

}  // namespace quorbelui::discover
