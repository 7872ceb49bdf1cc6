#include "witness/cross_validation/cross_validation.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "testing/tree_builder.hpp"

namespace quorbelui::witness {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;

TEST(CrossValidationTest, AFailedReadIsOneSkippedWarningNamingTheFailure) {
  const SemanticNode tree = screen({button("save", Rect{0, 0, 96, 32})});
  int reads = 0;
  std::vector<Finding> findings =
      CrossValidation::findings(tree, Reconcile::Tolerance::standard, [&]() -> SemanticNode {
        ++reads;
        throw std::runtime_error("the host process never appeared");
      });
  EXPECT_EQ(reads, 1);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0], Reconcile::unavailable("the host process never appeared"));
}

TEST(CrossValidationTest, AReadTreeIsReconciledWithTheInternalOne) {
  const SemanticNode internal = screen({button("save", Rect{0, 0, 96, 32})});
  const SemanticNode shifted = screen({button("save", Rect{0, 40, 96, 32})});
  EXPECT_EQ(CrossValidation::findings(internal, Reconcile::Tolerance::standard, [&] { return internal; }),
            Reconcile::compare(internal, internal, Reconcile::Tolerance::standard));
  EXPECT_EQ(CrossValidation::findings(internal, Reconcile::Tolerance::standard, [&] { return shifted; }),
            Reconcile::compare(internal, shifted, Reconcile::Tolerance::standard));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::witness
