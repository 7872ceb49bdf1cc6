#pragma once
// Declarative assertions about named elements, judged against a tree.

#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kernel/lint/alignment_edge.hpp"
#include "kernel/lint/dimension_constraint.hpp"
#include "kernel/lint/lint_context.hpp"
#include "kernel/lint/lint_rule.hpp"
#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/attribute_keys.hpp"
#include "kernel/tree/role.hpp"
#include "kernel/tree/semantic_node.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui {

class Expectation {
 public:
  using Edge = AlignmentEdge;

  // The rule id of every finding made here.
  static constexpr std::string_view id = "expectation";
  // A channel that could not observe a node's visibility writes "unobservable" under this key.
  static constexpr std::string_view visibilityKey = attribute_keys::quorbelVisibility;
  static constexpr std::string_view visibilityUnobservable = "unobservable";
  static constexpr double alignmentTolerance = 0.5;

  struct Text {
    std::string text;
  };
  struct TextContains {
    std::string text;
  };
  struct RoleIs {
    Role role;
  };
  struct Width {
    DimensionConstraint constraint;
  };
  struct Height {
    DimensionConstraint constraint;
  };
  struct RightOf {
    std::string other;
  };
  struct LeftOf {
    std::string other;
  };
  struct Above {
    std::string other;
  };
  struct Below {
    std::string other;
  };
  struct Contained {
    std::string other;
  };
  struct Aligned {
    Edge edge;
    std::string other;
  };
  struct Visible {};
  struct Enabled {};
  struct Onscreen {};
  using Predicate = std::variant<Text, TextContains, RoleIs, Width, Height, RightOf, LeftOf, Above, Below, Contained,
                                 Aligned, Visible, Enabled, Onscreen>;

  // Ids and texts are taken in NFC, as the tree holds them.
  explicit Expectation(std::string_view nodeID) : nodeID_(foundation::toNFC(nodeID)) {}

  const std::string& nodeID() const { return nodeID_; }

  // Each builder returns a copy with one predicate appended.
  Expectation text(std::string_view expected) const { return with(Text{foundation::toNFC(expected)}); }
  Expectation textContains(std::string_view part) const { return with(TextContains{foundation::toNFC(part)}); }
  Expectation role(Role expected) const { return with(RoleIs{std::move(expected)}); }
  Expectation width(DimensionConstraint constraint) const { return with(Width{constraint}); }
  Expectation height(DimensionConstraint constraint) const { return with(Height{constraint}); }
  Expectation rightOf(std::string_view other) const { return with(RightOf{foundation::toNFC(other)}); }
  Expectation leftOf(std::string_view other) const { return with(LeftOf{foundation::toNFC(other)}); }
  Expectation above(std::string_view other) const { return with(Above{foundation::toNFC(other)}); }
  Expectation below(std::string_view other) const { return with(Below{foundation::toNFC(other)}); }
  Expectation contained(std::string_view in) const { return with(Contained{foundation::toNFC(in)}); }
  Expectation aligned(Edge edge, std::string_view other) const { return with(Aligned{edge, foundation::toNFC(other)}); }
  Expectation visible() const { return with(Visible{}); }
  Expectation enabled() const { return with(Enabled{}); }
  Expectation onscreen() const { return with(Onscreen{}); }

  // The node id once when a predicate is `visible`, else nothing.
  std::vector<std::string> visibilityRequests() const;

  // The findings of the failed predicates, in predicate order; one error when the node is missing.
  std::vector<Finding> evaluate(const SemanticNode& in, const LintContext& context) const;

 private:
  Expectation with(Predicate predicate) const {
    Expectation copy = *this;
    copy.predicates_.push_back(std::move(predicate));
    return copy;
  }

  std::string nodeID_;
  std::vector<Predicate> predicates_;
};

// A named list of expectations; judged as one rule under the id "expectation".
class ExpectationSet final : public LintRule {
 public:
  ExpectationSet(std::string name, std::vector<Expectation> expectations)
      : name(std::move(name)), expectations(std::move(expectations)) {}

  std::string name;
  std::vector<Expectation> expectations;

  // The ids of the nodes that carry a `visible` predicate.
  std::set<std::string> visibilityRequests() const;

  std::string_view id() const override { return Expectation::id; }
  std::vector<Finding> evaluate(const SemanticNode& in, const LintContext& context) const override;
};

}  // namespace quorbelui
