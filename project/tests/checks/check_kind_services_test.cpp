#include "project/checks/check_kind_services.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "web/session/web_session_manager.hpp"
#include "web/tests/session/fake_session.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

// Sessions whose page is one empty root and whose credential tool fails to stop the given number of times.
struct FakePages {
  std::shared_ptr<web::testing::FakeSessionRig> rig = std::make_shared<web::testing::FakeSessionRig>();
  web::WebSessionManager manager{"/unused", {{"HOME", "/home/u"}}, opener()};

  web::WebSessionManager::Opener opener() {
    return [this](const std::string& profile, const std::string& url, const std::filesystem::path&,
                  const web::EnvironmentTable&, int, int, std::stop_token) {
      web::WebSessionHooks hooks;
      hooks.captureTree = [](web::WebSession&, std::stop_token) {
        SemanticNode root;
        root.id = "web/root";
        root.frame = Rect{0, 0, 800, 600};
        return root;
      };
      return web::testing::makeFakeSession(*rig, profile, 101, url, hooks);
    };
  }
};

TEST(WebPageCheck, AFailingCloseAfterAGoodVerificationKeepsTheQuorbelAndTheLeakIsReportedLater) {
  FakePages pages;
  *pages.rig->credentialFailures = 3;
  WebPageCheck page{"check-x-0", "http://a.test/", 1280, 800, std::nullopt, std::nullopt, std::nullopt};
  Quorbel quorbel = judgeWebPage(pages.manager, page, {});
  EXPECT_FALSE(quorbel.schemaVersion.empty());
  // Closed, and closed once more after the failure; the manager keeps the session for its owner.
  EXPECT_EQ(pages.rig->sender->count("Browser.close"), 2u);
  EXPECT_EQ(pages.manager.closeAll().size(), 1u);
  EXPECT_TRUE(pages.manager.closeAll().empty());
}

TEST(WebPageCheck, AFailureBeforeTheVerdictClosesTheProfileAndIsThrown) {
  FakePages pages;
  WebPageCheck page{"check-y-1", "http://a.test/", 1280, 800, std::nullopt, std::nullopt, std::string("")};
  EXPECT_ANY_THROW(judgeWebPage(pages.manager, page, {}));
  EXPECT_TRUE(pages.manager.list().empty());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
