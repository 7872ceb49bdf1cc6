#include "kernel/rules/reduced_motion_rule.hpp"

#include <gtest/gtest.h>

#include "kernel/tests/rules/rule_test_support.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;

TEST(ReducedMotionRule, Examples) {
  auto n = [](std::vector<std::pair<std::string, bool>> flags) {
    SemanticNode a = node("a", Role::Kind::image, {0, 0, 10, 10});
    for (auto& [key, value] : flags) a = withAttribute(a, "motion." + key, value);
    return screen({a});
  };
  std::string active = "a error: 'a' keeps active animations running while Reduce Motion is enabled.";
  std::string mismatch = "a error: 'a' reports prefers-reduced-motion: reduce mismatch.";
  std::string unsettled = "a warning: 'a' did not settle to a stable end-state geometry across animation frames.";
  check(ReducedMotionRule(),
        {
            {"active without request", n({{"hasActiveAnimation", true}}), {}},
            {"active wins over mismatch",
             n({{"reducedMotionRequested", true}, {"hasActiveAnimation", true}, {"prefersReducedMotionMatch", false}}),
             {active}},
            {"mismatch", n({{"reducedMotionRequested", true}, {"prefersReducedMotionMatch", false}}), {mismatch}},
            {"match", n({{"reducedMotionRequested", true}, {"prefersReducedMotionMatch", true}}), {}},
            {"unsettled alone", n({{"settled", false}}), {unsettled}},
            {"both, error first",
             n({{"reducedMotionRequested", true}, {"hasActiveAnimation", true}, {"settled", false}}),
             {active, unsettled}},
            {"hidden", screen({hidden(withAttribute(node("a", Role::Kind::image, {}), "motion.settled", false))}), {}},
        });
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
