#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json.hpp"
#include "project/init/init_write_error.hpp"
#include "project/init/project_scaffolding.hpp"
#include "project/init/starter_flow.hpp"
#include "project/init/starter_manifest.hpp"
#include "project/init/workflow_yaml.hpp"
#include "runtime/environment/live_runtime_failure.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using namespace ProjectInitializer;

const std::string kURLMessage = "web check requires an http, https or file URL without credentials";

void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// The manifest's compact JSON, or the message of its failure.
std::string manifestOutcome(const fs::path& root, DetectedProjectStack stack, const std::vector<std::string>& urls) {
  try {
    return foundation::jsonText(buildManifest(root, stack, urls));
  } catch (const Error& error) {
    return error.what();
  }
}

TEST(StarterManifest, OneCheckPerStackOrOnePerURL) {
  quorbelui::testing::TemporaryFolder folder;
  const fs::path site = folder / "Site";
  writeText(site / "package.json", R"({"scripts": {"dev": "astro dev --port 4000"}})");
  const fs::path mySite = folder / "My Site";
  fs::create_directories(mySite);
  const fs::path recipes = folder / "recipes";
  fs::create_directories(recipes / "Recipe Box.xcodeproj");

  struct Case {
    std::string label;
    fs::path root;
    DetectedProjectStack stack;
    std::vector<std::string> urls;
    std::string expected;
  };
  const std::vector<Case> cases{
      {"astro with a dev port",
       site,
       DetectedProjectStack::astro,
       {},
       R"({"checks":[{"kind":"web","name":"site-home","url":"http://127.0.0.1:4000/"}]})"},
      {"astro without one",
       mySite,
       DetectedProjectStack::astro,
       {},
       R"({"checks":[{"kind":"web","name":"my-site-home","url":"http://127.0.0.1:4321/"}]})"},
      {"next",
       mySite,
       DetectedProjectStack::nextjs,
       {},
       R"({"checks":[{"kind":"web","name":"my-site-home","url":"http://127.0.0.1:3000/"}]})"},
      {"vite",
       mySite,
       DetectedProjectStack::vite,
       {},
       R"({"checks":[{"kind":"web","name":"my-site-home","url":"http://127.0.0.1:5173/"}]})"},
      {"static web",
       mySite,
       DetectedProjectStack::web,
       {},
       R"({"checks":[{"kind":"web","name":"my-site-home","url":"http://127.0.0.1:8080/"}]})"},
      {"unknown skips the port search",
       site,
       DetectedProjectStack::unknown,
       {},
       R"({"checks":[{"kind":"web","name":"site-home","url":"http://127.0.0.1:4321/"}]})"},
      {"xcode",
       recipes,
       DetectedProjectStack::xcode,
       {},
       R"({"checks":[{"kind":"appkit","name":"recipes-main","runner":".build/debug/RecipeBoxQuorbelRunner",)"
       R"("subject":"main"}]})"},
      {"file-system root",
       "/",
       DetectedProjectStack::unknown,
       {},
       R"({"checks":[{"kind":"web","name":"app-home","url":"http://127.0.0.1:4321/"}]})"},
      {"one URL, trimmed",
       mySite,
       DetectedProjectStack::customURL,
       {" \thttp://a.test/docs/x\n"},
       R"({"checks":[{"kind":"web","name":"my-site-web","url":"http://a.test/docs/x"}]})"},
      {"two URLs ending alike",
       mySite,
       DetectedProjectStack::customURL,
       {"http://a.test/docs/x", "https://b.test/x"},
       R"({"checks":[{"kind":"web","name":"my-site-x","url":"http://a.test/docs/x"},)"
       R"({"kind":"web","name":"my-site-x-2","url":"https://b.test/x"}]})"},
      {"a URL without path or host",
       mySite,
       DetectedProjectStack::customURL,
       {"http://a.test/", "file:///"},
       R"({"checks":[{"kind":"web","name":"my-site-a-test","url":"http://a.test/"},)"
       R"({"kind":"web","name":"my-site-route-2","url":"file:///"}]})"},
      {"ftp", mySite, DetectedProjectStack::customURL, {"http://a.test/docs/x", "ftp://b"}, kURLMessage},
      {"credentials", mySite, DetectedProjectStack::customURL, {"http://me@a.test/"}, kURLMessage},
      {"empty", mySite, DetectedProjectStack::customURL, {" "}, kURLMessage},
      {"no scheme", mySite, DetectedProjectStack::customURL, {"a.test/x"}, kURLMessage},
      {"101 URLs", mySite, DetectedProjectStack::customURL, std::vector<std::string>(101, "http://a.test/"),
       "checks must contain 1...100 uniquely named targets"},
  };
  for (const Case& c : cases) EXPECT_EQ(manifestOutcome(c.root, c.stack, c.urls), c.expected) << c.label;
}

TEST(StarterFlow, OpensTheFirstWebURLElseTheFirstScenario) {
  auto manifest = [](const std::string& checks) { return ProjectChecks::decode(R"({"checks": [)" + checks + "]}"); };
  struct Case {
    std::string label;
    std::string checks;
    std::string expected;
  };
  const std::vector<Case> cases{
      {"web runner, then a page",
       R"({"name": "r", "kind": "web", "runner": "x", "subject": "y"},)"
       R"({"name": "page", "kind": "web", "url": "http://a.test/", "expectText": "Hi"})",
       R"({"name":"page-smoke","steps":[{"action":"open","url":"http://a.test/"},)"
       R"({"action":"verify","expectText":"Hi"},{"action":"diff"}],"url":"http://a.test/"})"},
      {"a scenario", R"({"name": "s", "kind": "scenario", "scenario": "Card"})",
       R"({"name":"Card-smoke","scenario":"Card","steps":[{"action":"open","scenario":"Card"},)"
       R"({"action":"verify"},{"action":"diff"}]})"},
      {"appkit only", R"({"name": "a", "kind": "appkit", "runner": "x", "subject": "main"})",
       R"({"name":"smoke-smoke","scenario":"smoke","steps":[{"action":"open","scenario":"smoke"},)"
       R"({"action":"verify"},{"action":"diff"}]})"},
  };
  for (const Case& c : cases) EXPECT_EQ(foundation::jsonText(starterFlow(manifest(c.checks))), c.expected) << c.label;
}

class ProjectScaffoldingTest : public ::testing::Test {
 protected:
  quorbelui::testing::TemporaryFolder folder;
  const fs::path root = folder / "shop";

  void SetUp() override { writeText(root / "index.html", "<h1>Shop</h1>"); }

  // The failure's message, or "ok".
  std::string failure(bool ci, bool flow, bool force, bool dryRun) {
    try {
      run(root, {}, ci, flow, force, dryRun);
      return "ok";
    } catch (const Error& error) {
      return error.what();
    }
  }

  std::string read(std::string_view relative) { return foundation::readFile(root / relative); }
};

TEST_F(ProjectScaffoldingTest, DryRunReportsEverythingAndWritesNothing) {
  const InitResult result = run(root, {}, true, true, false, true);
  EXPECT_EQ(result.status, "ok");
  EXPECT_EQ(result.detectedStack, DetectedProjectStack::web);
  EXPECT_EQ(result.checksPath, (root / ".quorbelui/checks.json").string());
  EXPECT_EQ(result.workflowPath, (root / ".github/workflows/quorbelui.yml").string());
  EXPECT_EQ(result.flowPath, (root / ".quorbelui/flows/smoke.json").string());
  EXPECT_EQ(result.checksCount, 1);
  EXPECT_FALSE(result.written);
  EXPECT_TRUE(result.dryRun);
  EXPECT_EQ(result.nextSteps.size(), 3u);
  EXPECT_EQ(result.error, std::nullopt);
  EXPECT_FALSE(fs::exists(root / ".quorbelui"));
  EXPECT_FALSE(fs::exists(root / ".github"));
}

TEST_F(ProjectScaffoldingTest, ExistingFilesAreRefusedInOrderUnlessForced) {
  const std::string checksRefusal = ".quorbelui/checks.json already exists; pass --force to overwrite";
  const std::string workflowRefusal = ".github/workflows/quorbelui.yml already exists; pass --force to overwrite";
  const std::string flowRefusal = ".quorbelui/flows/smoke.json already exists; pass --force to overwrite";
  fs::create_directories(root / ".quorbelui/flows/smoke.json");  // a folder counts
  writeText(root / ".github/workflows/quorbelui.yml", "old");
  EXPECT_EQ(failure(false, true, false, true), flowRefusal);
  EXPECT_EQ(failure(true, true, false, false), workflowRefusal);
  EXPECT_EQ(failure(false, false, false, false), "ok");
  EXPECT_EQ(failure(true, true, false, true), checksRefusal);
  EXPECT_EQ(read(".github/workflows/quorbelui.yml"), "old");

  fs::remove(root / ".quorbelui/flows/smoke.json");
  writeText(root / ".quorbelui/flows/smoke.json", "old");
  writeText(root / ".quorbelui/checks.json", "old");
  const InitResult forced = run(root, {}, true, true, true, false);
  EXPECT_TRUE(forced.written);
  EXPECT_EQ(ProjectChecks::decode(read(".quorbelui/checks.json")).checks.at(0).name, "shop-home");
  EXPECT_EQ(read(".github/workflows/quorbelui.yml"), workflowYAML("shop"));
  EXPECT_EQ(FlowSpec::decode(read(".quorbelui/flows/smoke.json")).name, "shop-home-smoke");
}

TEST_F(ProjectScaffoldingTest, SwiftProjectsGetTheStarterFlowOnTheSmokeScenario) {
  fs::create_directories(folder / "recipes/Recipe Box.xcodeproj");
  writeText(folder / "kit/Package.swift", "// swift-tools-version:5.9\n");
  for (const char* name : {"recipes", "kit"}) {
    const fs::path app = folder / name;
    const InitResult result = run(app, {}, false, true, false, false);
    EXPECT_EQ(result.flowPath, (app / ".quorbelui/flows/smoke.json").string()) << name;
    const FlowSpec flow = FlowSpec::decode(foundation::readFile(app / ".quorbelui/flows/smoke.json"));
    EXPECT_EQ(flow.name, "smoke-smoke") << name;
    EXPECT_EQ(flow.scenario, "smoke") << name;
    EXPECT_EQ(flow.steps.at(0).scenario, "smoke") << name;
  }
}

TEST_F(ProjectScaffoldingTest, AFileNotWrittenAfterAnotherNamesItAndLeavesTheFirst) {
  writeText(root / ".github", "a file where the workflow folder goes");
  try {
    run(root, {}, true, false, false, false);
    FAIL() << "the workflow was written";
  } catch (const InitWriteError& error) {
    EXPECT_EQ(error.relativePath(), ".github/workflows/quorbelui.yml");
    EXPECT_TRUE(std::string(error.what()).starts_with("could not write .github/workflows/quorbelui.yml: "))
        << error.what();
  }
  EXPECT_EQ(ProjectChecks::decode(read(".quorbelui/checks.json")).checks.size(), 1u);

  const InitResult failed = failedRun(root, {"http://a.test/"}, true, false, false, "why", true);
  EXPECT_EQ(foundation::jsonText(failed),
            R"({"checksCount":0,"checksPath":")" + (root / ".quorbelui/checks.json").string() +
                R"(","detectedStack":"customURL","dryRun":false,"error":"why","nextSteps":[],)"
                R"("status":"unavailable","workflowPath":")" +
                (root / ".github/workflows/quorbelui.yml").string() + R"(","written":true})");
}

TEST(InitResultJson, ReadsBackWhatItWrites) {
  InitResult result;
  result.status = "ok";
  result.detectedStack = DetectedProjectStack::customURL;
  result.checksPath = "/p/.quorbelui/checks.json";
  result.flowPath = "/p/.quorbelui/flows/smoke.json";
  result.checksCount = 2;
  result.written = true;
  result.nextSteps = {"a", "b"};
  const std::string text = foundation::jsonText(result);
  EXPECT_EQ(text, R"({"checksCount":2,"checksPath":"/p/.quorbelui/checks.json","detectedStack":"customURL",)"
                  R"("dryRun":false,"flowPath":"/p/.quorbelui/flows/smoke.json","nextSteps":["a","b"],)"
                  R"("status":"ok","written":true})");
  EXPECT_EQ(InitResult::decode(text), result);
  EXPECT_EQ(InitResult::decode(R"({"checksCount":0,"checksPath":"","detectedStack":"unknown","dryRun":true,)"
                               R"("nextSteps":[],"status":"unavailable","written":false,"error":null})")
                .error,
            std::nullopt);
  EXPECT_THROW(InitResult::decode(R"({"checksCount":0,"checksPath":"","detectedStack":"Astro","dryRun":true,)"
                                  R"("nextSteps":[],"status":"ok","written":false})"),
               foundation::JsonError);
  EXPECT_THROW(InitResult::decode(R"({"checksCount":0,"checksPath":"","detectedStack":"web","dryRun":true,)"
                                  R"("status":"ok","written":false})"),
               foundation::JsonError);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
