#include "live/runtime/live_query.hpp"

#include <gtest/gtest.h>

#include "platform/foundation/json.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using State = LiveQueryResult::State;

SemanticNode node(Role::Kind role, std::string path, std::optional<std::string> text = std::nullopt,
                  std::vector<SemanticNode> children = {}, std::string id = "") {
  SemanticNode made;
  made.id = std::move(id);
  made.role = role;
  made.text = std::move(text);
  made.structuralPath = std::move(path);
  made.children = std::move(children);
  return made;
}

SemanticNode row(std::string path, std::optional<std::string> text, std::vector<SemanticNode> children = {}) {
  return node(Role::Kind::listRow, std::move(path), std::move(text), std::move(children));
}

SemanticNode window(std::vector<SemanticNode> children) {
  return node(Role::Kind::container, "root", "Main", std::move(children));
}

TEST(LiveQueryTest, MatchesByPathIdTextOrParentAndReadsRowTexts) {
  SemanticNode report =
      row("root/list[0]/row[0]", "Report",
          {node(Role::Kind::text, "a", "PDF"), node(Role::Kind::text, "b", "", {node(Role::Kind::text, "c", "2 MB")})});
  SemanticNode inbox =
      node(Role::Kind::list, "root/list[0]", std::nullopt,
           {report, node(Role::Kind::container, "g", std::nullopt, {row("g/r", std::nullopt)})}, "inbox");
  LiveQueryResult rows = LiveQuery::evaluate(window({inbox}), "Inbox");
  EXPECT_EQ(rows, (LiveQueryResult{State::rows, "Inbox", 2, {"Report | PDF | 2 MB", ""}, std::nullopt}));

  EXPECT_EQ(LiveQuery::evaluate(window({node(Role::Kind::list, "x", "INBOX")}), "Inbox").state, State::empty);
  EXPECT_EQ(
      LiveQuery::evaluate(window({node(Role::Kind::list, "root/list[0]", "Other", {}, "other")}), "root/list[0]").state,
      State::empty);
  SemanticNode parent = node(Role::Kind::container, "p", "Inbox", {node(Role::Kind::list, "p/list[0]")});
  EXPECT_EQ(LiveQuery::evaluate(window({parent}), "inbox").state, State::empty);
  // The path comparison is exact.
  EXPECT_EQ(LiveQuery::evaluate(window({node(Role::Kind::list, "root/list[0]")}), "ROOT/list[0]").state,
            State::couldNotObserve);
}

TEST(LiveQueryTest, NoneOrSeveralMatchesCannotBeObserved) {
  EXPECT_EQ(LiveQuery::evaluate(window({node(Role::Kind::text, "t", "Files")}), "Files"),
            LiveQueryResult::couldNotObserve("Files", "no list matching 'Files' was observed"));
  SemanticNode two = node(Role::Kind::container, "p", "Files",
                          {node(Role::Kind::list, "p/list[0]"), node(Role::Kind::list, "p/list[1]")});
  EXPECT_EQ(LiveQuery::evaluate(window({two}), "Files").reason, "2 lists match 'Files'; pass a structural path");
  // A list named by its text whose child list matches through its parent.
  SemanticNode nested =
      node(Role::Kind::list, "o", "Files", {node(Role::Kind::list, "o/list[0]", std::nullopt, {row("r", "in")})});
  EXPECT_EQ(LiveQuery::evaluate(window({nested}), "Files").reason, "2 lists match 'Files'; pass a structural path");
  // Rows of a nested list do not count for the outer one.
  EXPECT_EQ(LiveQuery::evaluate(window({nested}), "o").state, State::empty);
}

TEST(LiveQueryTest, NavigationTakesTheFirstVisiblePressableWithTheExactText) {
  SemanticNode hidden = node(Role::Kind::button, "hidden", "Settings");
  hidden.isVisible = false;
  SemanticNode tree =
      window({node(Role::Kind::text, "label", "Settings"), hidden, node(Role::Kind::toggle, "toggle", "Settings"),
              node(Role::Kind::button, "b", "Settings")});
  EXPECT_EQ(LiveQuery::navigationPath(tree, "Settings"), "toggle");
  EXPECT_EQ(LiveQuery::navigationPath(tree, "settings"), std::nullopt);
}

TEST(LiveQueryTest, JsonLeavesOutAnAbsentReasonAndReadsBack) {
  LiveQueryResult empty{State::empty, "Inbox", 0, {}, std::nullopt};
  EXPECT_EQ(foundation::jsonText(empty), R"({"count":0,"rows":[],"state":"empty","target":"Inbox"})");
  LiveQueryResult missing = LiveQueryResult::couldNotObserve("Files", "gone");
  foundation::JsonDocument document = foundation::parseJson(foundation::jsonText(missing));
  EXPECT_EQ(liveQueryResultFromJson(document.root()), missing);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
