#include "web/snapshot/snapshot_readers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "web/tests/snapshot/snapshot_fixture.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::failureOf;
using testing::rect;

CDPValue ints(std::vector<std::int64_t> values) {
  CDPValue::Array out;
  for (std::int64_t v : values) out.emplace_back(v);
  return out;
}

TEST(SnapshotReaders, EveryReaderFailsWithItsOwnText) {
  const StringTable strings = {"DIV", "#text"};
  const CDPValue wholeDouble = CDPValue::Array{CDPValue(3.0)};
  const CDPValue repeated = CDPValue::Object{{"index", ints({1, 1})}, {"value", ints({5, 6})}};
  const CDPValue shortValues = CDPValue::Object{{"index", ints({1, 2})}, {"value", ints({5})}};
  const CDPValue noInner = CDPValue::Object{{"index", ints({1})}};
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::function<void()> read;
    std::string text;
  };
  const Case cases[] = {
      {[&] { snapshotString(-1, strings); }, "DOM snapshot: string index out of range"},
      {[&] { snapshotString(2, strings); }, "DOM snapshot: string index out of range"},
      {[&] {
         lowercasedSnapshotStrings({0, 7}, strings);
       },
       "DOM snapshot: string index out of range"},
      {[&] { integerColumn(nullptr); }, "DOM snapshot: missing integer column"},
      {[&] { integerColumn(&repeated); }, "DOM snapshot: missing integer column"},
      {[&] { integerColumn(&wholeDouble); }, "DOM snapshot: invalid integer index"},
      {[&] { sparseIntegerColumn(&wholeDouble); }, "DOM snapshot: invalid sparse column"},
      {[&] { sparseIntegerColumn(&noInner); }, "DOM snapshot: missing integer column"},
      {[&] { sparseIntegerColumn(&repeated); }, "DOM snapshot: invalid sparse column lengths"},
      {[&] { sparseIntegerColumn(&shortValues); }, "DOM snapshot: invalid sparse column lengths"},
      {[&] { clickableIndices(&wholeDouble, 3); }, "DOM snapshot: invalid clickable column"},
      {[&] { clickableIndices(&noInner, 0); }, "DOM snapshot: invalid clickable index"},
      {[&] { clickableIndices(&repeated, 5); }, "DOM snapshot: invalid clickable index"},
      {[&] {
         CDPValue column = CDPValue::Object{{"index", ints({-1})}};
         clickableIndices(&column, 5);
       },
       "DOM snapshot: invalid clickable index"},
      {[&] {
         CDPValue column = CDPValue::Object{{"index", ints({5})}};
         clickableIndices(&column, 5);
       },
       "DOM snapshot: invalid clickable index"},
      {[&] {
         snapshotRectangle(CDPValue::Array{CDPValue(1), CDPValue(2), CDPValue(3)});
       },
       "DOM snapshot: invalid rectangle"},
      {[&] { snapshotRectangle(CDPValue::Object{}); }, "DOM snapshot: invalid rectangle"},
      {[&] {
         snapshotRectangle(CDPValue::Array{CDPValue("5"), CDPValue(0), CDPValue(1), CDPValue(1)});
       },
       "DOM snapshot: non-finite rectangle"},
      {[&] { snapshotRectangle(rect(0, inf, 1, 1)); }, "DOM snapshot: non-finite rectangle"},
      {[&] { snapshotRectangle(rect(0, 0, -1, 5)); }, "DOM snapshot: negative rectangle extent"},
      {[&] { snapshotRectangle(rect(1e308, 0, 1e308, 1)); }, "DOM snapshot: rectangle coordinate overflow"},
      {[&] {
         snapshotRectangles({rect(0, 0, 1, 1), rect(0, 0, 1, -1)});
       },
       "DOM snapshot: negative rectangle extent"},
      {[&] {
         lineCoordinates({Rect{0, 4.7e18, 1, 1}});
       },
       "DOM snapshot: text box line coordinate out of range"},
      {[&] {
         lineCoordinates({Rect{0, std::nan(""), 1, 1}});
       },
       "DOM snapshot: text box line coordinate out of range"},
      {[&] {
         unionFragment(Rect{-1e308, 0, 1, 1}, Rect{1.7e308, 0, 1, 1});
       },
       "DOM snapshot: layout fragment union overflow"},
  };
  for (const Case& c : cases) EXPECT_EQ(failureOf(c.read), "invalid CDP response: " + c.text) << c.text;
}

TEST(SnapshotReaders, ColumnsReadBackTheirValues) {
  const StringTable strings = {"DIV", "#text", "Ab"};
  EXPECT_EQ(lowercasedSnapshotStrings({0, 1, 2}, strings), (std::vector<std::string>{"div", "#text", "ab"}));
  EXPECT_EQ(snapshotStrings({2}, strings), (std::vector<std::string>{"Ab"}));
  EXPECT_TRUE(lowercasedSnapshotStrings({}, strings).empty());
  EXPECT_EQ(lowercasedSnapshotStrings({-1, 0}, strings), (std::vector<std::string>{"", "div"}))
      << "a doctype without a name";
  CDPValue empty = CDPValue::Array{};
  EXPECT_TRUE(integerColumn(&empty).empty());
  CDPValue sparse = CDPValue::Object{{"index", ints({4, 2})}, {"value", ints({1, 9})}};
  EXPECT_EQ(sparseIntegerColumn(&sparse), (std::unordered_map<std::int64_t, std::int64_t>{{4, 1}, {2, 9}}));
  EXPECT_TRUE(sparseIntegerColumn(nullptr).empty());
  CDPValue clickable = CDPValue::Object{{"index", ints({0, 2})}};
  EXPECT_EQ(clickableIndices(&clickable, 3), (std::unordered_set<std::int64_t>{0, 2}));
  EXPECT_TRUE(clickableIndices(nullptr, 0).empty());
}

TEST(SnapshotReaders, RectanglesAcceptIntegersAndNegativeZero) {
  Rect mixed = snapshotRectangle(CDPValue::Array{CDPValue(1), CDPValue(2.5), CDPValue(-0.0), CDPValue(5)});
  EXPECT_EQ(mixed, (Rect{1, 2.5, 0, 5}));
  EXPECT_TRUE(std::signbit(mixed.width));
}

TEST(SnapshotReaders, LineKeysRoundTwiceTheTopHalfAwayFromZero) {
  EXPECT_EQ(lineCoordinates({{0, 10.2, 1, 1}, {0, 10.24, 1, 1}, {0, 10.3, 1, 1}, {0, -0.25, 1, 1}, {0, 0.25, 1, 1}}),
            (std::vector<std::int64_t>{20, 20, 21, -1, 1}));
}

TEST(SnapshotReaders, UnionSkipsEmptyOperands) {
  const Rect empty{0, 0, 0, 0};
  EXPECT_EQ(unionFragment(empty, Rect{1, 2, 3, 4}), (Rect{1, 2, 3, 4}));
  EXPECT_EQ(unionFragment(Rect{0, 0, 10, 10}, Rect{5, 5, 10, 10}), (Rect{0, 0, 15, 15}));
  EXPECT_EQ(unionFragment(Rect{7, 7, 0, 3}, empty), (Rect{7, 7, 0, 3}));
}

TEST(SnapshotReaders, FrameIdAcceptsIntegersAndIntegralNumbers) {
  const CDPValue integer(3), whole(3.0), fraction(3.5), text("3"), huge(1e19);
  EXPECT_EQ(frameIdIndex(&integer), 3);
  EXPECT_EQ(frameIdIndex(&whole), 3);
  EXPECT_EQ(frameIdIndex(&fraction), std::nullopt);
  EXPECT_EQ(frameIdIndex(&text), std::nullopt);
  EXPECT_EQ(frameIdIndex(&huge), std::nullopt);
  EXPECT_EQ(frameIdIndex(nullptr), std::nullopt);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
