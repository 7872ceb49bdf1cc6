#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/tests/scenario/engine_fixture.hpp"
#include "kernel/wireframe/tree_visualizer.hpp"
#include "platform/foundation/file_io.hpp"
#include "server/daemon/method_table.hpp"
#include "server/daemon/quorbel_daemon.hpp"
#include "server/daemon/visualize_request.hpp"

namespace quorbelui::cli::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

using ::testing::MatchesRegex;
using ::testing::StartsWith;

constexpr const char* kOneSource =
    "visualize needs exactly one source: a scenario, a live app (pid or app) or a web profile";

SemanticNode liveTree() {
  SemanticNode tree;
  tree.id = "window";
  tree.frame = {0, 0, 300, 200};
  return tree;
}

LiveRequest liveOf(std::optional<std::int32_t> pid, std::optional<std::string> app) {
  LiveRequest live;
  live.pid = pid;
  live.app = std::move(app);
  return live;
}

class VisualizeRequestTest : public EngineFixture {
 protected:
  DaemonPixelPlaces places{root / "logs/pixel-renders/", root.path(), root.path()};
  std::vector<DaemonRequest> forwarded;

  DaemonResponse visualize(const DaemonRequest& request, std::optional<DaemonResponse> inner = std::nullopt) {
    InnerDaemonHandler handler = nullptr;
    if (inner)
      handler = [this, inner](const DaemonRequest& r) {
        forwarded.push_back(r);
        return *inner;
      };
    return visualizeRequest(request, engine(), places, {}, handler);
  }
  static DaemonResponse treeAnswer(const std::optional<std::string>& id) {
    return {true, id, DaemonResult(liveTree()), std::nullopt, std::nullopt};
  }
  static const VisualizationReport& reportOf(const DaemonResponse& response) {
    return std::get<VisualizationReport>(*response.result);
  }
};

TEST_F(VisualizeRequestTest, ExactlyOneSourceIsNeeded) {
  std::vector<DaemonRequest> requests(3);
  requests[0] = {.method = "visualize", .id = "a"};
  requests[1] = {.method = "visualize", .scenario = "passing", .web = WebRequest{.profile = "p"}, .id = "b"};
  requests[2] = {.method = "visualize", .scenario = "passing", .live = liveOf(1, std::nullopt), .id = "c"};
  for (const DaemonRequest& request : requests) {
    const DaemonResponse response = visualize(request, treeAnswer(request.id));
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.id, request.id);
    EXPECT_EQ(response.error, kOneSource);
    EXPECT_FALSE(response.result || response.findings);
  }
  EXPECT_TRUE(forwarded.empty());
}

TEST_F(VisualizeRequestTest, AScenarioIsStoredUnderItsContentNameBesideThePixelArtefacts) {
  const DaemonRequest request{.method = "visualize", .scenario = "passing", .id = "v"};
  const DaemonResponse first = visualize(request);
  const DaemonResponse second = visualize(request);
  ASSERT_TRUE(first.ok) << first.error.value_or("");
  EXPECT_EQ(first.id, "v");
  const VisualizationReport& report = reportOf(first);
  EXPECT_EQ(report.source, "scenario:passing");
  EXPECT_THAT(report.path,
              MatchesRegex((root / "logs/visualizations/").string() + "scenario-passing-[0-9a-f]{12}\\.svg"));
  const std::string svg = TreeVisualizer::svg(engine().render("passing", std::nullopt, 3.0), nullptr,
                                              {5000, true, std::string("scenario:passing")});
  EXPECT_EQ(foundation::readFile(report.path), svg);
  EXPECT_EQ(report.bytes, static_cast<std::int64_t>(svg.size()));
  EXPECT_EQ(reportOf(second), report);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root / "logs/visualizations"), {}), 1);

  const DaemonResponse unknown = visualize({.method = "visualize", .scenario = "nope", .id = "u"});
  EXPECT_FALSE(unknown.ok);
  EXPECT_EQ(unknown.id, "u");
  EXPECT_THAT(unknown.error.value_or(""), StartsWith("no scenario named 'nope'"));
}

TEST_F(VisualizeRequestTest, ALiveSourceIsInspectedThroughTheDispatcherAndLabelledByPidOrApp) {
  struct Row {
    LiveRequest live;
    std::string source;
    std::string namePrefix;
  };
  const std::vector<Row> rows{
      {liveOf(42, "/Applications/Foo.app"), "live:42", "live-42-"},
      {liveOf(std::nullopt, "/Applications/Foo.app"), "live:/Applications/Foo.app", "live--Applications-Foo-app-"},
      {liveOf(std::nullopt, std::nullopt), "live:?", "live---"},
  };
  for (const Row& row : rows) {
    forwarded.clear();
    const DaemonRequest request{.method = "visualize", .pixels = true, .live = row.live, .id = "l"};
    const DaemonResponse response = visualize(request, treeAnswer("l"));
    ASSERT_TRUE(response.ok) << response.error.value_or("");
    EXPECT_EQ(reportOf(response).source, row.source);
    EXPECT_THAT(std::filesystem::path(reportOf(response).path).filename().string(), StartsWith(row.namePrefix));
    ASSERT_EQ(forwarded.size(), 1u);
    EXPECT_EQ(forwarded[0], (DaemonRequest{.method = "live_inspect", .live = row.live, .id = "l"}));
  }
}

TEST_F(VisualizeRequestTest, AnInnerAnswerThatIsNoTreeComesBackUnchanged) {
  const WebRequest web{.profile = "shop"};
  const std::vector<DaemonResponse> answers{
      {false, "w", std::nullopt, "web-unavailable: no session",
       std::vector<Finding>{{"web-unavailable", Finding::Severity::warning, "root", "m", std::nullopt}}},
      {false, "w", std::nullopt, "plain failure", std::nullopt},
      {true, "w", DaemonResult(Pong{"1.2"}), std::nullopt, std::nullopt},
  };
  for (const DaemonResponse& answer : answers) {
    forwarded.clear();
    const DaemonResponse response = visualize({.method = "visualize", .web = web, .id = "w"}, answer);
    EXPECT_EQ(QuorbelDaemon::encode(response), QuorbelDaemon::encode(answer));
    ASSERT_EQ(forwarded.size(), 1u);
    EXPECT_EQ(forwarded[0], (DaemonRequest{.method = "web_render", .web = web, .id = "w"}));
  }
  const DaemonResponse drawn = visualize({.method = "visualize", .web = web, .id = "w"}, treeAnswer("w"));
  EXPECT_EQ(reportOf(drawn).source, "web:shop");
}

TEST_F(VisualizeRequestTest, ARelativeArtefactFolderIsAnsweredAbsolutely) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(root.path());
  places.artifactRoot = "logs/pixel-renders";
  const DaemonResponse response = visualize({.method = "visualize", .scenario = "passing", .id = "r"});
  std::filesystem::current_path(previous);
  ASSERT_TRUE(response.ok) << response.error.value_or("");
  EXPECT_THAT(reportOf(response).path,
              MatchesRegex((root / "logs/visualizations/").string() + "scenario-passing-[0-9a-f]{12}\\.svg"));
}

TEST_F(VisualizeRequestTest, AFolderThatCannotBeMadeIsNamedInTheFailure) {
  foundation::writeFileAtomically(root / "blocked", "a file");
  places.artifactRoot = root / "blocked" / "pixel-renders";
  const DaemonResponse response = visualize({.method = "visualize", .scenario = "passing", .id = "f"});
  EXPECT_FALSE(response.ok);
  EXPECT_THAT(response.error.value_or(""), StartsWith("could not write the visualization under " +
                                                      (root / "blocked/visualizations").string() + ": "));
}

TEST_F(VisualizeRequestTest, FileNamesKeepLettersNumbersDashesAndUnderscores) {
  const std::string digest = "-[0-9a-f]{12}\\.svg";
  EXPECT_THAT(visualizationFileName("scenario:Grüße_2-Ⅻ", "x"), MatchesRegex("scenario-Grüße_2-Ⅻ" + digest));
  EXPECT_THAT(visualizationFileName("web:a b/c.😀", "x"), MatchesRegex("web-a-b-c--" + digest));
  EXPECT_NE(visualizationFileName("s", "x"), visualizationFileName("s", "y"));
}

TEST_F(VisualizeRequestTest, TheDispatcherRoutesVisualizeFirstAndPassesAFailedAnswerOn) {
  EXPECT_THAT(daemonMethods().front().names, ::testing::ElementsAre("visualize"));
  const DaemonResponse none = QuorbelDaemon::handle({.method = "visualize", .id = "d"}, engine(), places);
  EXPECT_EQ(QuorbelDaemon::encode(none), "{\"error\":\"" + std::string(kOneSource) + "\",\"id\":\"d\",\"ok\":false}\n");
  const DaemonResponse drawn =
      QuorbelDaemon::handle({.method = "visualize", .scenario = "passing", .id = "d"}, engine(), places);
  ASSERT_TRUE(drawn.ok);
  const DaemonResponse read = QuorbelDaemon::decodeResponse(QuorbelDaemon::encode(drawn));
  EXPECT_EQ(reportOf(read), reportOf(drawn));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli::testing
