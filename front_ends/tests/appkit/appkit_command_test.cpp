#include "front_ends/appkit/appkit_command.hpp"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/environment/command_environment.hpp"
#include "engine/tests/scenario/engine_fixture.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {
namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Failed = AppKitCommand::Failed;

// A root holding one hosting view with two custom-role children: three unclassified nodes.
constexpr const char* kHostedTree =
    R"({"id":"root","role":"container","structuralPath":"root","frame":{"x":0,"y":0,"width":300,"height":200},)"
    R"("children":[{"id":"host","role":"NSHostingView","structuralPath":"root/NSHostingView[0]",)"
    R"("frame":{"x":0,"y":0,"width":300,"height":200},"children":[)"
    R"({"id":"a","role":"SwiftUIThing","structuralPath":"root/a","frame":{"x":0,"y":0,"width":100,"height":40}},)"
    R"({"id":"b","role":"SwiftUIThing","structuralPath":"root/b","frame":{"x":0,"y":50,"width":100,"height":40}}]}]})";

// Fake runners as shell scripts, run with TMPDIR in a private folder so that
// scratch and capture files left behind would be seen.
class AppKitCommandTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    if (const char* previous = std::getenv("TMPDIR")) previousTemporary_ = previous;
    ::setenv("TMPDIR", temporary_.path().c_str(), 1);
  }
  void TearDown() override {
    if (previousTemporary_)
      ::setenv("TMPDIR", previousTemporary_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }

  std::string script(const std::string& name, const std::string& body) {
    const fs::path path = root / name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path, fs::perms::owner_all);
    return path.string();
  }
  std::string printingTree(const std::string& tree) { return script("tree-runner", "cat <<'EOF'\n" + tree + "\nEOF"); }

  CommandEnvironment environment() { return CommandEnvironment(false, engine(), output, root / "pixels", root.path()); }

  std::variant<std::string, Failed> run(const std::string& runner, bool denied = false,
                                        const std::string& tool = "/bin/sh", double limit = 30) {
    return AppKitCommand::runRunner(runner, {"list"}, denied, tool, limit, AppKitCommand::outputCap);
  }

  quorbelui::testing::TemporaryFolder temporary_{"quorbelui-appkit-tmp"};
  std::optional<std::string> previousTemporary_;
  std::shared_ptr<CapturedOutput> output = std::make_shared<CapturedOutput>();
};

TEST_F(AppKitCommandTest, RunnerOutcomesAndTheirMessages) {
  struct Case {
    const char* what;
    std::string runner;
    bool denied;
    std::string tool;
    std::variant<std::string, Failed> outcome;
  };
  const std::string failingTool = script("tool", "echo 'bwrap: setting up uid map: Permission denied' >&2; exit 1");
  const std::string flood = script("flood", "head -c 8388609 /dev/zero");
  const std::string unstartable = (root / "unstartable").string();
  std::ofstream(unstartable) << "#!/nonexistent/interpreter\n";
  fs::permissions(unstartable, fs::perms::owner_all);
  const Case cases[] = {
      {"the list verbatim", script("list", "printf 'Card\\nMenu Bar\\n'"), false, "", std::string("Card\nMenu Bar\n")},
      {"white space is output", script("blank", "printf ' \\n'"), false, "", std::string(" \n")},
      {"no such runner", "/nonexistent", false, "", Failed{"runner is not an executable file: /nonexistent"}},
      {"not executable", (root / ".").string() + "/plain", false, "",
       Failed{"runner is not an executable file: " + (root / ".").string() + "/plain"}},
      {"exit with a word", script("word", "echo word >&2; exit 3"), false, "", Failed{"runner exited 3: word"}},
      {"exit in silence", script("silent", "exit 3"), false, "", Failed{"runner exited 3"}},
      {"nothing printed", script("empty", "exit 0"), false, "", Failed{"runner produced no output"}},
      {"a missing sandbox tool", script("list2", "echo x"), true, "/nonexistent/bwrap",
       Failed{"--deny-system-access needs /nonexistent/bwrap, which is not an executable file here; refusing to run "
              "the subject without the denial"}},
      {"a sandbox that refuses", script("list3", "echo x"), true, failingTool,
       Failed{"sandbox-exec could not apply the denial, so the subject was not run: bwrap: setting up uid map: "
              "Permission denied"}},
      {"a refusal without the denial is an exit", failingTool, false, "",
       Failed{"runner exited 1: bwrap: setting up uid map: Permission denied"}},
      {"a flood", flood, false, "",
       Failed{"runner unavailable: " + flood + " produced more output than the 8388608-byte limit"}},
      {"a runner that cannot start", unstartable, false, "",
       Failed{"runner unavailable: could not start " + unstartable + ": No such file or directory"}},
  };
  std::ofstream(root / "plain") << "not a program";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run(c.runner, c.denied, c.tool), c.outcome);
    EXPECT_TRUE(fs::is_empty(temporary_.path()));
  }
}

TEST_F(AppKitCommandTest, ATimeoutEndsTheRunnersGrandchildrenAndPointsToTheDenial) {
  const std::string runner = script("slow", "sleep 300 & echo $! > '" + (root / "grandchild").string() + "'; wait");
  EXPECT_EQ(run(runner, false, "/bin/sh", 1),
            (std::variant<std::string, Failed>(Failed{
                "runner timeout after 1 s: the subject may be waiting on a Keychain or network prompt; rerun with "
                "--deny-system-access (judge_appkit: deny_system_access: true)"})));
  pid_t grandchild = 0;
  std::ifstream(root / "grandchild") >> grandchild;
  ASSERT_GT(grandchild, 0);
  for (int wait = 0; wait < 500 && ::kill(grandchild, 0) == 0; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_NE(::kill(grandchild, 0), 0);

  // A sandbox tool that hangs stands for a denied runner that hangs.
  EXPECT_EQ(run(runner, true, script("hanging-tool", "exec sleep 300"), 1),
            (std::variant<std::string, Failed>(Failed{"runner timeout after 1 s even with Keychain and network "
                                                      "denied; the subject is waiting on something else"})));
  EXPECT_TRUE(fs::is_empty(temporary_.path()));
}

TEST_F(AppKitCommandTest, HostedContentFallsBackToAccessibilityOnlyWhenItCan) {
  const std::string runner = printingTree(kHostedTree);
  const std::string hosted =
      "this subject hosts SwiftUI content the in-memory walk cannot name (3 unclassified node(s))";
  SemanticNode witnessed;
  witnessed.id = "w";
  witnessed.frame = {0, 0, 300, 200};
  struct Case {
    const char* what;
    bool available;
    bool readFails;
    std::string source;
    std::string note;
    bool fallback;
  };
  const Case cases[] = {
      {"no access", false, false, "in-process",
       "read in memory: " + hosted + "; grant Accessibility to read roles and labels", true},
      {"access", true, false, "accessibility", "read through accessibility: " + hosted, false},
      {"a failed read", true, true, "in-process",
       "read in memory: " + hosted + ", and the accessibility read failed: no window", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AppKitCommand::WitnessAccess access{[&] { return c.available; },
                                        [&](const std::string&, const std::string&) -> SemanticNode {
                                          if (c.readFails) throw std::runtime_error("no window");
                                          return witnessed;
                                        },
                                        nullptr};
    auto obtained =
        AppKitCommand::obtainTree(runner, "Hosted", access, AppKitCommand::Channel::automatic, false, false);
    const auto& tree = std::get<AppKitCommand::ObtainedTree>(obtained);
    EXPECT_EQ(tree.tree.attribute("quorbel.source")->stringValue(), c.source);
    EXPECT_EQ(tree.note, c.note);
    EXPECT_EQ(tree.fallback, c.fallback ? std::optional(c.note) : std::nullopt);

    // In memory, or with colours, the walk is never left.
    for (auto [channel, colors] :
         {std::pair{AppKitCommand::Channel::inMemory, false}, std::pair{AppKitCommand::Channel::automatic, true}}) {
      auto plain = std::get<AppKitCommand::ObtainedTree>(
          AppKitCommand::obtainTree(runner, "Hosted", access, channel, colors, false));
      EXPECT_EQ(plain.tree.attribute("quorbel.source")->stringValue(), "in-process");
      EXPECT_FALSE(plain.note);
    }
  }
}

TEST_F(AppKitCommandTest, AJudgedFallbackCarriesTheUnnamedContentWarning) {
  AppKitCommand command;
  command.runner = printingTree(kHostedTree);
  command.subject = "Hosted";
  command.judge = true;
  command.access = {[] { return false; }, [](const std::string&, const std::string&) -> SemanticNode { return {}; },
                    nullptr};
  ExitCode code = command.run(environment(), false, true);
  EXPECT_EQ(output->standardError(),
            "quorbelui: read in memory: this subject hosts SwiftUI content the in-memory walk cannot name (3 "
            "unclassified node(s)); grant Accessibility to read roles and labels\n");
  EXPECT_THAT(output->standardOutput(),
              HasSubstr("[warning] unnamed-content on 'root': read in memory: this subject hosts SwiftUI content"));
  EXPECT_THAT(output->standardOutput(),
              HasSubstr("grant Accessibility to the process running quorbelui, or pass --witness to require it"));
  EXPECT_NE(code, ExitCode::couldNotVerify);
}

TEST_F(AppKitCommandTest, TheWitnessChannelRefusesTheDenialAndColours) {
  AppKitCommand::WitnessAccess access{[] { return true; },
                                      [](const std::string&, const std::string&) -> SemanticNode {
                                        throw std::runtime_error("the host did not come up");
                                      },
                                      nullptr};
  const std::string runner = printingTree(kHostedTree);
  auto obtain = [&](bool colors, bool denied) {
    return std::get<Failed>(
               AppKitCommand::obtainTree(runner, "S", access, AppKitCommand::Channel::accessibility, colors, denied))
        .message;
  };
  EXPECT_EQ(obtain(true, true),
            "--deny-system-access cannot be combined with --witness or --act: the accessibility read starts the "
            "subject outside the sandbox");
  EXPECT_EQ(obtain(true, false), "--colors samples an in-memory render; it cannot be combined with --witness");
  EXPECT_EQ(obtain(false, false), "could not witness 'S': the host did not come up");

  AppKitCommand command;
  command.runner = script("not-a-tree", "echo '{}'");
  command.subject = "S";
  EXPECT_EQ(command.run(environment(), false, false), ExitCode::couldNotVerify);
  EXPECT_THAT(output->standardError(), ::testing::StartsWith("quorbelui: runner output is not a semantic tree: "));
  EXPECT_EQ(output->standardOutput(), "");
}

// A node of the role, all else default.
SemanticNode nodeOfRole(const std::string& role) {
  SemanticNode node;
  node.role = Role::custom(role);
  return node;
}

TEST(AppKitCommandTrees, HostsAreCountedAndSourcesStamped) {
  SemanticNode tree;
  EXPECT_EQ(AppKitCommand::unclassifiedHostedCount(tree), std::nullopt);
  tree.children.push_back(nodeOfRole("NSHostingView.Inner"));
  tree.children[0].children.push_back(nodeOfRole("NSHostingView"));
  tree.children[0].children[0].children.push_back(nodeOfRole("Thing"));
  tree.children.push_back(nodeOfRole("Other"));
  // The outer host counts three custom nodes, the nested one two.
  EXPECT_EQ(AppKitCommand::unclassifiedHostedCount(tree), 5u);

  SemanticNode stamped = AppKitCommand::stampSource(tree, "in-process", true);
  EXPECT_EQ(stamped.attribute("quorbel.source")->stringValue(), "in-process");
  EXPECT_EQ(stamped.attribute("quorbel.system-access")->stringValue(), "keychain-and-network-denied");
  EXPECT_FALSE(AppKitCommand::isWitnessedTree(stamped));
  EXPECT_TRUE(AppKitCommand::isWitnessedTree(AppKitCommand::stampSource(stamped, "accessibility", false)));
  SemanticNode numbered;
  numbered.attributes.emplace("quorbel.source", AttributeValue(1));
  EXPECT_FALSE(AppKitCommand::isWitnessedTree(numbered));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
