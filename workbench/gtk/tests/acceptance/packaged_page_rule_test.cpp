#include "workbench/gtk/acceptance/packaged_page_rule.hpp"

#include <gtest/gtest.h>

#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"
#include "workbench/gtk/host/page_read_scope.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;

TEST(PackagedPageRuleTest, OnlyTheBundlesIndexInsideTheAppReachedWithoutLinks) {
  quorbelui::testing::TemporaryFolder folder{"packaged-page"};
  const fs::path root = fs::canonical(folder.path());
  const fs::path app = root / "QuorbelUI.app";
  const fs::path pages = app / "Contents/Resources/QuorbelUI_QuorbelUIWorkbench.bundle/Resources";
  fs::create_directories(pages);
  foundation::writeFileAtomically(pages / "index.html", "<p>");
  foundation::writeFileAtomically(pages / "other.html", "<p>");
  foundation::writeFileAtomically(root / "index.html", "<p>");
  fs::create_directory_symlink(app, root / "Linked.app");
  const std::string index = fileURIOf(pages / "index.html");

  using namespace packaged_page_texts;
  struct Case {
    const char* label;
    fs::path mainBundle;
    std::optional<std::string> uri;
    std::optional<std::string_view> problem;
  };
  const Case cases[] = {
      {"the packaged page", app, index, std::nullopt},
      {"no page", app, std::nullopt, notPackagedFileURL},
      {"over the network", app, "http://127.0.0.1:8000/index.html", notPackagedFileURL},
      {"with a query", app, index + "?a=1", notPackagedFileURL},
      {"with a fragment", app, index + "#top", notPackagedFileURL},
      {"another file of the bundle", app, fileURIOf(pages / "other.html"), outsideBundle},
      {"an index outside the bundle", app, fileURIOf(root / "index.html"), outsideBundle},
      {"through a link", root / "Linked.app",
       fileURIOf(root / "Linked.app/Contents/Resources/QuorbelUI_QuorbelUIWorkbench.bundle/Resources/index.html"),
       outsideBundle},
      {"not an application tree", pages.parent_path().parent_path(), index, outsideBundle},
      {"dot-dot out of the bundle", app,
       fileURIOf(pages / "index.html").substr(0, index.size() - 10) + "../../../../../index.html", outsideBundle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(packagedPageProblem(c.mainBundle, c.uri), c.problem);
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
