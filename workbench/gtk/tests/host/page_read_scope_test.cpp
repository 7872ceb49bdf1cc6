#include "workbench/gtk/host/page_read_scope.hpp"

#include <gtest/gtest.h>

#include "platform/foundation/json_reader.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(PageReadScope, BlocksEverythingThenExemptsThePageFolderOnly) {
  EXPECT_EQ(pageReadScopeRules("/opt/bundle/Resources"),
            R"([{"action":{"type":"block"},"trigger":{"url-filter":".*"}},)"
            R"({"action":{"type":"ignore-previous-rules"},)"
            R"("trigger":{"url-filter":"^file:///opt/bundle/Resources/","url-filter-is-case-sensitive":true}}])");
}

// The folder's URI is a literal prefix: a "." must not let a sibling such as
// "pagexv1" pass for "page.v1", and non-ASCII names are percent-encoded.
TEST(PageReadScope, EscapesTheFolderURIIntoALiteralPrefix) {
  struct Case {
    const char* folder;
    const char* filter;
  };
  const Case cases[] = {
      {"/opt/bundle/Resources/", "^file:///opt/bundle/Resources/"},
      {"/opt/bundle/./Resources", "^file:///opt/bundle/Resources/"},
      {"/opt/page.v1", "^file:///opt/page\\.v1/"},
      {"/opt/a+b(c)$", "^file:///opt/a\\+b\\(c\\)\\$/"},
      {"/opt/é x", "^file:///opt/%C3%A9%20x/"},
  };
  for (const Case& each : cases) {
    auto document = foundation::parseJson(pageReadScopeRules(each.folder));
    auto rule = document.root().element().at(1)["trigger"]["url-filter"];
    EXPECT_EQ(std::string(rule.get_string().value()), each.filter) << each.folder;
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
