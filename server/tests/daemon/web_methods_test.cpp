#include <gtest/gtest.h>

#include "server/daemon/quorbel_daemon.hpp"
#include "engine/tests/scenario/engine_fixture.hpp"
#include "web/session/web_session_manager.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

// An engine whose session manager launches nothing: every launch fails.
class WebMethodsTest : public testing::EngineFixture {
 protected:
  std::string line(const DaemonRequest& request) {
    auto sessions = std::make_shared<web::WebSessionManager>(
        root.path() / "profiles", web::EnvironmentTable{},
        [](const std::string&, const std::string&, const std::filesystem::path&, const web::EnvironmentTable&, int, int,
           std::stop_token) -> std::shared_ptr<web::WebSession> {
          throw web::WebBrowserError::launchFailed("no browser in this test");
        });
    QuorbelEngine engine(testing::fixtureScenarios(loop), BaselineStore::standard(root.path()), true, sessions, witness, loop);
    return QuorbelDaemon::encode(QuorbelDaemon::handle(request, engine));
  }
};

constexpr std::string_view kFinding =
    R"({"message":"Browser observation or input could not be completed; no UI quorbel was produced.",)";

TEST_F(WebMethodsTest, FailuresAnswerWebUnavailableWithOneFindingOnTheNodeOrTheRoot) {
  EXPECT_EQ(line({.method = "web_open", .web = WebRequest{"p"}, .id = "3"}),
            std::string(R"({"error":"web-unavailable: web_open requires a valid URL","findings":[)") +
                std::string(kFinding) +
                R"("nodeID":"web-root","rule":"web-unavailable","severity":"warning"}],"id":"3","ok":false})"
                "\n");
  EXPECT_EQ(
      line({.method = "web_open", .web = WebRequest{.profile = "p", .url = "http://127.0.0.1:9/", .node = "n4"}}),
      std::string(R"({"error":"web-unavailable: browser exited during launch: no browser in this test","findings":[)") +
          std::string(kFinding) +
          R"("nodeID":"n4","rule":"web-unavailable","severity":"warning"}],"ok":false})"
          "\n");
}

TEST_F(WebMethodsTest, WebMethodsNeedTheirArgumentsAndListNeedsNoBrowser) {
  EXPECT_EQ(line({.method = "web_list", .scenario = "passing"}),
            R"({"error":"web operation requires arguments","ok":false})"
            "\n");
  EXPECT_EQ(line({.method = "web_list", .web = WebRequest{""}}), R"({"ok":true,"result":{"webSessions":[]}})"
                                                                 "\n");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
