#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "project/init/project_naming.hpp"
#include "project/init/project_stack_detection.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using namespace ProjectInitializer;

// A project folder holding the given files (a name ending in "/" is a folder).
class Project {
 public:
  explicit Project(const std::map<std::string, std::string>& files) {
    for (const auto& [name, text] : files) {
      const fs::path path = root() / name;
      if (name.ends_with('/')) {
        fs::create_directories(path);
        continue;
      }
      fs::create_directories(path.parent_path());
      std::ofstream(path) << text;
    }
  }
  fs::path root() const { return folder_.path(); }

 private:
  quorbelui::testing::TemporaryFolder folder_;
};

std::string dependencies(const std::string& section, const std::vector<std::string>& names) {
  std::string json = R"({")" + section + R"(": {)";
  for (std::size_t i = 0; i < names.size(); ++i) json += (i ? ", \"" : "\"") + names[i] + R"(": "^1.0.0")";
  return json + "}}";
}

TEST(ProjectStackDetection, FirstMatchingRuleDecides) {
  struct Case {
    std::string label;
    std::map<std::string, std::string> files;
    DetectedProjectStack expected;
  };
  const std::vector<Case> cases{
      {"nothing", {}, DetectedProjectStack::unknown},
      {"svelte at the root loses to astro in frontend",
       {{"svelte.config.js", ""}, {"frontend/astro.config.ts", ""}},
       DetectedProjectStack::astro},
      {"next and vite configs", {{"next.config.js", ""}, {"vite.config.ts", ""}}, DetectedProjectStack::nextjs},
      {"astro config under apps/web", {{"apps/web/astro.config.mjs", ""}}, DetectedProjectStack::astro},
      {"a config folder counts", {{"vite.config.js/", ""}}, DetectedProjectStack::vite},
      {"vite and next dependencies",
       {{"package.json", dependencies("dependencies", {"vite", "next"})}},
       DetectedProjectStack::nextjs},
      {"kit as a dev dependency",
       {{"package.json", dependencies("devDependencies", {"@sveltejs/kit"})}},
       DetectedProjectStack::sveltekit},
      {"plain root manifest, astro in web/",
       {{"package.json", dependencies("dependencies", {"react"})},
        {"web/package.json", dependencies("dependencies", {"astro"})}},
       DetectedProjectStack::astro},
      {"plain root manifest", {{"package.json", dependencies("dependencies", {"react"})}}, DetectedProjectStack::web},
      {"manifest an array, then Package.swift",
       {{"package.json", "[]"}, {"Package.swift", ""}},
       DetectedProjectStack::swiftpm},
      {"manifest with a trailing comma",
       {{"package.json", R"({"dependencies": {"astro": "1"},})"}},
       DetectedProjectStack::unknown},
      {"manifest a folder", {{"package.json/", ""}}, DetectedProjectStack::unknown},
      {"index.html beats an Xcode project", {{"index.html", ""}, {"MyApp.xcodeproj/", ""}}, DetectedProjectStack::web},
      {"public/index.html", {{"public/index.html", ""}}, DetectedProjectStack::web},
      {"Xcode one level down beats Package.swift",
       {{"Package.swift", ""}, {"ios/MyApp.xcodeproj/", ""}},
       DetectedProjectStack::xcode},
      {"project.yml", {{"project.yml", ""}}, DetectedProjectStack::xcode},
      {"Xcode two levels down", {{"apps/ios/MyApp.xcodeproj/", ""}}, DetectedProjectStack::unknown},
      {"Xcode inside node_modules", {{"node_modules/MyApp.xcodeproj/", ""}}, DetectedProjectStack::unknown},
      {"Xcode inside Pods", {{"Pods/MyApp.xcodeproj/", ""}}, DetectedProjectStack::unknown},
      {"Xcode inside a hidden folder", {{".hidden/MyApp.xcodeproj/", ""}}, DetectedProjectStack::unknown},
  };
  for (const Case& c : cases) {
    Project project(c.files);
    EXPECT_EQ(rawValue(detectStack(project.root(), {})), rawValue(c.expected)) << c.label;
  }
  Project astro(std::map<std::string, std::string>{{"astro.config.mjs", ""}});
  EXPECT_EQ(detectStack(astro.root(), {"not even a URL"}), DetectedProjectStack::customURL);
}

TEST(ProjectStackDetection, PackageManifestOverTheSizeLimitIsPassedOver) {
  std::string large = dependencies("dependencies", {"astro"});
  large.append(packageManifestMaximumBytes + 1 - large.size(), ' ');
  Project project(std::map<std::string, std::string>{{"package.json", large}});
  EXPECT_EQ(dependencyStack(project.root()), std::nullopt);
}

TEST(ProjectStackDetection, XcodeContainerPrefersANamedWorkspaceInNameOrder) {
  struct Case {
    std::map<std::string, std::string> files;
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases{
      {{{"project.xcworkspace/", ""}, {"Tool.xcodeproj/", ""}}, "Tool"},
      {{{"A.xcodeproj/", ""}, {"B.xcworkspace", ""}}, "B"},
      {{{"Z.xcodeproj/", ""}, {"B.xcodeproj/", ""}}, "B"},
      {{{"project.xcworkspace/", ""}}, std::nullopt},
      {{{"notes.txt", ""}}, std::nullopt},
  };
  for (const Case& c : cases) {
    Project project(c.files);
    EXPECT_EQ(xcodeContainerName(project.root()), c.expected);
  }
  EXPECT_EQ(xcodeContainerName("/nonexistent/folder"), std::nullopt);
}

TEST(ProjectStackDetection, DevServerPortComesFromTheFirstScriptThatNamesOne) {
  struct Case {
    std::string label;
    std::map<std::string, std::string> files;
    int expected;
  };
  auto scripts = [](const std::string& members) { return R"({"scripts": {)" + members + "}}"; };
  const std::vector<Case> cases{
      {"--port N", {{"package.json", scripts(R"("dev": "astro dev --port 4000")")}}, 4000},
      {"-p N", {{"package.json", scripts(R"("dev": "next dev -p 3001")")}}, 3001},
      {"--port=N", {{"package.json", scripts(R"("dev": "vite --port=5174")")}}, 5174},
      {"signed, after a line break", {{"package.json", scripts(R"("dev": "vite\n--port\t+5175")")}}, 5175},
      {"port 0", {{"package.json", scripts(R"("dev": "vite --port 0")")}}, 1},
      {"port 70000", {{"package.json", scripts(R"("dev": "vite --port 70000")")}}, 1},
      {"option as the last token", {{"package.json", scripts(R"("dev": "vite --port")")}}, 1},
      {"hexadecimal", {{"package.json", scripts(R"("dev": "vite --port 0x10")")}}, 1},
      {"-p=N", {{"package.json", scripts(R"("dev": "vite -p=3000")")}}, 1},
      {"a bad value, then a good one", {{"package.json", scripts(R"("dev": "x --port 0 -p 4100")")}}, 4100},
      {"dev without a port does not fall back to start",
       {{"package.json", scripts(R"("dev": "vite", "start": "vite --port 6000")")}},
       1},
      {"dev without a port, next candidate names one",
       {{"package.json", scripts(R"("dev": "vite")")}, {"website/package.json", scripts(R"("dev": "x --port 7000")")}},
       7000},
      {"dev not a string makes start count", {{"package.json", scripts(R"("dev": 1, "start": "x -p 3005")")}}, 3005},
      {"scripts not an object", {{"package.json", R"({"scripts": ["--port", "9"]})"}}, 1},
  };
  for (const Case& c : cases) {
    Project project(c.files);
    EXPECT_EQ(detectDevServerPort(project.root(), 1), c.expected) << c.label;
  }
}

TEST(ProjectNaming, SlugsAndProductNames) {
  const std::vector<std::pair<std::string, std::string>> slugs{
      {"My App!", "my-app"},      {"/", "project"}, {"Caf\u00e9 2", "caf\u00e9-2"},
      {"--A--B--", "a-b"},        {"", "project"},  {"\u0661\u0662x", "\u0661\u0662x"},
      {"Cafe\u0301", "caf\u00e9"}};
  for (const auto& [text, slug] : slugs) EXPECT_EQ(slugify(text), slug) << text;

  const std::vector<std::pair<std::string, std::string>> urlSlugs{
      {"http://127.0.0.1:3000/docs/getting-started", "getting-started"},
      {"http://127.0.0.1:3000/", "127-0-0-1"},
      {"file:///site/index.html", "index-html"},
      {"http://a.test/My%20Page/", "my-page"},
      {"http://a.test/a b", "fallback"},
      {"file:///", "fallback"},
      {"relative/path", "path"},
  };
  for (const auto& [url, slug] : urlSlugs) EXPECT_EQ(urlSlug(url, "fallback"), slug) << url;

  struct Product {
    std::string folder;
    std::string entry;  // a folder made inside it, when not empty
    std::string expected;
  };
  const std::vector<Product> products{
      {"my-app", "", "MyApp"},
      {"recipes", "Recipe Box.xcodeproj", "RecipeBox"},
      {"photoEditor", "", "PhotoEditor"},
      {"---", "", "App"},
      {"\u00dfig", "", "SSig"},
  };
  for (const Product& p : products) {
    quorbelui::testing::TemporaryFolder folder;
    const fs::path root = folder / p.folder;
    fs::create_directories(root / p.entry);
    EXPECT_EQ(runnerProductName(root), p.expected) << p.folder;
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
