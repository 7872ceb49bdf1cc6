#include <gtest/gtest.h>

#include "flows/spec/flow_spec.hpp"
#include "server/mcp/verified_builds.hpp"
#include "platform/foundation/digest.hpp"
#include "workbench/core/tests/bridge/bridge_fixture.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using workbench::testing::BridgeFixture;
using workbench::testing::RecordingPage;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    out.push_back(text.substr(start, end - start));
  return out;
}

TEST(WorkbenchBridgeSetup, InstallingTwiceInATemporaryHome) {
  BridgeFixture fixture;
  const fs::path& home = fixture.setup.home;
  const std::string install = R"({"action":"installSetup","targets":["kimi","claude","kimi","grok-bot","x"]})";
  fixture.bridge->handleMessage(install);
  ASSERT_EQ(fixture.page->types(), (std::vector<std::string>{"setupResult", "state"}));
  const std::string& result = fixture.page->messages[0];
  EXPECT_NE(result.find(R"("connectedAgents":["Kimi CLI","Claude Code"])"), std::string::npos) << result;
  EXPECT_NE(result.find(R"("pathUpdated":true)"), std::string::npos);
  EXPECT_TRUE(fixture.store->setupCompleted());
  for (const char* name : {"quorbelui", "quorbelui-discover"})
    EXPECT_EQ(fs::read_symlink(home / ".local/bin" / name), fixture.setup.helpers / name);
  const std::string block = "# Added by QuorbelUI\nexport PATH=\"$HOME/.local/bin:$PATH\"\n";
  EXPECT_EQ(foundation::readFile(home / ".zprofile"), block);

  const fs::path ledger = fixture.bridge->installer().ledger();
  const std::string ledgerText = foundation::readFile(ledger);
  ASSERT_EQ(lines(ledgerText).size(), 2u);
  const cli::VerifiedBuilds reader{ledger.string(), ::getuid()};
  for (const char* name : {"quorbelui", "quorbelui-discover"})
    EXPECT_EQ(reader.refusal(foundation::sha256OfFile(fixture.setup.helpers / name).sha256), std::nullopt) << name;

  fixture.page->messages.clear();
  fixture.bridge->handleMessage(install);
  ASSERT_EQ(fixture.page->types(), (std::vector<std::string>{"setupResult", "state"}));
  EXPECT_NE(fixture.page->messages[0].find(R"("pathUpdated":false)"), std::string::npos);
  EXPECT_EQ(foundation::readFile(ledger), ledgerText);
  EXPECT_EQ(foundation::readFile(home / ".zprofile"), block);

  fs::remove(home / ".local/bin/quorbelui");
  fs::create_directories(home / ".local/bin/quorbelui");
  fixture.page->messages.clear();
  fixture.bridge->handleMessage(install);
  ASSERT_EQ(fixture.page->types(), std::vector<std::string>{"setupError"});
  EXPECT_EQ(RecordingPage::field(fixture.page->messages[0], "message"),
            "CLI and agent installation could not complete. Check home folder permissions and try again.");
  try {
    fixture.bridge->installer().install(std::vector<std::string>{}, true, true);
    ADD_FAILURE() << "installed over a folder";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "rename to quorbelui failed (errno 21)");
  }
}

TEST(WorkbenchBridgeSetup, WithoutTheCommandLineProgramNothingIsPlaced) {
  BridgeFixture fixture;
  fixture.bridge->handleMessage(R"({"action":"installSetup","targets":[],"installCLI":false})");
  ASSERT_EQ(fixture.page->types(), (std::vector<std::string>{"setupResult", "state"}));
  EXPECT_NE(fixture.page->messages[0].find(R"("cliPath":")" + (fixture.setup.helpers / "quorbelui").string()),
            std::string::npos);
  EXPECT_FALSE(fs::exists(fixture.setup.home / ".local/bin"));
  EXPECT_FALSE(fs::exists(fixture.setup.home / ".zprofile"));

  fs::remove(fixture.setup.helpers / "quorbelui");
  fixture.page->messages.clear();
  fixture.bridge->handleMessage(R"({"action":"installSetup","installCLI":false})");
  EXPECT_EQ(fixture.page->types(), std::vector<std::string>{"setupError"});
}

TEST(WorkbenchBridgeFlows, ARecordedFlowIsWrittenReportedAndRun) {
  BridgeFixture fixture;
  fixture.bridge->handleMessage(R"({"action":"recordFlow","name":"x"})");
  ASSERT_EQ(fixture.page->types(), std::vector<std::string>{"error"});
  EXPECT_EQ(RecordingPage::field(fixture.page->messages[0], "message"),
            "Select a project before saving a recorded flow.");

  fs::path project = fixture.addProject("shop");
  fixture.page->messages.clear();
  fixture.bridge->handleMessage(R"({"action":"recordFlow","name":"  My Flow "})");
  ASSERT_TRUE(fixture.page->waitFor("flowTrace"));
  ASSERT_EQ(fixture.page->types(), (std::vector<std::string>{"flowRecorded", "flowTrace"}));
  const fs::path file = project / ".quorbelui/flows/my-flow.json";
  EXPECT_EQ(fixture.page->messages[0],
            R"({"name":"My Flow","path":")" + file.string() + R"(","stepCount":2,"type":"flowRecorded"})");
  const std::string written = foundation::readFile(file);
  EXPECT_EQ(cli::FlowSpec::decode(written).steps.size(), 2u);
  EXPECT_EQ(written.back(), '\n');
  EXPECT_NE(fixture.page->messages[1].find(R"("trace":{)"), std::string::npos);

  fixture.page->messages.clear();
  fixture.bridge->handleMessage(R"({"action":"recordFlow","name":"   ","actions":["press"]})");
  ASSERT_TRUE(fixture.page->waitFor("error"));
  EXPECT_TRUE(RecordingPage::field(fixture.page->messages[0], "message").starts_with("Could not record flow spec: "));
  EXPECT_FALSE(fs::exists(project / ".quorbelui/flows/recorded-flow.json"));
}

TEST(WorkbenchBridgeFlows, FlowFilesComeFromThePathOrTheChooser) {
  BridgeFixture fixture;
  const fs::path bad = fixture.setup.root / "bad.json";
  foundation::writeFileAtomically(bad, R"({"name":" ","steps":[]})");
  fixture.bridge->handleMessage(R"({"action":"runFlowFile","path":")" + bad.string() + "\"}");
  ASSERT_TRUE(fixture.page->waitFor("error"));
  EXPECT_TRUE(RecordingPage::field(fixture.page->messages[0], "message").starts_with("Could not run flow spec: "));

  fixture.page->messages.clear();
  fixture.desktop->nextChoice = std::nullopt;
  fixture.bridge->handleMessage(R"({"action":"runFlowFile","path":""})");
  EXPECT_EQ(fixture.desktop->chooserLabels,
            std::vector<std::string>{"Choose a QuorbelUI flow specification (.json)"});
  auto& loop = foundation::MainLoop::main();
  loop.runPending();
  EXPECT_TRUE(fixture.page->messages.empty()) << "a cancelled chooser sends nothing";
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
