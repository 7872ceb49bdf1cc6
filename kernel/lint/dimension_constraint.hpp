#pragma once
// A constraint on a measured width or height, in points.

#include <string>
#include <variant>

namespace quorbelui {

class DimensionConstraint {
 public:
  struct Exactly {
    double value;
  };
  struct AtLeast {
    double value;
  };
  struct AtMost {
    double value;
  };
  struct Between {
    double lower;
    double upper;
  };
  using Kind = std::variant<Exactly, AtLeast, AtMost, Between>;

  static DimensionConstraint exactly(double value) { return DimensionConstraint(Exactly{value}); }
  static DimensionConstraint atLeast(double value) { return DimensionConstraint(AtLeast{value}); }
  static DimensionConstraint atMost(double value) { return DimensionConstraint(AtMost{value}); }
  static DimensionConstraint between(double lower, double upper) { return DimensionConstraint(Between{lower, upper}); }

  const Kind& kind() const { return kind_; }

  // A measured value that is not finite satisfies nothing.
  bool isSatisfied(double measured) const;
  // "exactly 44 pt", "at least 44 pt", "between 10 and 20.5 pt".
  std::string description() const;

  // Same kind with equal values; NaN equals nothing.
  friend bool operator==(const DimensionConstraint& a, const DimensionConstraint& b);

 private:
  explicit DimensionConstraint(Kind kind) : kind_(kind) {}
  Kind kind_;
};

}  // namespace quorbelui
