#include "kernel/delta/tree_delta.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "kernel/delta/tree_delta_json.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using foundation::JsonError;

TEST(TreeDelta, JsonFormsAndSummary) {
  AttributeChange change{"text", std::nullopt, AttributeValue("Hi")};
  EXPECT_EQ(foundation::jsonText(change), R"({"after":"Hi","key":"text"})");
  EXPECT_EQ(attributeChangeFromJson(foundation::parseJson(R"({"key":"text","before":null,"after":"Hi"})").root()),
            change);
  EXPECT_EQ(AttributeChange::attributeKey("color.background"), "attributes.color.background");

  TreeDelta empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.summary(), "added 0, removed 0, moved 0, changed 0");
  EXPECT_EQ(foundation::jsonText(empty), R"({"added":[],"changed":[],"moved":[],"removed":[]})");
  EXPECT_THROW(treeDeltaFromJson(foundation::parseJson(R"({"added":[],"removed":[],"changed":[]})").root()), JsonError);

  TreeDelta removalOnly;
  removalOnly.removed.push_back(NodePath::root().appending("a"));
  EXPECT_FALSE(removalOnly.isEmpty());

  TreeDelta twoChanges;
  twoChanges.changed = {NodeChange{NodePath::root().appending("a"), {}},
                        NodeChange{NodePath::root().appending("b"), {}}};
  TreeDelta swapped = twoChanges;
  std::swap(swapped.changed[0], swapped.changed[1]);
  EXPECT_NE(twoChanges, swapped);

  TreeDelta badMove;
  badMove.moved.push_back(NodeMove{NodePath::root(), Rect{std::nan(""), 0, 1, 1}, Rect{}});
  EXPECT_THROW(foundation::jsonDocument(badMove), JsonError);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
