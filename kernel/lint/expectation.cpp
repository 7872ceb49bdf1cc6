#include "kernel/lint/expectation.hpp"

#include <cmath>
#include <optional>

#include "kernel/lint/message_template.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

namespace expectation_texts {
constexpr std::string_view kMissingMessage = "expected '{id}' but no such element is in the tree";
constexpr std::string_view kMissingSuggestion =
    "check the probe id, or attach .quorbelProbe(\"{id}\") to the element this expectation describes";
constexpr std::string_view kFindingMessage = "'{id}' {message}";

constexpr std::string_view kQuotedText = "\"{text}\"";
constexpr std::string_view kNoText = "no text";
constexpr std::string_view kTextMessage = "reads {actual} but was expected to read \"{expected}\"";
constexpr std::string_view kTextSuggestion =
    "update the element's text, or the expectation if the new wording is intended";
constexpr std::string_view kTextContainsMessage = "reads {actual} which does not contain \"{expected}\"";
constexpr std::string_view kRoleMessage = "is a {actual} but was expected to be a {expected}";
constexpr std::string_view kRoleSuggestion = "check the role passed to .quorbelProbe(_:role:)";
constexpr std::string_view kExpectationWidthMessage = "is {value} pt wide, expected {constraint}";
constexpr std::string_view kHeightMessage = "is {value} pt tall, expected {constraint}";
constexpr std::string_view kSizeSuggestion = "adjust the element's frame or its content";

constexpr std::string_view kRightOfMessage = "is not to the right of '{other}'";
constexpr std::string_view kLeftOfMessage = "is not to the left of '{other}'";
constexpr std::string_view kAboveMessage = "is not above '{other}'";
constexpr std::string_view kBelowMessage = "is not below '{other}'";
constexpr std::string_view kContainedMessage = "is not inside '{other}'";
constexpr std::string_view kAlignedMessage = "is not {edge}-aligned with '{other}'";
constexpr std::string_view kPlacementSuggestion = "move the elements, or correct the expectation";

constexpr std::string_view kRightOfMissing = "was expected to the right of '{other}', which is not in the tree";
constexpr std::string_view kLeftOfMissing = "was expected to the left of '{other}', which is not in the tree";
constexpr std::string_view kAboveMissing = "was expected above '{other}', which is not in the tree";
constexpr std::string_view kBelowMissing = "was expected below '{other}', which is not in the tree";
constexpr std::string_view kContainedMissing = "was expected inside '{other}', which is not in the tree";
constexpr std::string_view kAlignedMissing = "was expected {edge}-aligned with '{other}', which is not in the tree";
constexpr std::string_view kOtherMissingSuggestion = "check the probe id '{other}'";

constexpr std::string_view kUnobservedMessage = "visibility could not be observed";
constexpr std::string_view kUnplacedSuggestion =
    "the pixel check could not place this element in the render (offscreen, or the render was unavailable); fix "
    "its position so it lies inside the viewport, or assert .onscreen first";
constexpr std::string_view kUnobservedSuggestion =
    "no pixel or accessibility observation covers this element; run the check through a path that observes "
    "visibility";
constexpr std::string_view kHiddenMessage = "is not visible";
constexpr std::string_view kHiddenSuggestion = "remove the .hidden() or .opacity(0) hiding this element";

constexpr std::string_view kDisabledMessage = "is disabled";
constexpr std::string_view kDisabledSuggestion = "check the .disabled() condition guarding this control";

constexpr std::string_view kOffscreenMessage = "renders at {frame} which is not inside the {viewport} viewport";
constexpr std::string_view kOffscreenSuggestion =
    "the element is laid out beyond the visible area — check for a fixed offset, a negative padding, or a parent "
    "wider than the viewport";
}  // namespace expectation_texts

struct Failure {
  std::string message;
  std::optional<std::string> suggestion;
};
using Outcome = std::optional<Failure>;

Failure fail(std::string message, std::string_view suggestion) { return {std::move(message), std::string(suggestion)}; }

std::string quotedNodeText(const SemanticNode& node) {
  return node.text ? fillTemplate(expectation_texts::kQuotedText, {{"text", *node.text}})
                   : std::string(expectation_texts::kNoText);
}

// Judges each kind of predicate on the node found.
class Judge {
 public:
  Judge(const SemanticNode& node, const SemanticNode& root, const LintContext& context)
      : node_(node), root_(root), context_(context) {}

  Outcome operator()(const Expectation::Text& p) const {
    if (node_.text && *node_.text == p.text) return std::nullopt;
    return fail(
        fillTemplate(expectation_texts::kTextMessage, {{"actual", quotedNodeText(node_)}, {"expected", p.text}}),
        expectation_texts::kTextSuggestion);
  }

  Outcome operator()(const Expectation::TextContains& p) const {
    if (node_.text && node_.text->find(p.text) != std::string::npos) return std::nullopt;
    return Failure{fillTemplate(expectation_texts::kTextContainsMessage,
                                {{"actual", quotedNodeText(node_)}, {"expected", p.text}}),
                   std::nullopt};
  }

  Outcome operator()(const Expectation::RoleIs& p) const {
    if (node_.role == p.role) return std::nullopt;
    return fail(fillTemplate(expectation_texts::kRoleMessage,
                             {{"actual", node_.role.identifier()}, {"expected", p.role.identifier()}}),
                expectation_texts::kRoleSuggestion);
  }

  Outcome operator()(const Expectation::Width& p) const {
    return dimension(node_.frame.width, p.constraint, expectation_texts::kExpectationWidthMessage);
  }

  Outcome operator()(const Expectation::Height& p) const {
    return dimension(node_.frame.height, p.constraint, expectation_texts::kHeightMessage);
  }

  Outcome operator()(const Expectation::RightOf& p) const {
    return relative(p.other, expectation_texts::kRightOfMessage, expectation_texts::kRightOfMissing,
                    [](const Rect& n, const Rect& o) { return n.x >= o.maxX() - Expectation::alignmentTolerance; });
  }

  Outcome operator()(const Expectation::LeftOf& p) const {
    return relative(p.other, expectation_texts::kLeftOfMessage, expectation_texts::kLeftOfMissing,
                    [](const Rect& n, const Rect& o) { return n.maxX() <= o.x + Expectation::alignmentTolerance; });
  }

  Outcome operator()(const Expectation::Above& p) const {
    return relative(p.other, expectation_texts::kAboveMessage, expectation_texts::kAboveMissing,
                    [](const Rect& n, const Rect& o) { return n.maxY() <= o.y + Expectation::alignmentTolerance; });
  }

  Outcome operator()(const Expectation::Below& p) const {
    return relative(p.other, expectation_texts::kBelowMessage, expectation_texts::kBelowMissing,
                    [](const Rect& n, const Rect& o) { return n.y >= o.maxY() - Expectation::alignmentTolerance; });
  }

  Outcome operator()(const Expectation::Contained& p) const {
    return relative(p.other, expectation_texts::kContainedMessage, expectation_texts::kContainedMissing,
                    [](const Rect& n, const Rect& o) { return o.contains(n); });
  }

  Outcome operator()(const Expectation::Aligned& p) const {
    auto edge = p.edge;
    std::string message = fillTemplate(expectation_texts::kAlignedMessage, {{"edge", alignmentEdgeName(edge)}});
    std::string missing = fillTemplate(expectation_texts::kAlignedMissing, {{"edge", alignmentEdgeName(edge)}});
    return relative(p.other, message, missing, [edge](const Rect& n, const Rect& o) {
      double d = std::fabs(alignmentEdgeValue(edge, n) - alignmentEdgeValue(edge, o));
      return d <= Expectation::alignmentTolerance;
    });
  }

  Outcome operator()(const Expectation::Visible&) const {
    const AttributeValue* visibility = node_.attribute(Expectation::visibilityKey);
    const std::string* reported = visibility ? visibility->stringIf() : nullptr;
    if (reported && *reported == Expectation::visibilityUnobservable)
      return fail(std::string(expectation_texts::kUnobservedMessage), expectation_texts::kUnplacedSuggestion);
    if (!node_.isVisible)
      return fail(std::string(expectation_texts::kUnobservedMessage), expectation_texts::kUnobservedSuggestion);
    if (!*node_.isVisible)
      return fail(std::string(expectation_texts::kHiddenMessage), expectation_texts::kHiddenSuggestion);
    return std::nullopt;
  }

  Outcome operator()(const Expectation::Enabled&) const {
    const AttributeValue* enabled = node_.attribute(attribute_keys::enabled);
    if (!enabled || enabled->boolValue() != false) return std::nullopt;
    return fail(std::string(expectation_texts::kDisabledMessage), expectation_texts::kDisabledSuggestion);
  }

  Outcome operator()(const Expectation::Onscreen&) const {
    if (context_.viewport.contains(node_.frame)) return std::nullopt;
    return fail(fillTemplate(expectation_texts::kOffscreenMessage,
                             {{"frame", node_.frame.description()}, {"viewport", context_.viewport.description()}}),
                expectation_texts::kOffscreenSuggestion);
  }

 private:
  Outcome dimension(double value, const DimensionConstraint& constraint, std::string_view message) const {
    if (constraint.isSatisfied(value)) return std::nullopt;
    return fail(
        fillTemplate(message, {{"value", foundation::formatNumber(value)}, {"constraint", constraint.description()}}),
        expectation_texts::kSizeSuggestion);
  }

  template <typename Holds>
  Outcome relative(const std::string& otherID, std::string_view message, std::string_view missing, Holds holds) const {
    const SemanticNode* other = root_.node(otherID);
    if (!other)
      return fail(fillTemplate(missing, {{"other", otherID}}),
                  fillTemplate(expectation_texts::kOtherMissingSuggestion, {{"other", otherID}}));
    if (holds(node_.frame, other->frame)) return std::nullopt;
    return fail(fillTemplate(message, {{"other", otherID}}), expectation_texts::kPlacementSuggestion);
  }

  const SemanticNode& node_;
  const SemanticNode& root_;
  const LintContext& context_;
};

}  // namespace

std::vector<std::string> Expectation::visibilityRequests() const {
  for (const Predicate& predicate : predicates_)
    if (std::holds_alternative<Visible>(predicate)) return {nodeID_};
  return {};
}

std::vector<Finding> Expectation::evaluate(const SemanticNode& in, const LintContext& context) const {
  const SemanticNode* node = in.node(nodeID_);
  if (!node) {
    // A missing node is always an error: neither suppression nor overrides apply.
    return {Finding{std::string(id), Finding::Severity::error, nodeID_,
                    fillTemplate(expectation_texts::kMissingMessage, {{"id", nodeID_}}),
                    fillTemplate(expectation_texts::kMissingSuggestion, {{"id", nodeID_}})}};
  }
  std::vector<Finding> findings;
  Judge judge(*node, in, context);
  for (const Predicate& predicate : predicates_) {
    Outcome failure = std::visit(judge, predicate);
    if (!failure) continue;
    auto finding = context.makeFinding(
        id, *node, fillTemplate(expectation_texts::kFindingMessage, {{"id", nodeID_}, {"message", failure->message}}),
        std::move(failure->suggestion), Finding::Severity::error);
    if (finding) findings.push_back(std::move(*finding));
  }
  return findings;
}

std::set<std::string> ExpectationSet::visibilityRequests() const {
  std::set<std::string> requests;
  for (const Expectation& expectation : expectations)
    for (std::string& request : expectation.visibilityRequests()) requests.insert(std::move(request));
  return requests;
}

std::vector<Finding> ExpectationSet::evaluate(const SemanticNode& in, const LintContext& context) const {
  std::vector<Finding> findings;
  for (const Expectation& expectation : expectations) {
    std::vector<Finding> found = expectation.evaluate(in, context);
    findings.insert(findings.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  }
  return findings;
}

}  // namespace quorbelui
