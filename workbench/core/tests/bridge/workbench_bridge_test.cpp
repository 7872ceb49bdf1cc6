#include "workbench/core/bridge/workbench_bridge.hpp"

#include <gtest/gtest.h>

#include "workbench/core/tests/bridge/bridge_fixture.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using workbench::testing::BridgeFixture;
using workbench::testing::RecordingPage;

constexpr const char* kGeneric = "The request could not be completed. Check the target fields and try again.";

// The JSON string literal of a text.
std::string jsonQuoted(std::string_view text) {
  foundation::JsonWriter out;
  out.string(text);
  return out.take();
}

TEST(WorkbenchBridge, MessagesReachThePageByteForByte) {
  BridgeFixture fixture;
  const std::string text = "quote \" backslash \\ line\nfeed \xc3\xa9 slash /";
  fixture.bridge->sendError(text);
  ASSERT_EQ(fixture.page->messages.size(), 1u);
  EXPECT_EQ(fixture.page->messages[0], R"({"message":)" + jsonQuoted(text) + R"(,"type":"error"})");
  EXPECT_EQ(RecordingPage::field(fixture.page->messages[0], "message"), text);
  EXPECT_EQ(WorkbenchBridge::deliveryScript("{}"),
            "window.quorbelui?.receive(JSON.parse(new TextDecoder().decode(Uint8Array.from(atob('e30='),"
            "c=>c.charCodeAt(0)))))");
}

TEST(WorkbenchBridge, OnlyWellFormedActionsFromTheShownPageCount) {
  BridgeFixture fixture;
  const std::string trusted = *fixture.page->shownURI;
  struct Row {
    const char* label;
    std::optional<std::string> uri;
    bool loading;
    std::string body;
  };
  const Row ignored[] = {
      {"query", trusted + "?x", false, R"({"action":"ready"})"},
      {"fragment", trusted + "#x", false, R"({"action":"ready"})"},
      {"another file", workbench::testing::fileURI(fixture.pageFolder / "other.html"), false, R"({"action":"ready"})"},
      {"no document yet", std::nullopt, false, R"({"action":"ready"})"},
      {"a load pending", trusted, true, R"({"action":"ready"})"},
      {"not JSON", trusted, false, "{"},
      {"not an object", trusted, false, R"(["ready"])"},
      {"no action", trusted, false, R"({"project":"/"})"},
      {"a number as action", trusted, false, R"({"action":7})"},
      {"too large", trusted, false, R"({"action":"ready","pad":")" + std::string(4 << 20, 'x') + "\"}"},
  };
  for (const Row& row : ignored) {
    fixture.page->shownURI = row.uri;
    fixture.page->pendingLoad = row.loading;
    fixture.bridge->handleMessage(row.body);
    EXPECT_TRUE(fixture.page->messages.empty()) << row.label;
  }
  fixture.page->shownURI = trusted;
  fixture.page->pendingLoad = false;
  fixture.bridge->handleMessage(R"({"action":"nosuch"})");
  ASSERT_EQ(fixture.page->messages.size(), 1u);
  EXPECT_EQ(RecordingPage::field(fixture.page->messages[0], "message"), kGeneric);

  EXPECT_TRUE(fixture.bridge->allowsNavigation(trusted, true));
  EXPECT_FALSE(fixture.bridge->allowsNavigation(trusted, false)) << "frames and new windows";
  EXPECT_FALSE(fixture.bridge->allowsNavigation("https://example.test/", true));
}

TEST(WorkbenchBridge, ReadyOnAFirstLaunchOpensTheSetupUntilItIsCompleted) {
  BridgeFixture fixture;
  fixture.bridge->handleMessage(R"({"action":"ready"})");
  ASSERT_EQ(fixture.page->types(), (std::vector<std::string>{"state", "setup"}));
  const std::string& state = fixture.page->messages[0];
  EXPECT_EQ(state.find("selectedProject"), std::string::npos);
  EXPECT_NE(state.find(R"("checks":[],"history":[],"projects":[])"), std::string::npos) << state;
  EXPECT_NE(fixture.page->messages[1].find(R"("cliInstallDir":"~/.local/bin")"), std::string::npos);

  fixture.page->messages.clear();
  fixture.bridge->handleMessage(R"({"action":"completeSetup"})");
  ASSERT_EQ(fixture.page->types(), (std::vector<std::string>{"setup", "state"}));
  EXPECT_EQ(fixture.page->messages[0], R"({"mode":"closed","type":"setup"})");
  fixture.page->messages.clear();
  fixture.bridge->handleMessage(R"({"action":"ready"})");
  EXPECT_EQ(fixture.page->types(), std::vector<std::string>{"state"});
}

TEST(WorkbenchBridge, StatePushesCarryChecksAndRepeatTheirErrors) {
  BridgeFixture fixture;
  fs::path project = fixture.addProject("shop");
  fixture.bridge->handleMessage(
      R"({"action":"saveChecks","checks":[{"name":"home","kind":"web","url":"http://127.0.0.1:1/"}]})");
  ASSERT_EQ(fixture.page->types(), std::vector<std::string>{"state"});
  const std::string& state = fixture.page->messages[0];
  EXPECT_NE(state.find(R"("checks":[{"kind":"web","name":"home","url":"http://127.0.0.1:1/"}])"), std::string::npos)
      << state;
  EXPECT_NE(state.find(R"("selectedProject":")" + project.string() + "\""), std::string::npos);

  foundation::writeFileAtomically(project / ".quorbelui/checks.json", "{");
  fixture.page->messages.clear();
  fixture.bridge->pushState();
  ASSERT_EQ(fixture.page->types(), (std::vector<std::string>{"state", "error"}));
  EXPECT_NE(fixture.page->messages[0].find(R"("checks":[])"), std::string::npos);
  EXPECT_EQ(RecordingPage::field(fixture.page->messages[1], "message"),
            "The project's checks file is invalid. Edit its checks or choose another project.");

  struct Row {
    const char* body;
  };
  const Row refused[] = {{R"({"action":"saveChecks","checks":[1]})"},
                         {R"({"action":"saveChecks","checks":[]})"},
                         {R"({"action":"saveChecks"})"},
                         {R"({"action":"selectProject","project":"/not/listed"})"},
                         {R"({"action":"selectProject","project":7})"}};
  for (const Row& row : refused) {
    fixture.page->messages.clear();
    fixture.bridge->handleMessage(row.body);
    ASSERT_EQ(fixture.page->types(), std::vector<std::string>{"error"}) << row.body;
    EXPECT_EQ(RecordingPage::field(fixture.page->messages[0], "message"), kGeneric) << row.body;
  }
  EXPECT_EQ(foundation::readFile(project / ".quorbelui/checks.json"), "{");
}

TEST(WorkbenchBridge, AnUnreadableStoreRepeatsItsErrorAfterEveryState) {
  BridgeFixture fixture;
  fs::create_directories(fixture.setup.root / "state");
  foundation::writeFileAtomically(fixture.setup.root / "state/broken.json", "[]");
  auto store = std::make_shared<WorkbenchStore>(fixture.setup.root / "state/broken.json");
  auto bridge = WorkbenchBridge::create({store, fixture.setup.helpers / "quorbelui", fixture.pageFolder / "index.html",
                                         fixture.setup.installer(), {}, fixture.desktop, {}, std::nullopt});
  bridge->attach(fixture.page);
  bridge->pushState();
  bridge->pushState();
  EXPECT_EQ(fixture.page->types(), (std::vector<std::string>{"state", "error", "state", "error"}));
  EXPECT_EQ(RecordingPage::field(fixture.page->messages[1], "message"),
            "Saved projects could not be read. Add a project to begin.");
}

TEST(WorkbenchBridge, DocumentationAndFeedbackOpenOnlyValidAddresses) {
  BridgeFixture empty({}, WorkbenchSettings{"", ""});
  empty.bridge->handleMessage(R"({"action":"openDocs"})");
  empty.bridge->handleMessage(R"({"action":"openFeedback"})");
  EXPECT_TRUE(empty.desktop->opened.empty());
  EXPECT_TRUE(empty.page->messages.empty());

  BridgeFixture given({}, WorkbenchSettings{"https://example.test/docs", "https://example.test/feedback"});
  given.bridge->handleMessage(R"({"action":"openFeedback"})");
  given.bridge->handleMessage(R"({"action":"openDocs"})");
  EXPECT_EQ(given.desktop->opened,
            (std::vector<std::string>{"https://example.test/feedback", "https://example.test/docs"}));
}

TEST(WorkbenchBridge, TheFolderChooserAddsOrRefusesTheFolder) {
  BridgeFixture fixture;
  fs::create_directories(fixture.setup.root / "picked");
  fixture.desktop->nextChoice = fixture.setup.root / "picked";
  fixture.bridge->handleMessage(R"({"action":"chooseProject"})");
  EXPECT_EQ(fixture.desktop->chooserLabels, std::vector<std::string>{"Add project"});
  EXPECT_EQ(fixture.page->types(), std::vector<std::string>{"state"});
  EXPECT_EQ(fixture.store->selectedProject(), fs::canonical(fixture.setup.root / "picked").string());

  fixture.page->messages.clear();
  fixture.desktop->nextChoice = fixture.setup.root / "missing";
  fixture.bridge->handleMessage(R"({"action":"chooseProject"})");
  ASSERT_EQ(fixture.page->types(), std::vector<std::string>{"error"});
  EXPECT_EQ(RecordingPage::field(fixture.page->messages[0], "message"), "This folder could not be added.");

  fixture.page->messages.clear();
  fixture.desktop->nextChoice = std::nullopt;
  fixture.bridge->handleMessage(R"({"action":"chooseProject"})");
  EXPECT_TRUE(fixture.page->messages.empty());
}

TEST(WorkbenchBridge, AGoneViewMakesSendsNothing) {
  BridgeFixture fixture;
  fixture.page.reset();
  fixture.bridge->pushState();
  fixture.bridge->sendError("x");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
