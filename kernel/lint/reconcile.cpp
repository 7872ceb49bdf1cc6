#include "kernel/lint/reconcile.hpp"

#include <array>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "platform/foundation/number_text.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui {
namespace {

using foundation::formatNumber;

constexpr std::string_view kInteractiveGapSuggestion =
    "add an accessibility label so assistive technology can reach this control, e.g. "
    ".accessibilityLabel(\"\u2026\")";
constexpr std::string_view kDecorativeGapSuggestion =
    "if this element is decorative, mark it .accessibilityHidden(true) to make the omission explicit";
constexpr std::string_view kRoleSuggestion =
    "the probe's role classification disagrees with what the platform publishes; one of the two is wrong about "
    "what this element is";
constexpr std::string_view kFrameSuggestion =
    "the probe's geometry does not match what the window server renders; a quorbel computed from the probe frame "
    "is unsound here";
constexpr std::string_view kTextSuggestion =
    "the text the probe reports is not the text the platform exposes; assistive technology and the quorbel "
    "disagree about this element";
constexpr std::string_view kVacuousSuggestion =
    "check that the witness window published its accessibility tree and that the probed views carry accessibility "
    "elements";
constexpr std::string_view kUnavailableSuggestion =
    "this quorbel reflects the in-process channel only; it is not cross-validated";

std::string label(const SemanticNode& node) { return node.id.empty() ? node.structuralPath : node.id; }

bool isEligible(const SemanticNode& node) {
  const Rect& f = node.frame;
  bool finite = std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.width) && std::isfinite(f.height);
  return node.isVisible.value_or(true) && finite && f.width > 0 && f.height > 0 &&
         node.role.kind() != Role::Kind::spacer;
}

bool within(double px, double py, const Rect& r) {
  return px >= r.x && px <= r.x + r.width && py >= r.y && py <= r.y + r.height;
}

Finding visibilityGap(const SemanticNode& probe) {
  bool interactive = probe.role.isInteractive();
  return Finding{std::string(Reconcile::visibilityGapRule),
                 interactive ? Finding::Severity::error : Finding::Severity::warning, label(probe),
                 "'" + label(probe) + "' (" + std::string(probe.role.identifier()) + ") is reported by the probe at " +
                     Reconcile::compactRectDescription(probe.frame) + " but is absent from the accessibility tree",
                 std::string(interactive ? kInteractiveGapSuggestion : kDecorativeGapSuggestion)};
}

Finding disagreement(const SemanticNode& probe, std::string message, std::string_view suggestion) {
  return Finding{std::string(Reconcile::disagreementRule), Finding::Severity::error, label(probe), std::move(message),
                 std::string(suggestion)};
}

Finding vacuous(const SemanticNode& root, std::int64_t eligible) {
  return Finding{std::string(Reconcile::vacuousRule), Finding::Severity::error, label(root),
                 "none of the " + std::to_string(eligible) +
                     " probed nodes could be paired with the accessibility tree, so no frame, role or text was "
                     "compared",
                 std::string(kVacuousSuggestion)};
}

// A probe on a layout container or a role of the app's own: the accessibility
// projection makes no element for layout alone, so such a probe may lack a
// partner without anything being absent.
bool isLayoutOnly(const SemanticNode& probe) {
  return probe.role.kind() == Role::Kind::container || probe.role.isCustom();
}

using Nodes = std::vector<const SemanticNode*>;

struct ExternalIndex {
  // Identifiers that exactly one external node carries (as its id).
  std::unordered_map<std::string, const SemanticNode*> identified;
  std::unordered_map<std::string, const SemanticNode*> exact;
  std::unordered_map<std::string, Nodes> positional;
  // Nodes by role identifier, for pairing by place.
  std::unordered_map<std::string, Nodes> byRole;
};

ExternalIndex indexExternal(const Nodes& internal, const Nodes& external) {
  std::unordered_set<std::string> probePaths;
  for (const SemanticNode* node : internal) probePaths.insert(node->structuralPath);
  ExternalIndex index;
  std::unordered_set<std::string> sharedIdentifiers;
  for (const SemanticNode* node : external) {
    if (!node->id.empty() && !sharedIdentifiers.contains(node->id) && !index.identified.emplace(node->id, node).second) {
      index.identified.erase(node->id);
      sharedIdentifiers.insert(node->id);
    }
    if (node->structuralPath.empty()) continue;
    index.exact[node->structuralPath] = node;
    if (!probePaths.contains(node->structuralPath)) {
      index.positional[Reconcile::positionalKey(node->structuralPath)].push_back(node);
      index.byRole[std::string(node->role.identifier())].push_back(node);
    }
  }
  return index;
}

// The one node of the list not yet paired whose frame corresponds with the probe's; none when several do.
const SemanticNode* soleCorresponding(const SemanticNode& probe, const Nodes& candidates,
                                      const std::unordered_set<const SemanticNode*>& taken) {
  const SemanticNode* found = nullptr;
  for (const SemanticNode* candidate : candidates) {
    if (taken.contains(candidate) || !Reconcile::framesCorrespond(probe.frame, candidate->frame)) continue;
    if (found) return nullptr;
    found = candidate;
  }
  return found;
}

// The partner of every probe, by position in `internal`: first by identifier
// (the probe's id carried by exactly one external node), then by structural
// path, then among the external nodes left: the one at the probe's position
// (same positional key) whose frame corresponds, else the one of the probe's
// role whose frame corresponds. Each external node partners one probe at most;
// probes on layout containers pair by identifier or path only.
std::vector<const SemanticNode*> partners(const Nodes& internal, const std::vector<bool>& eligible,
                                          const ExternalIndex& index) {
  std::vector<const SemanticNode*> partner(internal.size(), nullptr);
  std::unordered_set<const SemanticNode*> taken;
  auto pair = [&](std::size_t at, const SemanticNode* external) {
    partner[at] = external;
    taken.insert(external);
  };
  for (std::size_t at = 0; at < internal.size(); ++at) {
    if (!eligible[at] || internal[at]->id.empty()) continue;
    auto found = index.identified.find(internal[at]->id);
    if (found != index.identified.end() && !taken.contains(found->second)) pair(at, found->second);
  }
  for (std::size_t at = 0; at < internal.size(); ++at) {
    if (!eligible[at] || partner[at]) continue;
    auto found = index.exact.find(internal[at]->structuralPath);
    if (found != index.exact.end() && !taken.contains(found->second)) pair(at, found->second);
  }
  for (std::size_t at = 0; at < internal.size(); ++at) {
    const SemanticNode& probe = *internal[at];
    if (!eligible[at] || partner[at] || isLayoutOnly(probe)) continue;
    auto list = index.positional.find(Reconcile::positionalKey(probe.structuralPath));
    if (list != index.positional.end() && list->second.size() == 1)
      if (const SemanticNode* found = soleCorresponding(probe, list->second, taken)) {
        pair(at, found);
        continue;
      }
    auto sameRole = index.byRole.find(std::string(probe.role.identifier()));
    if (sameRole == index.byRole.end()) continue;
    if (const SemanticNode* found = soleCorresponding(probe, sameRole->second, taken)) pair(at, found);
  }
  return partner;
}

}  // namespace

std::string Reconcile::compactRectDescription(const Rect& f) {
  return formatNumber(f.x) + "," + formatNumber(f.y) + " " + formatNumber(f.width) + "x" + formatNumber(f.height);
}

std::string Reconcile::positionalKey(std::string_view structuralPath) {
  std::string key;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = structuralPath.find('/', start);
    std::string_view piece = structuralPath.substr(start, slash == std::string_view::npos ? slash : slash - start);
    std::size_t bracket = piece.rfind('[');
    key += bracket == std::string_view::npos ? piece : piece.substr(bracket);
    if (slash == std::string_view::npos) break;
    key += '/';
    start = slash + 1;
  }
  return key;
}

bool Reconcile::framesCorrespond(const Rect& p, const Rect& c) {
  bool overlap = p.x < c.x + c.width && c.x < p.x + p.width && p.y < c.y + c.height && c.y < p.y + p.height;
  if (!overlap) return false;
  return within(p.x + p.width / 2, p.y + p.height / 2, c) || within(c.x + c.width / 2, c.y + c.height / 2, p);
}

std::optional<std::string> Reconcile::frameDifference(const Rect& p, const Rect& a, double epsilon) {
  const std::array<double, 8> all = {p.x, p.y, p.width, p.height, a.x, a.y, a.width, a.height};
  for (double value : all)
    if (!std::isfinite(value)) return "has a non-finite frame component";
  const std::array<std::pair<std::string_view, double>, 4> components = {{{"x", std::fabs(p.x - a.x)},
                                                                          {"y", std::fabs(p.y - a.y)},
                                                                          {"width", std::fabs(p.width - a.width)},
                                                                          {"height", std::fabs(p.height - a.height)}}};
  for (const auto& [name, amount] : components)
    if (amount > epsilon) return std::string(name) + " differs by " + formatNumber(amount) + " pt";
  return std::nullopt;
}

std::vector<Finding> Reconcile::disagreements(const SemanticNode& probe, const SemanticNode& partner,
                                              const Tolerance& tolerance) {
  std::vector<Finding> findings;
  const std::string quoted = "'" + label(probe) + "'";
  if (!(probe.role == partner.role))
    findings.push_back(disagreement(probe,
                                    quoted + " is " + std::string(probe.role.identifier()) + " in the probe tree but " +
                                        std::string(partner.role.identifier()) + " in the accessibility tree",
                                    kRoleSuggestion));
  if (auto difference = frameDifference(probe.frame, partner.frame, tolerance.frameEpsilon))
    findings.push_back(disagreement(probe,
                                    quoted + " " + *difference + " \u2014 probe reports " +
                                        compactRectDescription(probe.frame) + ", accessibility reports " +
                                        compactRectDescription(partner.frame),
                                    kFrameSuggestion));
  if (probe.text && partner.text && foundation::toNFC(*probe.text) != foundation::toNFC(*partner.text))
    findings.push_back(disagreement(probe,
                                    quoted + " reads \"" + *probe.text + "\" in the probe tree but \"" + *partner.text +
                                        "\" in the accessibility tree",
                                    kTextSuggestion));
  return findings;
}

std::vector<Finding> Reconcile::compare(const SemanticNode& internalTree, const SemanticNode& externalTree,
                                        const Tolerance& tolerance) {
  const Nodes internal = internalTree.flattened();
  const Nodes external = externalTree.flattened();
  const ExternalIndex index = indexExternal(internal, external);
  std::vector<bool> isEligibleAt(internal.size());
  for (std::size_t at = 0; at < internal.size(); ++at) isEligibleAt[at] = isEligible(*internal[at]);
  const std::vector<const SemanticNode*> partner = partners(internal, isEligibleAt, index);

  std::vector<Finding> findings;
  std::int64_t eligible = 0;
  std::int64_t paired = 0;
  for (std::size_t position = 0; position < internal.size(); ++position) {
    const SemanticNode& probe = *internal[position];
    if (!isEligibleAt[position]) continue;
    bool isRoot = position == 0;
    if (!isRoot) ++eligible;
    if (!partner[position]) {
      if (isRoot || !isLayoutOnly(probe)) findings.push_back(visibilityGap(probe));
      continue;
    }
    if (!isRoot) ++paired;
    for (Finding& finding : disagreements(probe, *partner[position], tolerance)) findings.push_back(std::move(finding));
  }
  if (eligible > 0 && paired == 0) findings.push_back(vacuous(internalTree, eligible));
  return findings;
}

Finding Reconcile::unavailable(std::string_view reason) {
  return Finding{std::string(unavailableRule), Finding::Severity::warning, "",
                 "cross-validation skipped: " + std::string(reason), std::string(kUnavailableSuggestion)};
}

}  // namespace quorbelui
