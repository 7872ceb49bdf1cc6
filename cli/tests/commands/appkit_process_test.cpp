// The built quorbelui program's appkit command against the example runner
// and a runner that probes the sandbox: one run per command path.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/process/bounded_command.hpp"
#include "runtime/sandbox/system_access_denial.hpp"
#include "runtime/tests/sandbox/sandbox_probe.hpp"
#include "kernel/lint/quorbel_json.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/accessibility/session/bus_folder.hpp"
#include "testing/build_paths.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {
namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string kQuorbelui = quorbelui::testing::binaryDir() + "/programs/quorbelui";
const std::string kRunner = quorbelui::testing::binaryDir() + "/example-programs/appkit-runner";

struct ProgramRun {
  int status;
  std::string out;
  std::string err;
};

ProgramRun quorbelui(std::vector<std::string> arguments, const fs::path& folder = fs::current_path(),
                     std::map<std::string, std::string> environment = {}) {
  arguments.insert(arguments.begin(), "appkit");
  BoundedCommand::Result result =
      BoundedCommand::run({kQuorbelui, arguments, folder, std::move(environment), 120, 1 << 24, true, std::nullopt});
  return {result.code, result.output, result.error};
}

std::string source(const std::string& json) {
  return readSemanticNode(json).attribute("quorbel.source")->stringValue().value_or("");
}

TEST(AppKitProcessTest, TheExampleRunnersListTreeAndQuorbel) {
  ProgramRun list = quorbelui({"--runner", kRunner, "--judge"});
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.out, "Card\nMenu Bar\nProfile\nHosted\n");

  ProgramRun card = quorbelui({"--runner", kRunner, "--subject", "Card"});
  EXPECT_EQ(card.status, 0) << card.err;
  EXPECT_EQ(source(card.out), "in-process");

  ProgramRun judged = quorbelui({"--runner", kRunner, "--subject", "Card", "--judge", "--summary"});
  EXPECT_THAT(judged.status, ::testing::AnyOf(0, 1));
  EXPECT_THAT(judged.out, StartsWith(judged.status == 0 ? "PASS  Card\n" : "FAIL  Card\n"));

  ProgramRun profile = quorbelui({"--runner", kRunner, "--subject", "Profile", "--judge"});
  Quorbel quorbel = readQuorbel(profile.out);
  EXPECT_THAT(quorbel.findings,
              ::testing::Contains(Finding{"placeholder-inputs", Finding::Severity::warning, "ak:root",
                                          "'Profile' was rendered with synthesized values for: title, count; a layout "
                                          "defect that only realistic data shows can pass",
                                          "add a QuorbelFixtures sample for those parameter types to judge realistic "
                                          "data"}));
}

TEST(AppKitProcessTest, RefusalsStartNothing) {
  ProgramRun missing = quorbelui({"--runner", "/nonexistent", "--subject", "Card"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "quorbelui: runner is not an executable file: /nonexistent\n");

  ProgramRun both = quorbelui({"--runner", kRunner, "--witness", "--in-memory"});
  EXPECT_EQ(both.status, 2);
  EXPECT_EQ(both.err, "quorbelui: --witness and --in-memory contradict each other\n");

  ProgramRun malformed = quorbelui({"--runner", kRunner, "--witness", "--in-memory", "--act", "press:window[0]"});
  EXPECT_EQ(malformed.status, 2);
  EXPECT_EQ(malformed.err,
            "quorbelui: --act 'press:window[0]' must look like <verb>:<structural-path>[=<text>], e.g. "
            "press:root/group[0]/checkBox[0]\n");
  ProgramRun sandboxed =
      quorbelui({"--runner", kRunner, "--subject", "Card", "--act", "press:root/button[0]", "--deny-system-access"});
  EXPECT_EQ(sandboxed.status, 2);
  EXPECT_EQ(sandboxed.err,
            "quorbelui: --deny-system-access cannot be combined with --act: acting starts the subject outside the "
            "sandbox\n");
}

TEST(AppKitProcessTest, HostedContentIsReadThroughAccessibilityWhenTrusted) {
  const bool trusted = platform::accessibility::isTrustedFolder(platform::accessibility::busFolderPath());
  ProgramRun hosted = quorbelui({"--runner", kRunner, "--subject", "Hosted"});
  EXPECT_EQ(hosted.status, 0) << hosted.err;
  const std::string counted =
      "this subject hosts SwiftUI content the in-memory walk cannot name (1 unclassified node(s))";
  if (trusted) {
    EXPECT_EQ(hosted.err, "quorbelui: read through accessibility: " + counted + "\n");
    EXPECT_EQ(source(hosted.out), "accessibility");
  } else {
    EXPECT_EQ(hosted.err, "quorbelui: read in memory: " + counted + "; grant Accessibility to read roles and labels\n");
    EXPECT_EQ(source(hosted.out), "in-process");
  }
}

TEST(AppKitProcessTest, UnderTheDenialTheRunnerReadsItsFolderAndWritesOnlyItsScratch) {
  if (auto why = testing::sandboxUnavailable()) GTEST_SKIP() << *why;
  quorbelui::testing::TemporaryFolder folder("quorbelui-appkit-denial");
  const fs::path root = fs::canonical(folder.path());
  const fs::path home = root / "home", work = root / "work", temporary = root / "tmp";
  for (const fs::path& made : {home / ".ssh", work, temporary, root / "bin"}) fs::create_directories(made);
  std::ofstream(home / ".ssh/id_test") << "secret";
  std::ofstream(work / "notes.txt") << "visible";
  testing::LoopbackListener listener;
  ASSERT_NE(listener.port(), 0);
  const fs::path runner = root / "bin/probe-runner";
  std::ofstream(runner) << "#!/bin/bash\n"
                           "try() { if eval \"$2\" >/dev/null 2>&1; then r=\"$r$1 yes;\"; else r=\"$r$1 no;\"; fi; }\n"
                           "try home-write 'echo x > \"$HOME/written\"'\n"
                           "try network 'echo x > /dev/tcp/127.0.0.1/"
                        << listener.port()
                        << "'\n"
                           "try ssh-read 'cat \"$HOME/.ssh/id_test\"'\n"
                           "try work-read 'cat notes.txt'\n"
                           "try scratch-write 'echo x > \"$TMPDIR/written\"'\n"
                           "printf '{\"id\":\"root\",\"role\":\"text\",\"structuralPath\":\"root\",\"text\":\"%s\","
                           "\"frame\":{\"x\":0,\"y\":0,\"width\":300,\"height\":40}}' \"$r\"\n";
  fs::permissions(runner, fs::perms::owner_all);
  const std::map<std::string, std::string> environment{{"HOME", home.string()}, {"TMPDIR", temporary.string()}};

  ProgramRun tree =
      quorbelui({"--runner", runner.string(), "--subject", "Card", "--deny-system-access"}, work, environment);
  ASSERT_EQ(tree.status, 0) << tree.err;
  SemanticNode read = readSemanticNode(tree.out);
  EXPECT_EQ(read.text, "home-write no;network no;ssh-read no;work-read yes;scratch-write yes;");
  EXPECT_EQ(read.attribute("quorbel.system-access")->stringValue(), "keychain-and-network-denied");
  EXPECT_EQ(read.attribute("quorbel.source")->stringValue(), "in-process");

  ProgramRun judged =
      quorbelui({"--runner", runner.string(), "--subject", "Card", "--deny-system-access", "--judge", "--summary"},
                work, environment);
  EXPECT_THAT(judged.out, HasSubstr("[warning] system-access-denied on 'root': 'Card' was rendered with Keychain and "
                                    "network access denied"));
  EXPECT_FALSE(fs::exists(home / "written"));
  EXPECT_TRUE(fs::is_empty(temporary));
}

TEST(AppKitProcessTest, AWitnessedActPressesTheCheckboxAndNamesTheActionablePathsOfAMiss) {
  ProgramRun pressed =
      quorbelui({"--runner", kRunner, "--subject", "Card", "--witness", "--act", "press:root/toggle[2]"});
  if (!platform::accessibility::isTrustedFolder(platform::accessibility::busFolderPath())) {
    EXPECT_EQ(pressed.status, 2);
    EXPECT_EQ(pressed.err,
              "quorbelui: Accessibility is not granted to the process running quorbelui; --act needs it\n");
    return;
  }
  EXPECT_EQ(pressed.status, 0) << pressed.err;
  EXPECT_THAT(pressed.out, HasSubstr("\"changed\":true"));
  EXPECT_THAT(pressed.out, HasSubstr("\"subject\":\"Card\""));

  ProgramRun missed =
      quorbelui({"--runner", kRunner, "--subject", "Card", "--witness", "--act", "press:root/nothing[9]"});
  EXPECT_EQ(missed.status, 2);
  EXPECT_EQ(missed.out, "");
  EXPECT_EQ(missed.err,
            "quorbelui: no element at structural path 'root/nothing[9]' in the witnessed tree; actionable paths: "
            "root/toggle[2], root/button[3]\n");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
