#include "runtime/sandbox/system_access_denial.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "runtime/process/bounded_command.hpp"
#include "runtime/tests/sandbox/sandbox_probe.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {
namespace fs = std::filesystem;
namespace Denial = SystemAccessDenial;

void writeText(const fs::path& path, const std::string& text,
               fs::perms permissions = fs::perms::owner_read | fs::perms::owner_write) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
  fs::permissions(path, permissions);
}

// A home, a project inside it, a temporary folder and a runner folder, all under one test folder.
class SystemAccessDenialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"home/project", "tmp", "bin"}) fs::create_directories(root_ / folder);
    places_.home = root_ / "home";
    places_.workingFolder = root_ / "home/project";
    places_.temporaryFolder = root_ / "tmp";
  }

  std::vector<fs::path> scratchFolders() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(places_.temporaryFolder)) found.push_back(entry.path());
    return found;
  }

  quorbelui::testing::TemporaryFolder folder_{"quorbelui-denial"};
  fs::path root_ = fs::canonical(folder_.path());
  Denial::Places places_;
};

TEST_F(SystemAccessDenialTest, WithoutTheDenialTheRunnerStartsItselfAndNothingIsMade) {
  Denial::Planned planned = Denial::plan("bin/runner", {"render", "Card"}, false, "/nonexistent/tool", places_);
  EXPECT_EQ(std::get<Denial::Plan>(planned.outcome),
            (Denial::Plan{"bin/runner", {"render", "Card"}, {}, std::nullopt}));
  EXPECT_FALSE(planned.scratch);
  EXPECT_TRUE(scratchFolders().empty());
}

TEST_F(SystemAccessDenialTest, RefusalsNameWhatIsMissing) {
  Denial::Planned noTool = Denial::plan("/bin/true", {}, true, "/nonexistent/bwrap", places_);
  EXPECT_EQ(std::get<Denial::Failure>(noTool.outcome).message,
            "--deny-system-access needs /nonexistent/bwrap, which is not an executable file here; refusing to run the "
            "subject without the denial");
  ASSERT_TRUE(noTool.scratch);  // made before the tool was looked at; the caller removes it
  EXPECT_EQ(scratchFolders(), std::vector<fs::path>{*noTool.scratch});

  places_.temporaryFolder = root_ / "missing";
  Denial::Planned noScratch = Denial::plan("/bin/true", {}, true, "/bin/sh", places_);
  EXPECT_EQ(std::get<Denial::Failure>(noScratch.outcome).message,
            "--deny-system-access could not make its scratch directory, the only place the subject may write; "
            "refusing to run the subject without the denial");
  EXPECT_FALSE(noScratch.scratch);
}

TEST_F(SystemAccessDenialTest, ADeniedPlanRunsTheToolOverTheRunnerWithAPrivateScratch) {
  writeText(root_ / "bin/runner", "#!/bin/sh\n", fs::perms::owner_all);
  Denial::Planned first = Denial::plan((root_ / "bin/runner").string(), {"render", "Card"}, true, "/bin/sh", places_);
  Denial::Planned second = Denial::plan((root_ / "bin/runner").string(), {}, true, "/bin/sh", places_);
  ASSERT_TRUE(first.scratch && second.scratch);
  EXPECT_NE(*first.scratch, *second.scratch);
  EXPECT_TRUE(std::regex_match(
      first.scratch->filename().string(),
      std::regex("quorbelui-deny-[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")));
  EXPECT_EQ(fs::status(*first.scratch).permissions() & fs::perms::all, fs::perms::owner_all);

  const auto& plan = std::get<Denial::Plan>(first.outcome);
  EXPECT_EQ(plan.executable, "/bin/sh");
  std::vector<std::string> expected = Denial::profile(*first.scratch, places_, root_ / "bin");
  for (std::string item :
       {std::string("--"), (root_ / "bin/runner").string(), std::string("render"), std::string("Card")})
    expected.push_back(item);
  EXPECT_EQ(plan.arguments, expected);
  EXPECT_EQ(plan.environment, (std::map<std::string, std::string>{{"TMPDIR", first.scratch->string() + "/"}}));
  EXPECT_EQ(plan.inheritedVariables, Denial::inheritedVariables());
}

TEST_F(SystemAccessDenialTest, TheProfileHidesTheUsersPlacesAndShowsOnlyTheRunnersFolders) {
  const fs::path project = root_ / "home/project";
  writeText(project / ".env", "KEY=1");
  writeText(project / ".env.local", "KEY=2");
  writeText(project / ".envrc", "not a dotenv file");
  fs::create_directories(project / ".env.d");
  writeText(project / "config/.env", "KEY=3");
  writeText(project / "a/b/.env.production", "KEY=4");
  writeText(root_ / "bin/.env", "outside the home");
  writeText(root_ / "bin/tools/.env", "outside the home, deeper");
  const fs::path scratch = root_ / "tmp/quorbelui-deny-X";
  fs::create_directories(scratch);
  places_.runtimeFolder = root_ / "missing-runtime";  // absent: not mounted over

  const std::string r = root_.string();
  EXPECT_EQ(Denial::profile(scratch, places_, root_ / "bin"),
            (std::vector<std::string>{"--unshare-all",
                                      "--die-with-parent",
                                      "--new-session",
                                      "--ro-bind",
                                      "/",
                                      "/",
                                      "--dev",
                                      "/dev",
                                      "--proc",
                                      "/proc",
                                      "--tmpfs",
                                      r + "/tmp",
                                      "--tmpfs",
                                      r + "/home",
                                      "--ro-bind",
                                      r + "/home/project",
                                      r + "/home/project",
                                      "--ro-bind",
                                      r + "/bin",
                                      r + "/bin",
                                      "--ro-bind",
                                      "/dev/null",
                                      r + "/home/project/.env",
                                      "--ro-bind",
                                      "/dev/null",
                                      r + "/home/project/.env.local",
                                      "--ro-bind",
                                      "/dev/null",
                                      r + "/home/project/a/b/.env.production",
                                      "--ro-bind",
                                      "/dev/null",
                                      r + "/home/project/config/.env",
                                      "--ro-bind",
                                      "/dev/null",
                                      r + "/bin/.env",
                                      "--bind",
                                      scratch.string(),
                                      scratch.string(),
                                      "--remount-ro",
                                      r + "/tmp",
                                      "--remount-ro",
                                      r + "/home"}));

  // The home folder itself, and a folder above it, are never shown.
  places_.workingFolder = root_ / "home";
  std::vector<std::string> options = Denial::profile(scratch, places_, root_);
  EXPECT_EQ(std::count(options.begin(), options.end(), "--ro-bind"), 1);
}

// Sets a variable for the life of the value, then puts back what was there.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* previous = std::getenv(name)) previous_ = previous;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (previous_)
      ::setenv(name_, previous_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

TEST_F(SystemAccessDenialTest, TheSharedTemporaryFolderAndTheNamedRuntimeFolderAreHidden) {
  fs::create_directories(root_ / "runtime");
  Denial::Places places;
  {
    ScopedVariable temporary("TMPDIR", (root_ / "tmp").string());
    ScopedVariable runtime("XDG_RUNTIME_DIR", (root_ / "runtime").string());
    places = Denial::Places::current();
  }
  EXPECT_EQ(places.temporaryFolder, root_ / "tmp");
  EXPECT_EQ(places.runtimeFolder, root_ / "runtime");
  ASSERT_FALSE(places.sharedFolders.empty());
  EXPECT_EQ(places.sharedFolders.front(), fs::canonical("/tmp"));

  const std::vector<std::string> options = Denial::profile(root_ / "tmp", places, root_ / "bin");
  for (const fs::path& folder : {fs::canonical("/tmp"), root_ / "tmp", root_ / "runtime"}) {
    const auto tmpfs = std::find(options.begin(), options.end(), folder.string());
    ASSERT_NE(tmpfs, options.end()) << folder;
    EXPECT_EQ(*(tmpfs - 1), "--tmpfs") << folder;
  }
}

TEST(SystemAccessDenialFinding, OnlyTheMarkerYieldsTheWarning) {
  struct Case {
    const char* what;
    std::string id;
    std::string path;
    std::optional<AttributeValue> marker;
    std::optional<std::string> node;
  };
  const Case cases[] = {
      {"marked, with an id", "card", "$root", AttributeValue("keychain-and-network-denied"), "card"},
      {"marked, path only", "", "$root", AttributeValue("keychain-and-network-denied"), "$root"},
      {"marked, neither", "", "", AttributeValue("keychain-and-network-denied"), "root"},
      {"a number", "card", "", AttributeValue(1), std::nullopt},
      {"another string", "card", "", AttributeValue("denied"), std::nullopt},
      {"no marker", "card", "", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SemanticNode root;
    root.id = c.id;
    root.structuralPath = c.path;
    if (c.marker) root.attributes.emplace("quorbel.system-access", *c.marker);
    std::optional<Finding> finding = Denial::deniedFinding(root, "Card");
    if (!c.node) {
      EXPECT_FALSE(finding);
      continue;
    }
    EXPECT_EQ(finding, (Finding{"system-access-denied", Finding::Severity::warning, *c.node,
                                "'Card' was rendered with Keychain and network access denied; what it drew is its "
                                "not-connected state, not its state on real data",
                                "rerun without --deny-system-access to judge the subject with real access"}));
  }
}

TEST_F(SystemAccessDenialTest, TheSandboxLetsTheRunnerReadItsFolderAndWriteOnlyItsScratch) {
  if (auto why = testing::sandboxUnavailable()) GTEST_SKIP() << *why;
  testing::LoopbackListener listener;
  ASSERT_NE(listener.port(), 0);
  writeText(root_ / "home/.ssh/id_test", "secret");
  writeText(root_ / "home/project/notes.txt", "visible");
  writeText(root_ / "home/project/.env", "TOKEN=1");
  writeText(root_ / "home/project/config/.env", "TOKEN=2");
  const fs::path runner = root_ / "bin/runner";
  writeText(runner,
            "#!/bin/bash\n"
            "try() { if eval \"$2\" >/dev/null 2>&1; then echo \"$1 yes\"; else echo \"$1 no\"; fi; }\n"
            "try home-write \"echo x > '$1/written'\"\n"
            "try network \"echo x > /dev/tcp/127.0.0.1/$2\"\n"
            "try ssh-read \"cat '$1/.ssh/id_test'\"\n"
            "try env-read \"grep -q TOKEN '$3/.env'\"\n"
            "try deep-env-read \"grep -q TOKEN '$3/config/.env'\"\n"
            "try work-read \"cat '$3/notes.txt'\"\n"
            "try scratch-write \"echo x > \\\"\\$TMPDIR/written\\\"\"\n"
            "try scratch-cache \"head -c 10485760 /dev/zero > \\\"\\$TMPDIR/cache\\\"\"\n",
            fs::perms::owner_all);

  Denial::Planned planned = Denial::plan(
      runner.string(), {places_.home.string(), std::to_string(listener.port()), places_.workingFolder.string()}, true,
      std::string(Denial::kSandboxTool), places_);
  const auto& plan = std::get<Denial::Plan>(planned.outcome);
  BoundedCommand::Result result = BoundedCommand::run({plan.executable, plan.arguments, places_.workingFolder,
                                                       plan.environment, 60, 65536, true, plan.inheritedVariables});
  EXPECT_EQ(result.code, 0) << result.error;
  EXPECT_EQ(result.output,
            "home-write no\nnetwork no\nssh-read no\nenv-read no\ndeep-env-read no\nwork-read yes\nscratch-write "
            "yes\nscratch-cache yes\n");
  EXPECT_FALSE(fs::exists(root_ / "home/written"));
  EXPECT_TRUE(fs::exists(*planned.scratch / "written"));
  // A file far larger than the captured output is kept whole.
  EXPECT_EQ(fs::file_size(*planned.scratch / "cache"), 10485760u);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
