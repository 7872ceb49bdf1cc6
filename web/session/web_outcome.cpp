#include "web/session/web_outcome.hpp"

#include <chrono>
#include <map>

#include "web/rules/web_attributes.hpp"
#include "web/rules/web_lint.hpp"
#include "web/rules/web_paint_semantics.hpp"
#include "web/session/operation_steps.hpp"
#include "web/session/web_targets.hpp"
#include "web/snapshot/web_attribute_keys.hpp"
#include "web/web_redaction.hpp"

namespace quorbelui::web {
namespace {

constexpr const char* kExpectationRule = "web-expectation";
constexpr const char* kExpectationMessage = "The expected visible text was absent after the operation.";
constexpr const char* kExpectationSuggestion = "Inspect the returned tree and the application's outcome.";
constexpr double kTextWaitSeconds = 10;
constexpr auto kTextPollInterval = std::chrono::milliseconds(100);

std::string findingKey(const SemanticNode& node) { return node.id.empty() ? node.structuralPath : node.id; }

bool isAncestor(const SemanticNode& node, const SemanticNode& of) {
  const std::string& path = of.structuralPath;
  return path.size() > node.structuralPath.size() + 1 && path.starts_with(node.structuralPath) &&
         path[node.structuralPath.size()] == '/';
}

// Visible, with an area, an identity and its centre inside the viewport.
std::optional<std::pair<double, double>> probePoint(const SemanticNode& node, const Rect& viewport) {
  if (node.isVisible == false || !(node.frame.width > 0) || !(node.frame.height > 0)) return std::nullopt;
  const std::optional<double> identity = numberAttribute(node, keys::backendID);
  if (!identity || !(*identity > 0)) return std::nullopt;
  const double x = node.frame.x + node.frame.width * 0.5;
  const double y = node.frame.y + node.frame.height * 0.5;
  if (!(x >= 0 && x < viewport.width && y >= 0 && y < viewport.height)) return std::nullopt;
  return std::pair(x, y);
}

// Every node of the tree, mutable, one at a time; iterative for deep trees.
template <class Visit>
void visitEach(SemanticNode& tree, Visit visit) {
  std::vector<SemanticNode*> pending{&tree};
  while (!pending.empty()) {
    SemanticNode* node = pending.back();
    pending.pop_back();
    visit(*node);
    for (SemanticNode& child : node->children) pending.push_back(&child);
  }
}

std::set<std::string> paintUnverifiedNodes(const Quorbel& judged) {
  std::set<std::string> nodes;
  for (const Finding& finding : judged.findings)
    if (finding.rule == WebPaintSemantics::paintUnverifiedRule) nodes.insert(finding.nodeID);
  return nodes;
}

// The probes' answers by structural path: whether the node is occluded.
std::map<std::string, bool> hitTestResults(WebSession& session, const SemanticNode& tree,
                                           const std::set<std::string>& nodes, std::stop_token stop) {
  std::map<std::string, bool> occluded;
  std::size_t sent = 0;
  for (const SemanticNode* node : tree.flattened()) {
    if (sent >= kMaxHitTests) break;
    if (!nodes.contains(findingKey(*node))) continue;
    const std::optional<std::pair<double, double>> point = probePoint(*node, session.viewport());
    if (!point) continue;
    CDPValue::Object params;
    try {
      params = hitTestParameters(session, tree, point->first, point->second);
    } catch (...) {
      continue;
    }
    params.insert_or_assign("includeUserAgentShadowDOM", false);
    ++sent;
    try {
      const CDPValue::Object hit =
          sendSessionCommand(session, "DOM.getNodeForLocation", params, session.pageSessionID(), stop);
      if (const std::optional<bool> result = hitOcclusion(tree, *node, hit))
        occluded.insert_or_assign(node->structuralPath, *result);
    } catch (...) {
      // An unanswered probe leaves its node unmeasured.
    }
  }
  return occluded;
}

SemanticNode withHitTests(SemanticNode tree, const std::map<std::string, bool>& occluded) {
  visitEach(tree, [&](SemanticNode& node) {
    const auto found = occluded.find(node.structuralPath);
    if (found == occluded.end()) return;
    node.attributes.insert_or_assign(std::string(keys::hitTestMeasured), AttributeValue(true));
    node.attributes.insert_or_assign(std::string(keys::hitTestOccluded), AttributeValue(found->second));
  });
  return tree;
}

Quorbel lintCapture(const WebSession& session, const SemanticNode& tree) {
  return WebLint::run(tree, webScenario(session.profile()), session.viewport(), kSessionWorkBudget);
}

// The rule run's quorbel with the typed values taken out of its findings and
// the expectation finding added when the expected text is not visible.
Quorbel completeJudgement(const WebSession& session, Quorbel judged, const SemanticNode& tree,
                          const std::optional<std::string>& expected) {
  judged.findings = redactFindings(std::move(judged.findings), session.secrets());
  const std::optional<std::string> shown = expectedAsShown(session, expected);
  if (!shown || treeContainsVisibleText(*shown, tree)) return judged;
  std::vector<Finding> findings = std::move(judged.findings);
  findings.push_back(
      {kExpectationRule, Finding::Severity::error, tree.id, kExpectationMessage, kExpectationSuggestion});
  return Quorbel(judged.scenario, std::move(findings), std::chrono::system_clock::now(), tree, std::nullopt,
                 judged.timing);
}

}  // namespace

std::string webScenario(const std::string& profile) { return "web/" + profile; }

std::optional<std::string> expectedAsShown(const WebSession& session, const std::optional<std::string>& expected) {
  if (!expected) return std::nullopt;
  return WebRedaction::clean(*expected, session.secrets());
}

SemanticNode captureAwaitingText(WebSession& session, const std::optional<std::string>& expected,
                                 std::stop_token stop) {
  SemanticNode tree = capturePage(session, stop);
  const std::optional<std::string> shown = expectedAsShown(session, expected);
  if (!shown) return tree;
  const auto deadline = std::chrono::steady_clock::now() + seconds(kTextWaitSeconds * session.hooks().timeoutScale);
  while (!treeContainsVisibleText(*shown, tree) && std::chrono::steady_clock::now() < deadline) {
    pauseOperation(kTextPollInterval, stop);
    tree = capturePage(session, stop);
  }
  return tree;
}

std::set<std::string> paintUnverifiedNodes(const WebSession& session, const SemanticNode& tree) {
  try {
    return paintUnverifiedNodes(lintCapture(session, tree));
  } catch (...) {
    return {};
  }
}

std::optional<bool> hitOcclusion(const SemanticNode& tree, const SemanticNode& candidate, const CDPValue::Object& hit) {
  const auto backend = hit.find("backendNodeId");
  const auto frame = hit.find("frameId");
  const std::optional<double> hitID = backend != hit.end() ? cdpNumber(&backend->second) : std::nullopt;
  const std::string* hitFrame = frame != hit.end() ? frame->second.get<std::string>() : nullptr;
  if (!hitID || hitFrame == nullptr) return std::nullopt;
  const double hitNumber = *hitID;
  const auto isHit = [&](const SemanticNode& node) {
    const std::optional<double> identity = numberAttribute(node, keys::backendID);
    const std::string* nodeFrame = stringAttribute(node, keys::frame);
    return identity && *identity == hitNumber && nodeFrame != nullptr && *nodeFrame == *hitFrame;
  };
  for (const SemanticNode* node : candidate.flattened())
    if (isHit(*node)) return false;
  const std::string* candidateFrame = stringAttribute(candidate, keys::frame);
  for (const SemanticNode* node : tree.flattened())
    if (isHit(*node) && isAncestor(*node, candidate) && (candidateFrame == nullptr || *candidateFrame != *hitFrame))
      return std::nullopt;
  return true;
}

SemanticNode probeHitTests(WebSession& session, const SemanticNode& tree, const std::set<std::string>& nodes,
                           std::stop_token stop) {
  const std::map<std::string, bool> occluded = hitTestResults(session, tree, nodes, std::move(stop));
  return occluded.empty() ? tree : withHitTests(tree, occluded);
}

SemanticNode annotateHitTests(WebSession& session, const SemanticNode& tree, std::stop_token stop) {
  const std::set<std::string> nodes = paintUnverifiedNodes(session, tree);
  if (nodes.empty()) return tree;
  return probeHitTests(session, tree, nodes, std::move(stop));
}

Quorbel judgeCapture(const WebSession& session, const SemanticNode& tree, const std::optional<std::string>& expected) {
  return completeJudgement(session, lintCapture(session, tree), tree, expected);
}

Quorbel judgeWithHitTests(WebSession& session, const SemanticNode& tree, const std::optional<std::string>& expected,
                          std::stop_token stop) {
  std::optional<Quorbel> first;
  try {
    first = lintCapture(session, tree);
  } catch (...) {
    // The judgement below fails the same way.
    return judgeCapture(session, tree, expected);
  }
  const std::set<std::string> nodes = paintUnverifiedNodes(*first);
  if (!nodes.empty()) {
    const std::map<std::string, bool> occluded = hitTestResults(session, tree, nodes, std::move(stop));
    if (!occluded.empty()) return judgeCapture(session, withHitTests(tree, occluded), expected);
  }
  return completeJudgement(session, std::move(*first), tree, expected);
}

SemanticNode redactTree(const SemanticNode& tree, const std::vector<std::string>& secrets) {
  SemanticNode copy = tree;
  visitEach(copy, [&](SemanticNode& node) {
    if (node.text) node.text = WebRedaction::clean(*node.text, secrets);
    for (auto& [key, value] : node.attributes)
      if (const std::optional<std::string> text = value.stringValue())
        value = AttributeValue(WebRedaction::clean(*text, secrets));
  });
  return copy;
}

std::vector<Finding> redactFindings(std::vector<Finding> findings, const std::vector<std::string>& secrets) {
  for (Finding& finding : findings) {
    finding.message = WebRedaction::clean(finding.message, secrets);
    if (finding.suggestion) finding.suggestion = WebRedaction::clean(*finding.suggestion, secrets);
  }
  return findings;
}

}  // namespace quorbelui::web
