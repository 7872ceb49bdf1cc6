#include "web/snapshot/line_ellipsis.hpp"

#include <gtest/gtest.h>

#include "web/tests/snapshot/snapshot_fixture.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::styles;

LayoutEntry entry(std::map<std::string, std::string> overrides) {
  return LayoutEntry{Rect{0, 0, 10, 10}, styles(overrides)};
}

TEST(LineEllipsis, TextBelongsToTheBlockWhoseLinesHoldIt) {
  // 0 div(ellipsis) > (1 text, 2 span > 3 text, 4 contents > 5 text, 6 div > 7 text, 8 inline-block(ellipsis) > 9
  // text); 0 > 10 div(ellipsis, overflow visible) > 11 text; 0 > 12 div(hidden, clip) > 13 text
  const std::vector<std::int64_t> parents = {-1, 0, 0, 2, 0, 4, 0, 6, 0, 8, 0, 10, 0, 12};
  const std::vector<std::int64_t> types = {1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3};
  const std::map<std::string, std::string> ellipsis = {{"overflow-x", "hidden"}, {"text-overflow", "ellipsis"}};
  LayoutByNode layout(14);
  layout[0] = entry(ellipsis);
  for (std::size_t i : {1, 2, 3, 5, 7, 9, 11, 13}) layout[i] = entry({{"display", "inline"}});
  layout[6] = entry({});
  std::map<std::string, std::string> inlineBlock = ellipsis;
  inlineBlock["display"] = "inline-block";
  layout[8] = entry(inlineBlock);
  layout[10] = entry({{"text-overflow", "ellipsis"}});
  layout[12] = entry({{"overflow-x", "hidden"}});
  std::vector<std::optional<std::size_t>> blocks = ellipsisBlocks(parents, types, layout);
  const std::vector<std::optional<std::size_t>> expected = {std::nullopt, 0,           std::nullopt, 0,
                                                            std::nullopt, 0,           std::nullopt, std::nullopt,
                                                            std::nullopt, 8,           std::nullopt, std::nullopt,
                                                            std::nullopt, std::nullopt};
  EXPECT_EQ(blocks, expected);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
