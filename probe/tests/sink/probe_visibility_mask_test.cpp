#include <gtest/gtest.h>

#include "probe/sink/probe_visibility_mask.hpp"

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(ProbeVisibilityMask, AcknowledgementsHoldOnlyForTheCurrentGeneration) {
  ProbeVisibilityMask mask;
  EXPECT_TRUE(mask.hasAcknowledged({}));
  EXPECT_FALSE(mask.hasAcknowledged({"a"}));
  mask.acknowledge("a");
  mask.acknowledge(maskSentinelKey);
  EXPECT_TRUE(mask.hasAcknowledged({"a", std::string(maskSentinelKey)}));
  EXPECT_FALSE(mask.hasAcknowledged({"a", "b"}));

  mask.setGeneration(1);
  EXPECT_FALSE(mask.hasAcknowledged({"a"}));
  mask.acknowledge("a");
  EXPECT_TRUE(mask.hasAcknowledged({"a"}));
  EXPECT_FALSE(mask.hasAcknowledged({std::string(maskSentinelKey)}));
  EXPECT_EQ(maskSentinelKey.size(), 22u);
  EXPECT_EQ(maskSentinelKey.front(), '\0');
}

TEST(ProbeVisibilityMask, OnlyAChangeOfTheHiddenIdsIsAnnounced) {
  ProbeVisibilityMask mask;
  std::vector<std::set<std::string>> seen;
  auto subscription = mask.onWillChange([&] { seen.push_back(mask.hidden()); });
  mask.setGeneration(3);
  mask.acknowledge("a");
  EXPECT_TRUE(seen.empty());
  mask.setHidden({"a"});
  mask.setHidden({});
  // Observers hear before the change takes effect.
  EXPECT_EQ(seen, (std::vector<std::set<std::string>>{{}, {"a"}}));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
