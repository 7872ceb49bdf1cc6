#include <gtest/gtest.h>

#include <signal.h>

#include <thread>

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

// The command-line program as the flows see it: it notes its folder and
// arguments in <program>.calls, prints a trace for "flow" (or fails for a file
// named broken*), and for "record" notes its pid and waits for an hour.
constexpr const char* kFlowProgram = R"(#!/bin/sh
printf '%s\n' "$PWD" "$@" >> "$0.calls"
case "$1" in
  flow)
    case "$2" in
      */broken*) echo "quorbelui: project runner is missing" >&2; exit 2 ;;
    esac
    echo '{"diffLines":[],"name":"stand-in","status":"pass","steps":[],"totalDurationMs":1}' ;;
  record) echo $$ > "$0.recording"; exec sleep 3600 ;;
esac
)";
constexpr const char* kStandInTrace =
    R"({"trace":{"diffLines":[],"name":"stand-in","status":"pass","steps":[],"totalDurationMs":1},"type":"flowTrace"})";

// The fixture's command-line program replaced by the flows' stand-in.
fs::path standInProgram(BridgeFixture& fixture) {
  const fs::path program = fixture.setup.helpers / "quorbelui";
  foundation::writeFileAtomically(program, kFlowProgram, 0755);
  return program;
}

std::string calls(const fs::path& program) {
  fs::path file = program;
  file += ".calls";
  return fs::exists(file) ? foundation::readFile(file) : "";
}

TEST(WorkbenchBridgeFlows, ARecordedFlowIsWrittenReportedAndRunInTheProgramInTheProject) {
  BridgeFixture fixture;
  const fs::path program = standInProgram(fixture);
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
  EXPECT_EQ(fixture.page->messages[1], kStandInTrace);
  EXPECT_EQ(calls(program), project.string() + "\nflow\n" + file.string() + "\n");

  fixture.page->messages.clear();
  fixture.bridge->handleMessage(R"({"action":"recordFlow","name":"   ","actions":["press"]})");
  ASSERT_TRUE(fixture.page->waitFor("error"));
  EXPECT_TRUE(RecordingPage::field(fixture.page->messages[0], "message").starts_with("Could not record flow spec: "));
  EXPECT_FALSE(fs::exists(project / ".quorbelui/flows/recorded-flow.json"));
}

TEST(WorkbenchBridgeFlows, FlowFilesComeFromThePathOrTheChooserAndRunInTheProgram) {
  BridgeFixture fixture;
  const fs::path program = standInProgram(fixture);
  const fs::path flows = fixture.setup.root / "flows";
  fs::create_directories(flows);
  const std::string spec = R"({"name":"f","url":"http://127.0.0.1:9/","steps":[{"action":"open"}]})";
  foundation::writeFileAtomically(flows / "bad.json", R"({"name":" ","steps":[]})");
  foundation::writeFileAtomically(flows / "good.json", spec);
  foundation::writeFileAtomically(flows / "broken.json", spec);
  struct Case {
    const char* file;
    std::string message;
  };
  const Case cases[] = {
      {"bad.json", "Could not run flow spec: "},
      {"good.json", kStandInTrace},
      {"broken.json", R"({"message":"Could not run flow spec: project runner is missing","type":"error"})"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.file);
    fixture.page->messages.clear();
    fixture.bridge->handleMessage(R"({"action":"runFlowFile","path":")" + (flows / row.file).string() + "\"}");
    ASSERT_TRUE(fixture.page->waitFor(row.message.starts_with("{\"trace\"") ? "flowTrace" : "error"));
    if (row.message.starts_with("{"))
      EXPECT_EQ(fixture.page->messages.at(0), row.message);
    else
      EXPECT_TRUE(RecordingPage::field(fixture.page->messages.at(0), "message").starts_with(row.message));
  }
  // Without a project the flow runs in its file's folder; an invalid file never reaches the program.
  EXPECT_EQ(calls(program), flows.string() + "\nflow\n" + (flows / "good.json").string() + "\n" + flows.string() +
                                "\nflow\n" + (flows / "broken.json").string() + "\n");

  fixture.page->messages.clear();
  fixture.desktop->nextChoice = std::nullopt;
  fixture.bridge->handleMessage(R"({"action":"runFlowFile","path":""})");
  EXPECT_EQ(fixture.desktop->chooserLabels,
            std::vector<std::string>{"Choose a QuorbelUI flow specification (.json)"});
  auto& loop = foundation::MainLoop::main();
  loop.runPending();
  EXPECT_TRUE(fixture.page->messages.empty()) << "a cancelled chooser sends nothing";
}

TEST(WorkbenchBridgeFlows, ShutdownStopsALiveRecordingWithoutWaitingForIt) {
  BridgeFixture fixture;
  const fs::path program = standInProgram(fixture);
  const fs::path project = fixture.addProject("shop");
  fixture.bridge->handleMessage(
      R"({"action":"recordFlow","name":"Live","live":true,"duration":60,"url":"http://127.0.0.1:9/"})");
  fs::path recording = program;
  recording += ".recording";
  // The program's file wakes no loop: looked at every 20 ms, for a minute at most.
  for (int tick = 0; tick < 3000 && !(fs::exists(recording) && fs::file_size(recording) > 0); ++tick)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(fs::exists(recording) && fs::file_size(recording) > 0);
  EXPECT_EQ(calls(program), project.string() + "\nrecord\n--live\n--name\nLive\n--duration\n60\n--project\n" +
                                project.string() + "\n--url\nhttp://127.0.0.1:9/\n");
  const pid_t recorder = std::stoi(foundation::readFile(recording));

  bool done = false;
  fixture.bridge->shutdown([&] { done = true; });
  EXPECT_TRUE(done) << "no check run, nothing to wait for";
  // The bridge goes with its flow threads; the recording program is gone with them.
  fixture.bridge.reset();
  EXPECT_NE(::kill(recorder, 0), 0);
  foundation::MainLoop::main().runPending();
  EXPECT_TRUE(fixture.page->ofType("flowRecorded").empty());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
