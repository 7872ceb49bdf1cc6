#pragma once
// The parameters of one judgement, and the one way a rule turns an
// observation into a finding.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/lint/flat_tree.hpp"
#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/attribute_keys.hpp"
#include "kernel/tree/geometry.hpp"
#include "kernel/tree/semantic_node.hpp"

namespace quorbelui {

struct LintContext {
  std::string scenario;
  Rect viewport;
  Size minimumTapTarget = macOSMinimumTapTarget;
  double truncationTolerance = 0.5;
  std::int64_t maximumWrappedLines = 3;
  std::map<std::string, Finding::Severity, std::less<>> severityOverrides;
  std::set<std::string, std::less<>> disabledRules;
  bool requiresProbedNodes = true;

  // Node attribute whose value suppresses findings on that node.
  static constexpr std::string_view suppressionKey = attribute_keys::quorbelSuppress;
  static constexpr std::string_view suppressAllRules = "*";
  static constexpr Size macOSMinimumTapTarget{12, 12};
  static constexpr Size touchMinimumTapTarget{44, 44};

  static LintContext macOS(Rect viewport, std::string scenario);
  static LintContext touch(Rect viewport, std::string scenario);

  // The override for the rule when there is one, else `defaultSeverity`.
  Finding::Severity severity(std::string_view forRule, Finding::Severity defaultSeverity) const;

  // Whether the node's own "quorbel.suppress" attribute suppresses the rule.
  static bool isSuppressed(std::string_view rule, NodeView on);
  // The same, given the node's "quorbel.suppress" value (null when it has none).
  static bool isSuppressedBy(std::string_view rule, const AttributeValue* suppression) {
    // Most nodes carry none: that answer needs no call.
    return suppression && suppresses(*suppression, rule);
  }

  // Nothing when the node suppresses the rule; otherwise the finding with the
  // overridden severity and the node's id (or its structural path when the id is empty).
  std::optional<Finding> makeFinding(std::string_view rule, NodeView node, std::string message,
                                     std::optional<foundation::SharedText> suggestion,
                                     Finding::Severity defaultSeverity) const;
  // The same for the view's node at `at`, its suppression read from the view.
  std::optional<Finding> makeFinding(std::string_view rule, const FlatTree& tree, FlatTree::Index at,
                                     std::string message, std::optional<foundation::SharedText> suggestion,
                                     Finding::Severity defaultSeverity) const;
  // The finding `makeFinding` gives, built in place at the end of `findings`.
  void appendFinding(std::vector<Finding>& findings, std::string_view rule, NodeView node, std::string message,
                     std::optional<foundation::SharedText> suggestion, Finding::Severity defaultSeverity) const;
  void appendFinding(std::vector<Finding>& findings, std::string_view rule, const FlatTree& tree, FlatTree::Index at,
                     std::string message, std::optional<foundation::SharedText> suggestion,
                     Finding::Severity defaultSeverity) const;

 private:
  // Whether a "quorbel.suppress" value names the rule (or every rule).
  static bool suppresses(const AttributeValue& suppression, std::string_view rule);
};

// The text that names a node in findings and messages: its id, else its structural path.
const std::string& findingName(const SemanticNode& node);
std::string_view findingName(NodeView node);

}  // namespace quorbelui
