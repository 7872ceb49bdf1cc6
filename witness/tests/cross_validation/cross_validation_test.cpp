#include "witness/cross_validation/cross_validation.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "testing/tree_builder.hpp"
#include "witness/host/witness_host_error.hpp"
#include "witness/host/witness_host_process.hpp"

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

TEST(WitnessHostProcessTest, AMissingExecutableIsNamedAndTheLifetimeCoversTheReadyWait) {
  WitnessHostProcess host{"/nonexistent/quorbelui-witness-host", 30.0, {}};
  try {
    host.readTree("card", 20);
    ADD_FAILURE() << "read a missing host";
  } catch (const WitnessHostError& error) {
    EXPECT_EQ(error.errorCase(), WitnessHostError::Case::missingExecutable);
    EXPECT_EQ(std::string(error.what()), "no host executable at /nonexistent/quorbelui-witness-host");
  }
  EXPECT_EQ(host.arguments("card", 20), (std::vector<std::string>{"card", "30.0"}));
  EXPECT_EQ((WitnessHostProcess{"x", 30.0, {"witness"}}.arguments("card", 25)),
            (std::vector<std::string>{"witness", "card", "35.0"}));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::witness
