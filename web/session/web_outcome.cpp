#include "web/session/web_outcome.hpp"

#include <chrono>
#include <map>

#include "web/rules/glyph_bands.hpp"
#include "web/rules/overlap_causes.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/rules/web_lint.hpp"
#include "web/rules/web_paint_semantics.hpp"
#include "web/session/canvas_pixels.hpp"
#include "web/session/glyph_metrics.hpp"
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
  return of.structuralPath != node.structuralPath && WebLint::isWithinPath(of.structuralPath, node.structuralPath);
}

// Whether the hit names the node, in its frame.
bool isHitNode(const SemanticNode& node, double hitNumber, const std::string& hitFrame) {
  const std::optional<double> identity = numberAttribute(node, keys::backendID);
  const std::string* nodeFrame = stringAttribute(node, keys::frame);
  return identity && *identity == hitNumber && nodeFrame != nullptr && *nodeFrame == hitFrame;
}

// The hit's node number and frame, when it names both.
std::optional<std::pair<double, std::string>> hitIdentity(const CDPValue::Object& hit) {
  const auto backend = hit.find("backendNodeId");
  const auto frame = hit.find("frameId");
  const std::optional<double> hitID = backend != hit.end() ? cdpNumber(&backend->second) : std::nullopt;
  const std::string* hitFrame = frame != hit.end() ? frame->second.get<std::string>() : nullptr;
  if (!hitID || hitFrame == nullptr) return std::nullopt;
  return std::pair(*hitID, *hitFrame);
}

bool holdsHit(const SemanticNode& node, const std::pair<double, std::string>& hit) {
  for (const SemanticNode* each : node.flattened())
    if (isHitNode(*each, hit.first, hit.second)) return true;
  return false;
}

// The node of each structural path.
std::map<std::string_view, const SemanticNode*> nodesByPath(const SemanticNode& tree) {
  std::map<std::string_view, const SemanticNode*> nodes;
  for (const SemanticNode* node : tree.flattened()) nodes.emplace(node->structuralPath, node);
  return nodes;
}

// The element a hit test can name for the node: a text node's parent element, else the node.
const SemanticNode* hitElement(const std::map<std::string_view, const SemanticNode*>& nodes, std::string_view path) {
  const auto found = nodes.find(path);
  if (found == nodes.end()) return nullptr;
  if (found->second->role.kind() != Role::Kind::text) return found->second;
  const std::size_t slash = path.rfind('/');
  const auto parent = slash == std::string_view::npos ? nodes.end() : nodes.find(path.substr(0, slash));
  return parent == nodes.end() ? nullptr : parent->second;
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

// The element the page finds at a point of the tree, counted in `sent` once the command goes out; nothing when the
// point has no parameters or the command fails, which leaves the probe unanswered.
std::optional<CDPValue::Object> hitTest(WebSession& session, const SemanticNode& tree, double x, double y,
                                        std::size_t& sent, std::stop_token stop) {
  CDPValue::Object params;
  try {
    params = hitTestParameters(session, tree, x, y);
  } catch (...) {
    return std::nullopt;
  }
  params.insert_or_assign("includeUserAgentShadowDOM", false);
  ++sent;
  try {
    return sendSessionCommand(session, "DOM.getNodeForLocation", params, session.pageSessionID(), std::move(stop));
  } catch (...) {
    return std::nullopt;
  }
}

// The probes' answers by structural path: whether the node is occluded.
std::map<std::string, bool> hitTestResults(WebSession& session, const SemanticNode& tree,
                                           const std::set<std::string>& nodes, std::stop_token stop) {
  std::map<std::string, bool> occluded;
  std::size_t sent = 0;
  for (const SemanticNode* node : tree.flattened()) {
    if (sent >= kMaxHitTests) break;
    // The page answers a hit test with an element, never a text node: at a text it names the text's element, which
    // tells nothing of whether the text is covered.
    if (!nodes.contains(findingKey(*node)) || node->role.kind() == Role::Kind::text) continue;
    const std::optional<std::pair<double, double>> point = probePoint(*node, session.viewport());
    if (!point) continue;
    const std::optional<CDPValue::Object> hit = hitTest(session, tree, point->first, point->second, sent, stop);
    if (!hit) continue;
    if (const std::optional<bool> result = hitOcclusion(tree, *node, *hit))
      occluded.insert_or_assign(node->structuralPath, *result);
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

WebLint::Judgement judgeOverlaps(const WebSession& session, const SemanticNode& tree, WebLint::CoverEvidence evidence) {
  return WebLint::judge(tree, webScenario(session.profile()), session.viewport(), kSessionWorkBudget,
                        std::move(evidence));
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
  const std::optional<std::pair<double, std::string>> identity = hitIdentity(hit);
  if (!identity) return std::nullopt;
  if (holdsHit(candidate, *identity)) return false;
  const std::string* candidateFrame = stringAttribute(candidate, keys::frame);
  for (const SemanticNode* node : tree.flattened())
    if (isHitNode(*node, identity->first, identity->second) && isAncestor(*node, candidate) &&
        (candidateFrame == nullptr || *candidateFrame != identity->second))
      return std::nullopt;
  return true;
}

std::optional<bool> coverAnswer(const SemanticNode& covered, const SemanticNode& covering,
                                const CDPValue::Object& hit) {
  const std::optional<std::pair<double, std::string>> identity = hitIdentity(hit);
  if (!identity) return std::nullopt;
  // The inner element answers first when one holds the other: a text node's parent may hold the covering element.
  const bool coveredInside = WebLint::isWithinPath(covered.structuralPath, covering.structuralPath);
  if (coveredInside && holdsHit(covered, *identity)) return false;
  if (holdsHit(covering, *identity)) return true;
  if (holdsHit(covered, *identity)) return false;
  return std::nullopt;
}

WebLint::CoverEvidence coverEvidence(WebSession& session, const SemanticNode& tree,
                                     const std::vector<WebLint::CoverProbe>& probes, std::stop_token stop) {
  WebLint::CoverEvidence evidence;
  if (probes.empty()) return evidence;
  const std::map<std::string_view, const SemanticNode*> nodes = nodesByPath(tree);
  const Rect viewport = session.viewport();
  std::size_t sent = 0;
  for (const WebLint::CoverProbe& probe : probes) {
    if (sent >= kMaxCoverProbes) break;
    const auto known = evidence.find(probe.pair);
    if (known != evidence.end() && known->second) continue;
    const SemanticNode* covered = hitElement(nodes, probe.coveredPath);
    const SemanticNode* covering = hitElement(nodes, probe.coveringPath);
    const WebLint::SamplePoint point = probe.point;
    if (covered == nullptr || covering == nullptr || !WebLint::isHitTestable(point, viewport)) continue;
    const std::optional<CDPValue::Object> hit = hitTest(session, tree, point.x, point.y, sent, stop);
    if (!hit) continue;
    if (const std::optional<bool> answer = coverAnswer(*covered, *covering, *hit))
      evidence[probe.pair] = evidence[probe.pair] || *answer;
  }
  return evidence;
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
  std::optional<WebLint::Judgement> first;
  try {
    first = judgeOverlaps(session, tree, {});
  } catch (...) {
    // The judgement below fails the same way.
    return judgeCapture(session, tree, expected);
  }
  const std::set<std::string> nodes = paintUnverifiedNodes(first->quorbel);
  const std::map<std::string, bool> occluded =
      nodes.empty() ? std::map<std::string, bool>{} : hitTestResults(session, tree, nodes, stop);
  WebLint::CoverEvidence evidence = coverEvidence(session, tree, first->probes, stop);
  const WebLint::GlyphShares glyphs = measureGlyphs(session, tree, first->glyphTexts, stop);
  const WebLint::CanvasPaints canvases = readCanvasPaint(session, tree, first->canvases, stop);
  if (occluded.empty() && evidence.empty() && glyphs.empty() && canvases.empty())
    return completeJudgement(session, std::move(first->quorbel), tree, expected);
  SemanticNode annotated = occluded.empty() ? tree : withHitTests(tree, occluded);
  if (!glyphs.empty()) annotated = WebLint::withGlyphShares(std::move(annotated), glyphs);
  annotated = WebLint::withCanvasPaint(std::move(annotated), canvases);
  return completeJudgement(session, judgeOverlaps(session, annotated, std::move(evidence)).quorbel, annotated,
                           expected);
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
