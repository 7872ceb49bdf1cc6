#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "probe/records/quorbel_probe_key.hpp"

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(ProbeRecord, IdRuleRejectsOnlyTheEmptyIdAndALeadingAtSign) {
  const struct {
    const char* id;
    std::optional<std::string> violation;
  } cases[] = {
      {"", "a probe id must be non-empty \xE2\x80\x94 an empty id is an unprobed node"},
      {"@x", "probe id '@x' starts with '@', which is reserved for structural-path identity"},
      {"@", "probe id '@' starts with '@', which is reserved for structural-path identity"},
      {"a@b", std::nullopt},
      {" ", std::nullopt},
      {"x", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(ProbeRecord::idViolation(c.id), c.violation);
  }
  EXPECT_EQ(ProbeRecord::unclassifiedRole.identifier(), "unclassified");
  EXPECT_TRUE(ProbeRecord::unclassifiedRole.isCustom());
}

TEST(ProbeRecord, EqualityTellsAbsentFromEmptyTextAndNeverMatchesANaNFrame) {
  const ProbeRecord plain{"a", Role::Kind::text, {0, 0, 10, 10}, std::nullopt, {}};
  ProbeRecord emptyText = plain;
  emptyText.text = "";
  ProbeRecord nanFrame = plain;
  nanFrame.frame.width = std::nan("");
  ProbeRecord attributed = plain;
  attributed.attributes.emplace("k", AttributeValue(true));
  EXPECT_EQ(plain, ProbeRecord(plain));
  EXPECT_NE(plain, emptyText);
  EXPECT_NE(nanFrame, nanFrame);
  EXPECT_NE(plain, attributed);
}

TEST(QuorbelProbeKey, ReduceAppendsRecordsInDeliveryOrderAndKeepsTheFirstViewport) {
  const ProbeRecord a{"a", Role::Kind::text, {}, std::nullopt, {}};
  const ProbeRecord b{"b", Role::Kind::button, {}, std::nullopt, {}};
  const ProbeRecord c{"c", Role::Kind::image, {}, std::nullopt, {}};
  const Rect first{0, 0, 100, 50};
  const Rect second{0, 0, 7, 7};
  const auto& reduce = QuorbelProbeKey.erased()->reduce;

  std::any value = QuorbelProbeKey.defaultValue();
  for (const ProbeSnapshot& next :
       {ProbeSnapshot{std::nullopt, {a}}, ProbeSnapshot{first, {b}}, ProbeSnapshot{second, {c}}}) {
    reduce(value, std::any(next));
  }
  EXPECT_EQ(std::any_cast<ProbeSnapshot>(value), (ProbeSnapshot{first, {a, b, c}}));

  ProbeSnapshot probesOnly;
  probesOnly.combine({std::nullopt, {a}});
  probesOnly.combine({std::nullopt, {b}});
  EXPECT_FALSE(probesOnly.viewport);

  EXPECT_NE((ProbeSnapshot{Rect{0, 0, 0, 0}, {}}), ProbeSnapshot{});
  EXPECT_NE((ProbeSnapshot{std::nullopt, {a, b}}), (ProbeSnapshot{std::nullopt, {b, a}}));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
