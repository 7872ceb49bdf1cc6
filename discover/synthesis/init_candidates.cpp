#include "discover/synthesis/init_candidates.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_set>

#include "discover/census/access_level.hpp"

namespace quorbelui::discover {
namespace {

using TypedCensus::Access;

// Properties under these are never initializer parameters.
constexpr std::array<std::string_view, 8> kEnvironmentWrappers{
    "Environment", "EnvironmentObject", "FocusState",           "AccessibilityFocusState", "Namespace",
    "Query",       "FetchRequest",      "SectionedFetchRequest"};
// Optional properties under these get no implicit nil.
constexpr std::array<std::string_view, 3> kBindingWrappers{"Binding", "ObservedObject", "Bindable"};

constexpr std::string_view kBinding = "Binding";
constexpr std::string_view kInitializerAtLine = "the initializer at line ";
constexpr std::string_view kIs = " is ";
constexpr std::string_view kTypeIs = "the type is ";
constexpr std::string_view kFailable = " is failable, and a failed one would end the run";
constexpr std::string_view kAsync = "async";
constexpr std::string_view kThrowing = "throwing";
constexpr std::string_view kMemberwiseIs = "the memberwise initializer is ";
constexpr std::string_view kBecause = " because `";
constexpr std::string_view kBacktickIs = "` is ";

using WrapperSet = std::unordered_set<std::string_view>;

WrapperSet const& environmentWrappers() {
  static WrapperSet const set(kEnvironmentWrappers.begin(), kEnvironmentWrappers.end());
  return set;
}

WrapperSet const& bindingWrappers() {
  static WrapperSet const set(kBindingWrappers.begin(), kBindingWrappers.end());
  return set;
}

bool wrapperIn(const StoredProperty& property, WrapperSet const& set) {
  return property.wrapper && set.contains(*property.wrapper);
}

bool atMostFileprivate(Access access) { return access <= Access::fileprivate; }

std::optional<std::string> explicitReason(const InitDecl& init, Access typeAccess) {
  std::string atLine = std::string(kInitializerAtLine) + std::to_string(init.line);
  if (atMostFileprivate(init.access))
    return atLine + std::string(kIs) + std::string(TypedCensus::accessName(init.access));
  if (atMostFileprivate(typeAccess)) return std::string(kTypeIs) + std::string(TypedCensus::accessName(typeAccess));
  if (init.failable) return atLine + std::string(kFailable);
  if (init.isAsync) return atLine + std::string(kIs) + std::string(kAsync);
  if (init.throwing) return atLine + std::string(kIs) + std::string(kThrowing);
  return std::nullopt;
}

ParamDecl memberwiseParameter(const StoredProperty& property) {
  ParamDecl param{property.name, property.name, property.type, hasDefaultValue(property), false};
  if (property.wrapper == kBinding && property.type)
    param.type = TypeRef::named({std::string(kBinding)}, {*property.type});
  return param;
}

// The memberwise initializer is no more visible than its least visible
// property, defaults included: the first property of the lowest access
// blocks it when that access is at most fileprivate.
const StoredProperty* blockingProperty(const std::vector<StoredProperty>& properties) {
  const StoredProperty* lowest = nullptr;
  for (const StoredProperty& property : properties)
    if (lowest == nullptr || property.access < lowest->access) lowest = &property;
  return lowest != nullptr && atMostFileprivate(lowest->access) ? lowest : nullptr;
}

}  // namespace

bool hasDefaultValue(const StoredProperty& property) {
  if (property.hasInitializer) return true;
  if (property.isLet || !property.type) return false;
  return property.type->kind() == TypeRef::Case::optional && !wrapperIn(property, bindingWrappers());
}

std::vector<StoredProperty> memberwiseProperties(const TypeDecl& type) {
  std::vector<StoredProperty> out;
  for (const StoredProperty& property : type.stored) {
    bool dropped = (property.isLet && property.hasInitializer) || property.isLazy ||
                   wrapperIn(property, environmentWrappers()) ||
                   (property.wrapper && property.wrapperHasArguments && !property.hasInitializer);
    if (!dropped) out.push_back(property);
  }
  return out;
}

std::vector<InitCandidate> initCandidates(const TypeDecl& type, const ProjectIndex& index) {
  if (type.kind != DeclKind::struct_ && type.kind != DeclKind::class_) return {};
  Access typeAccess = index.effectiveAccessOf(type);
  std::vector<InitDecl> inits = type.inits;
  std::stable_sort(inits.begin(), inits.end(), [](const InitDecl& a, const InitDecl& b) {
    return a.line != b.line ? a.line < b.line : (!a.fromExtension && b.fromExtension);
  });
  std::vector<InitCandidate> candidates;
  for (const InitDecl& init : inits)
    candidates.push_back({InitCandidate::Explicit{init.line}, init.params, explicitReason(init, typeAccess),
                          std::min(init.access, typeAccess)});
  if (type.hasBodyInit) return candidates;

  std::vector<StoredProperty> properties = memberwiseProperties(type);
  Access synthesisedAccess = std::min(typeAccess, Access::internal);
  if (type.kind == DeclKind::struct_) {
    std::vector<ParamDecl> params;
    for (const StoredProperty& property : properties) params.push_back(memberwiseParameter(property));
    std::optional<std::string> reason;
    if (const StoredProperty* blocking = blockingProperty(properties)) reason = memberwiseAccessReason(*blocking);
    candidates.push_back({InitCandidate::Memberwise{}, std::move(params), std::move(reason), synthesisedAccess});
  }
  if (std::all_of(properties.begin(), properties.end(), hasDefaultValue))
    candidates.push_back({InitCandidate::ImplicitDefault{}, {}, std::nullopt, synthesisedAccess});
  return candidates;
}

std::vector<ParamDecl> requiredParameters(const std::vector<ParamDecl>& params) {
  std::vector<ParamDecl> out;
  std::copy_if(params.begin(), params.end(), std::back_inserter(out),
               [](const ParamDecl& param) { return !param.hasDefault && !param.variadic; });
  return out;
}

std::vector<InitCandidate> InitCandidate::preferred(const std::vector<InitCandidate>& candidates) {
  std::vector<InitCandidate> callable;
  std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(callable),
               [](const InitCandidate& candidate) { return !candidate.unusable; });
  std::stable_sort(callable.begin(), callable.end(), [](const InitCandidate& a, const InitCandidate& b) {
    return requiredParameters(a.params).size() < requiredParameters(b.params).size();
  });
  return callable;
}

std::string memberwiseAccessReason(const StoredProperty& property) {
  std::string_view access = TypedCensus::accessName(property.access);
  std::string reason(kMemberwiseIs);
  reason += access;
  reason += kBecause;
  reason += property.name;
  reason += kBacktickIs;
  reason += access;
  return reason;
}

bool needsArguments(const TypeDecl& type, const ProjectIndex& index) {
  if (!index.genericParametersOf(type).empty()) return true;
  std::vector<InitCandidate> candidates = initCandidates(type, index);
  return std::none_of(candidates.begin(), candidates.end(), [](const InitCandidate& candidate) {
    return !candidate.unusable && requiredParameters(candidate.params).empty();
  });
}

}  // namespace quorbelui::discover
