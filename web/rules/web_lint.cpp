#include "web/rules/web_lint.hpp"

#include <chrono>
#include <memory>
#include <utility>

#include "kernel/lint/rule_engine.hpp"
#include "kernel/rules/clipped_content_rule.hpp"
#include "kernel/rules/content_overlap_rule.hpp"
#include "kernel/rules/empty_container_rule.hpp"
#include "kernel/rules/excessive_wrap_rule.hpp"
#include "kernel/rules/inconsistent_spacing_rule.hpp"
#include "kernel/rules/keyboard_focus_order_rule.hpp"
#include "kernel/rules/misalignment_rule.hpp"
#include "kernel/rules/offscreen_rule.hpp"
#include "kernel/rules/pre_order.hpp"
#include "kernel/rules/sibling_overlap_rule.hpp"
#include "kernel/rules/tap_target_rule.hpp"
#include "kernel/rules/truncation_rule.hpp"
#include "kernel/rules/zero_size_rule.hpp"
#include "web/rules/blank_boxes.hpp"
#include "web/rules/canvas_paint.hpp"
#include "web/rules/clip_path_paint.hpp"
#include "web/rules/collapsed_clips.hpp"
#include "web/rules/endless_motion.hpp"
#include "web/rules/finding_accumulator.hpp"
#include "web/rules/finding_selectors.hpp"
#include "web/rules/glyph_bands.hpp"
#include "web/rules/offscreen_scopes.hpp"
#include "web/rules/overlap_contexts.hpp"
#include "web/rules/overlap_measurement.hpp"
#include "web/rules/paint_annotation.hpp"
#include "web/rules/parked_content.hpp"
#include "web/rules/transformed_shapes.hpp"
#include "web/rules/tree_walk.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/rules/web_arrangement_rules.hpp"
#include "web/rules/web_clipping_rule.hpp"
#include "web/rules/web_empty_container_rule.hpp"
#include "web/rules/web_excessive_wrap_rule.hpp"
#include "web/rules/web_keyboard_focus_rule.hpp"
#include "web/rules/web_paint_semantics.hpp"
#include "web/rules/web_suggestions.hpp"
#include "web/rules/web_tap_targets.hpp"
#include "web/rules/web_truncation_rule.hpp"
#include "web/rules/web_zero_size_rule.hpp"
#include "web/snapshot/css_geometry.hpp"

namespace quorbelui::web::WebLint {
namespace {

constexpr std::string_view kMainFrame = "main";
constexpr std::string_view kWebLintDocumentKey = "document/";
constexpr std::string_view kUnmeasuredInlineMiddle =
    " inline elements that moved while they were measured or were too many to measure; their line boxes are left "
    "out and they are not compared for overlap";
constexpr std::string_view kUnmeasuredInlineSuggestion =
    "Verify again once the page holds still, or inspect the inline content by eye.";

struct Nothing {};

// The web forms of kernel rules that judge a page's own structure, each in its rule's place.
std::shared_ptr<const LintRule> webForm(const std::shared_ptr<const LintRule>& rule) {
  std::string_view id = rule->id();
  if (id == ZeroSizeRule::id) return std::make_shared<WebZeroSizeRule>();
  if (id == EmptyContainerRule::id) return std::make_shared<WebEmptyContainerRule>();
  if (id == MisalignmentRule::id) return std::make_shared<WebMisalignmentRule>();
  if (id == InconsistentSpacingRule::id) return std::make_shared<WebInconsistentSpacingRule>();
  if (id == KeyboardFocusOrderRule::id) return std::make_shared<WebKeyboardFocusRule>();
  if (id == TapTargetRule::id) return webTapTargetRule();
  if (id == TruncationRule::id) return std::make_shared<WebTruncationRule>();
  return rule;
}

const LintRuleList& webRules() {
  static const LintRuleList rules = [] {
    LintRuleList list;
    for (const auto& rule : RuleEngine::standardRules())
      if (isKeptStandardRule(*rule)) list.push_back(webForm(rule));
    list.push_back(std::make_shared<WebClippingRule>());
    list.push_back(std::make_shared<WebExcessiveWrapRule>());
    return list;
  }();
  return rules;
}

LintContext judgingContext(const std::string& scenario, const Rect& viewport) {
  LintContext context;
  context.scenario = scenario;
  context.viewport = viewport;
  context.minimumTapTarget = LintContext::macOSMinimumTapTarget;
  context.truncationTolerance = 0.5;
  context.maximumWrappedLines = 3;
  context.requiresProbedNodes = false;
  return context;
}

SemanticNode copyOf(const SemanticNode& tree) {
  return copyTree(
      tree, Nothing{}, [](const SemanticNode&, SemanticNode&, const Nothing&) { return Nothing{}; },
      [](const SemanticNode&, const SemanticNode&, const Nothing&) { return std::optional<Nothing>(Nothing{}); });
}

ScopeList offscreenScopes(SemanticNode paintTree, const Rect& viewport) {
  ScopeList list;
  for (SemanticNode& document : paintTree.children) {
    const std::string* frameValue = stringAttribute(document, keys::frame);
    std::string frame = frameValue ? *frameValue : std::string(kMainFrame);
    Rect bounds = rectAttribute(keys::documentBounds, document.attributes).value_or(viewport);
    Rect documentViewport = rectAttribute(keys::documentViewport, document.attributes).value_or(viewport);
    std::size_t scope =
        list.lookUpOrCreate(std::string(kWebLintDocumentKey) + frame, frame, bounds, documentViewport, false);
    if (std::optional<SemanticNode> stays = assignToScopes(std::move(document), scope, false, {}, list))
      list.scopes[scope].roots.push_back(std::move(*stays));
  }
  return list;
}

// The area of the viewport the page paints, of the document a fixed scope lies in.
// The clip the nearest clipping ancestor of `at` sets on the axes it clips, unbounded on the others; none when the
// node lies wholly within it.
std::optional<Rect> clipPassed(const SemanticNode& node, const std::vector<const SemanticNode*>& ancestors) {
  constexpr double kUnbounded = 1e9;
  for (auto ancestor = ancestors.rbegin(); ancestor != ancestors.rend(); ++ancestor) {
    const bool x = WebPaintSemantics::clipsOverflow(stringAttribute(**ancestor, keys::overflowX));
    const bool y = WebPaintSemantics::clipsOverflow(stringAttribute(**ancestor, keys::overflowY));
    if (!x && !y) continue;
    const Rect& frame = (*ancestor)->frame;
    Rect clip{x ? frame.x : -kUnbounded, y ? frame.y : -kUnbounded, x ? frame.width : 2 * kUnbounded,
              y ? frame.height : 2 * kUnbounded};
    if (clip.contains(node.frame)) continue;
    return clip;
  }
  return std::nullopt;
}

// The texts whose ink, once measured, would show whether the clips that cut their line boxes cut their glyphs: those
// of the elements an error of clipped content names whose lines pass the clip, or else whose lines lie anywhere in
// them.
std::set<std::string> textsOfCutLines(const SemanticNode& paintTree, const std::vector<Finding>& findings) {
  std::set<std::string> cut;
  for (const Finding& finding : findings)
    if (finding.rule == ClippedContentRule::id && finding.severity == Finding::Severity::error) cut.insert(finding.nodeID);
  std::set<std::string> texts;
  if (cut.empty()) return texts;
  std::vector<const SemanticNode*> ancestors;
  auto visit = [&](auto& self, const SemanticNode& node) -> void {
    if (cut.contains(node.id.empty() ? node.structuralPath : node.id)) {
      std::optional<Rect> clip = clipPassed(node, ancestors);
      std::vector<std::string> found = clip ? textsPastClip(node, *clip) : std::vector<std::string>{};
      if (found.empty()) found = textsToMeasure(node, node.frame);
      for (std::string& text : found) texts.insert(std::move(text));
    }
    ancestors.push_back(&node);
    for (const SemanticNode& child : node.children) self(self, child);
    ancestors.pop_back();
  };
  visit(visit, paintTree);
  return texts;
}

Rect paintedArea(const ScopeList& scopes, const Scope& fixed) {
  auto document = scopes.positions.find(std::string(kWebLintDocumentKey) + fixed.frame);
  if (document == scopes.positions.end()) return fixed.viewport;
  return paintedViewportArea(fixed.viewport, scopes.scopes[document->second].bounds);
}

// One warning on the root when the capture left inline elements unmeasured.
std::optional<Finding> unmeasuredInlineFinding(const SemanticNode& tree, const LintContext& context) {
  std::size_t unmeasured = 0;
  forEachInPreOrder(tree, [&](const SemanticNode& node) { unmeasured += isTrue(node, keys::inlineUnmeasured); });
  if (unmeasured == 0) return std::nullopt;
  return context.makeFinding(WebPaintSemantics::paintUnverifiedRule, tree,
                             "'" + findingName(tree) + "' holds " + std::to_string(unmeasured) +
                                 std::string(kUnmeasuredInlineMiddle),
                             std::string(kUnmeasuredInlineSuggestion), Finding::Severity::warning);
}

// A control hidden by nothing but an opacity of zero that takes focus: Tab lands on it and clicks where it lies
// reach it, while boxes beside it draw its face (a switch's track and thumb around its transparent checkbox).
bool isTakenByKeysUnseen(const SemanticNode& node) { return isTrue(node, keys::transparent) && isTabStop(node); }

}  // namespace

bool isKeptStandardRule(const LintRule& rule) {
  std::string_view id = rule.id();
  return id != OffscreenRule::id && id != ClippedContentRule::id && id != SiblingOverlapRule::id &&
         id != ContentOverlapRule::id && id != ExcessiveWrapRule::id;
}

SemanticNode kernelPassTree(const SemanticNode& tree) {
  return copyTree(
      tree, Nothing{},
      [](const SemanticNode& source, SemanticNode& copy, const Nothing&) {
        if (source.role.kind() == Role::Kind::spacer) copy.id.clear();
        return Nothing{};
      },
      [](const SemanticNode&, const SemanticNode& child, const Nothing&) -> std::optional<Nothing> {
        if (child.isVisible == false && !isTakenByKeysUnseen(child)) return std::nullopt;
        return Nothing{};
      });
}

Quorbel run(SemanticNode tree, std::string scenario, Rect viewport, std::int64_t workBudget) {
  return judge(std::move(tree), std::move(scenario), viewport, workBudget, {}).quorbel;
}

Judgement judge(SemanticNode tree, std::string scenario, Rect viewport, std::int64_t workBudget,
                CoverEvidence evidence) {
  const auto start = std::chrono::steady_clock::now();
  WorkBudget budget(workBudget);
  const LintContext context = judgingContext(scenario, viewport);

  LintContext probeContext = context;
  probeContext.requiresProbedNodes = true;
  std::vector<Finding> findings =
      withWebSuggestions(RuleEngine::run({}, kernelPassTree(tree), probeContext, false).findings, context);
  if (std::optional<Finding> unmeasured = unmeasuredInlineFinding(tree, context)) findings.push_back(*unmeasured);

  SemanticNode paintTree = withGlyphBands(withTransformedShapesInherited(
      withEndlessMotionInherited(WebPaintSemantics::hideCollapsedContent(withSlidOutFixedContentHidden(
          WebPaintSemantics::annotate(WebPaintSemantics::hideCollapsedContent(
                                          WebPaintSemantics::withClipPathRegionsApplied(copyOf(tree))),
                                      false, context, findings)
              .node,
          viewport)))));
  std::vector<Finding> kernel =
      withWebSuggestions(RuleEngine::run(webRules(), paintTree, context, false).findings, context);
  findings.insert(findings.end(), std::make_move_iterator(kernel.begin()), std::make_move_iterator(kernel.end()));
  std::set<std::string> cutTexts = textsOfCutLines(paintTree, findings);
  FindingAccumulator accumulator(std::move(findings));
  // What a page parks far outside its document (a box it measures text in at top: -10000px) shows nothing, on
  // nothing.
  paintTree = withParkedContentHidden(std::move(paintTree));

  // The overlap steps read the paint tree in place; the scopes take it apart afterwards.
  std::vector<OverlapContext> contexts;
  contexts.push_back(wholeTreeContext(paintTree));
  collectOverlapContexts(paintTree, {}, false, budget, contexts, tree);
  OverlapConfirmation confirmation{std::move(evidence), {}, std::move(cutTexts), {}};
  OverlapCauses causes;
  for (const OverlapContext& overlapContext : contexts) {
    for (Finding& finding :
         inspectOverlaps(annotatePaintClips(overlapContext), context, budget, confirmation, causes)) {
      budget.spend();
      accumulator.add(std::move(finding));
    }
  }
  contexts.clear();

  // Where a box that shows nothing lies is nothing a person could miss.
  ScopeList scopes = offscreenScopes(withBlankBoxesHidden(std::move(paintTree)), viewport);
  // A page paints what lies outside a menu's or dialog's box unless the box clips it: the box bounds nothing
  // its content shows; each scope's bounds do.
  const LintRuleList offscreen = {std::make_shared<OffscreenRule>(OffscreenRule::OverlayFrames::unbound)};
  for (Scope& scope : scopes.scopes) {
    // A scroll area that holds nothing (an empty box styled to scroll) is no surface anything is placed on.
    if (scope.roots.empty()) continue;
    SemanticNode root;
    root.id = tree.id;
    root.role = Role::Kind::container;
    root.frame = scope.bounds;
    for (SemanticNode& scopeRoot : scope.roots) {
      if (scope.fixed) scopeRoot = withParkedFixedContentHidden(std::move(scopeRoot), paintedArea(scopes, scope), scope.viewport);
      root.children.push_back(withParkedContentHidden(std::move(scopeRoot), scope.bounds, viewport));
    }
    LintContext scopeContext = context;
    scopeContext.viewport = scope.bounds;
    for (Finding& finding : RuleEngine::run(offscreen, root, scopeContext, false).findings)
      accumulator.values.push_back(std::move(finding));
  }

  std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  Quorbel::Timing timing;
  timing.evaluateMs = elapsed.count();
  std::vector<Finding> values = std::move(accumulator.values);
  SemanticNode reported = withFindingSelectors(withoutCanvasPaint(std::move(tree)), values);
  return {Quorbel(std::move(scenario), std::move(values), std::chrono::system_clock::now(), std::move(reported),
                  std::nullopt, timing),
          std::move(confirmation.probes), std::move(confirmation.glyphTexts), std::move(confirmation.canvases)};
}

}  // namespace quorbelui::web::WebLint
