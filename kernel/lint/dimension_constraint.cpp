#include "kernel/lint/dimension_constraint.hpp"

#include <cmath>

#include "kernel/lint/message_template.hpp"
#include "platform/foundation/number_text.hpp"
#include "platform/foundation/overloaded.hpp"

namespace quorbelui {
namespace {

namespace dimension_constraint_texts {
constexpr std::string_view kExactly = "exactly {a} pt";
constexpr std::string_view kAtLeast = "at least {a} pt";
constexpr std::string_view kAtMost = "at most {a} pt";
constexpr std::string_view kBetween = "between {a} and {b} pt";
}  // namespace dimension_constraint_texts

// Departures up to this much still count as exactly the value.
constexpr double kExactTolerance = 0.5;

}  // namespace

bool DimensionConstraint::isSatisfied(double v) const {
  if (!std::isfinite(v)) return false;
  return std::visit(Overloaded{
                        [v](const Exactly& c) { return std::fabs(v - c.value) <= kExactTolerance; },
                        [v](const AtLeast& c) { return v >= c.value; },
                        [v](const AtMost& c) { return v <= c.value; },
                        [v](const Between& c) { return c.lower <= v && v <= c.upper; },
                    },
                    kind_);
}

std::string DimensionConstraint::description() const {
  using foundation::formatNumber;
  return std::visit(Overloaded{
                        [](const Exactly& c) {
                          return fillTemplate(dimension_constraint_texts::kExactly, {{"a", formatNumber(c.value)}});
                        },
                        [](const AtLeast& c) {
                          return fillTemplate(dimension_constraint_texts::kAtLeast, {{"a", formatNumber(c.value)}});
                        },
                        [](const AtMost& c) {
                          return fillTemplate(dimension_constraint_texts::kAtMost, {{"a", formatNumber(c.value)}});
                        },
                        [](const Between& c) {
                          return fillTemplate(dimension_constraint_texts::kBetween,
                                              {{"a", formatNumber(c.lower)}, {"b", formatNumber(c.upper)}});
                        },
                    },
                    kind_);
}

bool operator==(const DimensionConstraint& a, const DimensionConstraint& b) {
  using Exactly = DimensionConstraint::Exactly;
  using AtLeast = DimensionConstraint::AtLeast;
  using AtMost = DimensionConstraint::AtMost;
  using Between = DimensionConstraint::Between;
  return std::visit(Overloaded{
                        [](const Exactly& x, const Exactly& y) { return x.value == y.value; },
                        [](const AtLeast& x, const AtLeast& y) { return x.value == y.value; },
                        [](const AtMost& x, const AtMost& y) { return x.value == y.value; },
                        [](const Between& x, const Between& y) { return x.lower == y.lower && x.upper == y.upper; },
                        [](const auto&, const auto&) { return false; },
                    },
                    a.kind_, b.kind_);
}

}  // namespace quorbelui
