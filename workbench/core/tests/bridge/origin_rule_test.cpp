#include "workbench/core/bridge/origin_rule.hpp"

#include <gtest/gtest.h>

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(OriginRule, OnlyTheMainFrameShowingThePageItself) {
  const std::filesystem::path page = "/opt/page dir/index.html";
  struct Row {
    std::optional<std::string> uri;
    bool mainFrame;
    bool trusted;
  };
  const Row rows[] = {
      {"file:///opt/page%20dir/index.html", true, true},
      {"file://localhost/opt/page%20dir/index.html", true, true},
      {"FILE:///opt/page%20dir/./sub/../index.html", true, true},
      {"file:///opt/page%20dir/index.html", false, false},
      {std::nullopt, true, false},
      {"file:///opt/page%20dir/index.html?x", true, false},
      {"file:///opt/page%20dir/index.html?", true, false},
      {"file:///opt/page%20dir/index.html#top", true, false},
      {"file://example.test/opt/page%20dir/index.html", true, false},
      {"file:///opt/page%20dir/other.html", true, false},
      {"file:///opt/page%20dir%2Findex.html", true, false},
      {"file:///opt/page%20dir/index.html%00", true, false},
      {"http://localhost/opt/page%20dir/index.html", true, false},
      {"about:blank", true, false},
      {"not a uri", true, false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(isTrustedPageURI(row.uri, row.mainFrame, page), row.trusted) << row.uri.value_or("<none>");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
