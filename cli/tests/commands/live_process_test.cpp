// The built quorbelui on a running fixture application over a private bus:
// one test per live command path. The fixture is a child of the test, ended
// by its pid; instances the commands launch must be gone when they return.

#include <csignal>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include "testing/child_run.hpp"
#include "cli/tests/commands/process_listing.hpp"
#include "testing/json_inspection.hpp"
#include "platform/accessibility/tests/fixture_process.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/png_codec.hpp"
#include "testing/build_paths.hpp"
#include "testing/temporary_folder.hpp"
#include "witness/tests/scripting/interpreter_stand_in.hpp"

extern char** environ;

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using platform::accessibility::testing::FixtureProcess;
using testing::ChildResult;
using ::testing::HasSubstr;
using testing::InspectedJson;
using ::testing::StartsWith;

const std::string kProgram = quorbelui::testing::binaryDir() + "/programs/quorbelui";
const std::string kFixture = quorbelui::testing::binaryDir() + "/test-programs/ax_fixture";

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Fixture instances, not yet ended, that serve the bus of `folder`.
std::vector<pid_t> fixturesOn(const std::filesystem::path& folder) {
  std::vector<pid_t> serving;
  for (pid_t pid : testing::processesMentioning(kFixture)) {
    std::string commandLine = fileText("/proc/" + std::to_string(pid) + "/cmdline");
    if (commandLine.compare(0, kFixture.size() + 1, kFixture + '\0') != 0)
      continue;  // the program itself, not a mention
    std::string environment = fileText("/proc/" + std::to_string(pid) + "/environ");
    if (environment.find("QUORBELUI_AX_DIR=" + folder.string() + '\0') == std::string::npos) continue;
    if (!testing::endsWithin(pid, std::chrono::milliseconds(0))) serving.push_back(pid);
  }
  return serving;
}

// True once no fixture serves the folder, within a generous wait.
bool noFixtureOn(const std::filesystem::path& folder) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!fixturesOn(folder).empty()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// The structural path of the first node of a printed tree with that text.
std::optional<std::string> pathOfText(const std::string& json, const std::string& text) {
  std::size_t at = json.find("\"text\":\"" + text + "\"");
  if (at == std::string::npos) return std::nullopt;
  const std::string key = "\"structuralPath\":\"";
  std::size_t start = json.rfind(key, at);
  if (start == std::string::npos) return std::nullopt;
  start += key.size();
  return json.substr(start, json.find('"', start) - start);
}

class LiveProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* before = std::getenv("QUORBELUI_AX_DIR");
    if (before != nullptr) previous = before;
    ::setenv("QUORBELUI_AX_DIR", folder.c_str(), 1);
  }
  void TearDown() override {
    if (previous)
      ::setenv("QUORBELUI_AX_DIR", previous->c_str(), 1);
    else
      ::unsetenv("QUORBELUI_AX_DIR");
  }
  ChildResult run(const std::vector<std::string>& arguments) { return testing::runChild(kProgram, arguments); }

  quorbelui::testing::TemporaryFolder scratch{"live-commands"};
  std::filesystem::path folder = scratch / "bus";
  std::optional<std::string> previous;
};

TEST_F(LiveProcessTest, InspectReadsPressesAndActsOnARunningApplication) {
  FixtureProcess fixture(folder, {});
  ASSERT_TRUE(fixture.ready()) << fixture.output();
  std::string pid = std::to_string(fixture.pid());

  ChildResult all = run({"inspect", "--pid", pid, "--surface", "all"});
  ASSERT_EQ(all.status, 0) << all.err;
  InspectedJson surfaces(all.out);
  EXPECT_EQ(surfaces.text("/0/surface"), "\"window:0\"");
  EXPECT_EQ(surfaces.text("/0/tree/structuralPath"), "\"root\"");

  std::optional<std::string> savePath = pathOfText(all.out, "Save");
  std::optional<std::string> fieldPath = pathOfText(all.out, "Name");
  ASSERT_TRUE(savePath && fieldPath) << all.out;
  const std::string& save = *savePath;
  const std::string& field = *fieldPath;
  ChildResult pressed = run({"inspect", "--pid", pid, "--press-path", save});
  EXPECT_EQ(pressed.status, 0) << pressed.err;
  EXPECT_EQ(pressed.out, "{\"pressed\":\"" + save + "\"}\n");
  EXPECT_THAT(run({"inspect", "--pid", pid}).out, HasSubstr("\"text\":\"Saved"));

  ChildResult acted = run({"inspect", "--pid", pid, "--path", field, "--act", "set-value", "--value", "-1"});
  EXPECT_EQ(acted.status, 0) << acted.err;
  EXPECT_EQ(acted.out, "{\"acted\":\"set-value\",\"path\":\"" + field + "\"}\n");

  struct Refusal {
    std::vector<std::string> arguments;
    std::string err;
  };
  for (const Refusal& r : std::vector<Refusal>{
           {{"inspect", "--act", "press"},
            "quorbelui: --act needs --path <structuralPath> (read the tree first to find it)\n"},
           {{"inspect"}, "quorbelui: pass --pid <n> for a running app, or --app <path.app> to launch one\n"},
           {{"inspect", "--pid", pid, "--launch-env", "FOO"}, "Error: --launch-env expects KEY=VALUE, got 'FOO'\n"},
       }) {
    ChildResult refused = run(r.arguments);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, r.err);
  }
  ChildResult nothingRead = run({"inspect", "--pid", "999999", "--surface", "all"});
  EXPECT_EQ(nothingRead.status, 2);
  EXPECT_EQ(nothingRead.out, "");
  EXPECT_EQ(nothingRead.err, "quorbelui: process 999999 is not running\n");
}

TEST_F(LiveProcessTest, CaptureWritesOneWindowAndKeepsTheFileOnFailure) {
  FixtureProcess fixture(folder, {});
  ASSERT_TRUE(fixture.ready()) << fixture.output();
  std::string pid = std::to_string(fixture.pid());
  std::filesystem::path shot = scratch / "shot.png";

  ChildResult captured = run({"capture", "--pid", pid, "--out", shot.string()});
  ASSERT_EQ(captured.status, 0) << captured.err;
  EXPECT_THAT(captured.out, StartsWith("{\"height\":668,\"path\":\"" + shot.string() + "\",\"pixelHeight\":"));
  InspectedJson report(captured.out);
  double width = std::stod(report.text("/width"));
  double scale = std::stod(report.text("/scale"));
  EXPECT_DOUBLE_EQ(std::stod(report.text("/pixelWidth")) / width, scale);
  EXPECT_EQ(report.text("/title"), "\"Fixture\"");

  // The form's panel is #3366CC, somewhere in the picture.
  foundation::DecodedPng png = foundation::decodePng(foundation::readFile(shot, 1 << 26), 8192);
  bool panel = false;
  for (std::size_t at = 0; at + 4 <= png.rgba.size() && !panel; at += 4)
    panel = png.rgba[at] == 0x33 && png.rgba[at + 1] == 0x66 && png.rgba[at + 2] == 0xCC;
  EXPECT_TRUE(panel);

  std::string before = fileText(shot);
  ChildResult outOfRange = run({"capture", "--pid", pid, "--out", shot.string(), "--window", "1"});
  EXPECT_EQ(outOfRange.status, 2);
  EXPECT_EQ(outOfRange.err, "quorbelui: window index 1 is out of range \u2014 pid has 1 on-screen window(s)\n");
  EXPECT_EQ(fileText(shot), before);

  // A folder or a link at the destination is never replaced.
  std::filesystem::create_directory(scratch / "folder.png");
  std::filesystem::create_symlink(shot, scratch / "link.png");
  for (std::string refused : {"folder.png", "link.png"}) {
    std::string destination = (scratch / refused).string();
    ChildResult result = run({"capture", "--pid", pid, "--out", destination});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "quorbelui: window capture failed: destination is not a regular file: " + destination + "\n");
  }
  EXPECT_EQ(fileText(shot), before);
}

TEST_F(LiveProcessTest, JudgeJudgesTheLiveTreeOfAPidOrOfAFreshInstance) {
  FixtureProcess fixture(folder, {});
  ASSERT_TRUE(fixture.ready()) << fixture.output();
  std::string pid = std::to_string(fixture.pid());

  EXPECT_THAT(run({"judge", "--pid", pid}).out, HasSubstr("\"scenario\":\"live-app\""));
  EXPECT_THAT(run({"judge", "--pid", pid, "--name", "s"}).out, HasSubstr("\"scenario\":\"s\""));

  ChildResult clean = run({"judge", "--app", kFixture, "--launch-arg", "--screen", "--launch-arg", "clean"});
  EXPECT_EQ(clean.status, 0) << clean.err;
  EXPECT_THAT(clean.out, HasSubstr("\"findings\":[]"));

  ChildResult groups = run({"judge", "--app", kFixture, "--launch-arg", "--screen", "--launch-arg", "groups"});
  EXPECT_EQ(groups.status, 1) << groups.err;
  InspectedJson vacuous(groups.out);
  std::vector<std::string> errors;
  for (std::size_t index = 0; index < vacuous.count("/findings"); ++index) {
    std::string at = "/findings/" + std::to_string(index);
    if (vacuous.text(at + "/severity") == "\"error\"")
      errors.push_back(vacuous.text(at + "/rule") + " " + vacuous.text(at + "/nodeID"));
  }
  EXPECT_EQ(errors, std::vector<std::string>{"\"live-observation-vacuous\" \"root\""});

  ChildResult uniform =
      run({"judge", "--app", kFixture, "--launch-arg", "--screen", "--launch-arg", "uniform", "--colors"});
  EXPECT_EQ(uniform.status, 0) << uniform.err;
  EXPECT_THAT(uniform.out, HasSubstr("\"rule\":\"colors-skipped\""));

  ChildResult both = run({"judge", (scratch / "t.json").string(), "--pid", "1"});
  EXPECT_EQ(both.status, 2);
  EXPECT_EQ(both.err, "quorbelui: pass a tree path OR --pid/--app, not both\n");
  ChildResult all = run({"judge", "--app", kFixture, "--surface", "ALL"});
  EXPECT_EQ(all.status, 2);
  EXPECT_EQ(all.err,
            "quorbelui: unknown surface 'all (judge one surface at a time; inspect --surface all lists them)' \u2014 "
            "use window:N, toolbar:N, menubar, extras or all\n");
  fixture.terminate();
  EXPECT_TRUE(noFixtureOn(folder));
}

// Starts quorbelui without waiting for it.
pid_t spawnProgram(const std::vector<std::string>& arguments, const std::string& output = "/dev/null") {
  std::vector<std::string> argv{kProgram};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  if (posix_spawn(&pid, kProgram.c_str(), &actions, nullptr, args.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

TEST_F(LiveProcessTest, SweepLaunchesAFreshInstancePerCellAndLeavesNone) {
  ::unsetenv("QUORBELUI_HOST_APPEARANCE");
  ChildResult swept =
      run({"sweep", "--app", kFixture, "--locales", "de_DE", "zh_Hant_TW", "--color-schemes", "light", "dark"});
  EXPECT_EQ(swept.status, 2) << swept.err;
  InspectedJson report(swept.out);
  ASSERT_EQ(report.count("/cells"), 4u);
  const std::string unavailable =
      "\"the host is in Light mode and no launch argument makes an app dark; switch the system appearance to Dark "
      "to sweep this cell\"";
  std::vector<std::string> cells;
  for (std::size_t index = 0; index < 4; ++index) {
    std::string at = "/cells/" + std::to_string(index);
    cells.push_back(report.text(at + "/locale") + " " + report.text(at + "/colorScheme") + " " +
                    report.text(at + "/status"));
  }
  EXPECT_EQ(cells,
            (std::vector<std::string>{"\"de_DE\" \"light\" \"pass\"", "\"de_DE\" \"dark\" \"unavailable\"",
                                      "\"zh_Hant_TW\" \"light\" \"pass\"", "\"zh_Hant_TW\" \"dark\" \"unavailable\""}));
  EXPECT_EQ(report.text("/cells/1/reason"), unavailable);
  EXPECT_EQ(report.text("/cells/2/quorbel/scenario"), "\"sweep zh_Hant_TW/light\"");
  EXPECT_TRUE(noFixtureOn(folder));

  // Each light cell showed its own instance's locale.
  for (std::string locale : {"de_DE", "zh_Hant_TW"}) {
    ChildResult tree = run({"inspect", "--app", kFixture, "--launch-arg", "-AppleLanguages", "--launch-arg",
                            "(" + locale + ")", "--launch-arg", "-AppleLocale", "--launch-arg", locale});
    EXPECT_THAT(tree.out, HasSubstr("Locale: " + locale + " \u00b7 light")) << tree.err;
  }

  struct Refusal {
    std::vector<std::string> arguments;
    std::string err;
  };
  for (const Refusal& r : std::vector<Refusal>{
           {{"sweep", "--pid", "1", "--app", kFixture, "--locales", "de_DE"},
            "quorbelui: a running app's locale and appearance are fixed at launch \u2014 pass --app <path.app> so each "
            "cell launches a fresh instance\n"},
           {{"sweep", "--app", kFixture, "--dynamic-type-sizes", "large"},
            "quorbelui: --dynamic-type-sizes cannot vary a macOS app: macOS sizes text from NSFont, so every cell "
            "would render identically (no.md #29)\n"},
           {{"sweep", "--app", kFixture}, "quorbelui: pass --locales and/or --color-schemes\n"},
           {{"sweep", "--app", kFixture, "--color-schemes", "sepia"},
            "quorbelui: color scheme must be light or dark, got 'sepia'\n"},
           {{"sweep", "--locales", "de_DE"},
            "quorbelui: pass --pid <n> for a running app, or --app <path.app> to launch one\n"},
       }) {
    ChildResult refused = run(r.arguments);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, r.err);
  }
  EXPECT_TRUE(noFixtureOn(folder));

  // Interrupted while its instance is on its way up: the instance goes with
  // it, and no report of cut-short cells is printed.
  const std::filesystem::path printed = scratch / "interrupted-sweep.out";
  pid_t sweeping =
      spawnProgram({"sweep", "--app", kFixture, "--locales", "de_DE", "fr_FR", "--launch-arg", "--first-window-after",
                    "--launch-arg", "600000", "--launch-timeout", "600"},
                   printed.string());
  ASSERT_GT(sweeping, 0);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (fixturesOn(folder).empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(fixturesOn(folder).empty());
  ::kill(sweeping, SIGINT);
  int status = 0;
  ASSERT_EQ(::waitpid(sweeping, &status, 0), sweeping);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 130);
  EXPECT_EQ(fileText(printed), "");
  EXPECT_TRUE(noFixtureOn(folder));
}

TEST_F(LiveProcessTest, LiveRunsOneOperationThroughTheDispatcher) {
  FixtureProcess fixture(folder, {"--screen", "clean"});
  ASSERT_TRUE(fixture.ready()) << fixture.output();
  std::string pid = std::to_string(fixture.pid());

  // The inbox is still filling: the query waits until it stops.
  ChildResult inbox = run({"live", "query", "--pid", pid, "--target", "Inbox"});
  EXPECT_EQ(inbox.status, 0) << inbox.err;
  EXPECT_EQ(inbox.out,
            "{\"count\":5,\"rows\":[\"Message 1\",\"Message 2\",\"Message 3\",\"Message 4\",\"Message 5\"],"
            "\"state\":\"rows\",\"target\":\"Inbox\"}\n");
  ChildResult files = run({"live", "query", "--pid", pid, "--target", "Files"});
  EXPECT_EQ(files.status, 2) << files.err;
  InspectedJson unobserved(files.out);
  EXPECT_EQ(unobserved.text("/state"), "\"couldNotObserve\"");
  EXPECT_EQ(unobserved.text("/reason"), "\"no list matching 'Files' was observed\"");
  ChildResult untargeted = run({"live", "query", "--app", kFixture});
  EXPECT_EQ(untargeted.status, 2);
  EXPECT_EQ(untargeted.err, "live-unavailable: live_query requires a target list label or path\n");
  EXPECT_EQ(fixturesOn(folder), std::vector<pid_t>{fixture.pid()});

  ChildResult inspected = run({"live", "inspect", "--pid", pid});
  ASSERT_EQ(inspected.status, 0) << inspected.err;
  std::optional<std::string> save = pathOfText(inspected.out, "Save");
  ASSERT_TRUE(save) << inspected.out;

  ChildResult hello = run({"live", "verify", "--pid", pid, "--expect-text", "Hello"});
  EXPECT_EQ(hello.status, 0) << hello.out;
  EXPECT_THAT(hello.out, HasSubstr("\"status\":\"PASS\""));
  // A finding cap beyond 32 bits is taken as the request takes it.
  ChildResult nope = run({"live", "verify", "--pid", pid, "--expect-text", "Nope", "--max-findings", "4294967296"});
  EXPECT_EQ(nope.status, 1) << nope.err;
  InspectedJson failed(nope.out);
  ASSERT_EQ(failed.count("/findings"), 1u) << nope.out;
  EXPECT_EQ(failed.text("/findings/0/rule"), "\"live-expectation\"");

  // "Saved" shows 120 ms after the press: the act settles on it.
  ChildResult acted =
      run({"live", "act", "--pid", pid, "--path", *save, "--action", "press", "--expect-text", "Saved"});
  EXPECT_EQ(acted.status, 0) << acted.out;
  InspectedJson step(acted.out);
  EXPECT_EQ(step.text("/status"), "\"PASS\"");
  EXPECT_EQ(step.text("/settled"), "true");
  EXPECT_THAT(step.text("/delta/strings"), HasSubstr("\"Saved\"")) << acted.out;
  ChildResult unasserted = run({"live", "act", "--pid", pid, "--path", *save, "--action", "press"});
  EXPECT_EQ(unasserted.status, 1) << unasserted.err;
  EXPECT_THAT(unasserted.out, HasSubstr("\"rule\":\"live-outcome-unasserted\""));

  ChildResult timeout = run({"live", "inspect", "--pid", "1", "--timeout", "0"});
  EXPECT_EQ(timeout.status, 2);
  EXPECT_EQ(timeout.err, "live-unavailable: timeout must be in (0, 60] seconds\n");
  InspectedJson response(timeout.out);
  EXPECT_EQ(response.text("/ok"), "false");
  EXPECT_EQ(response.text("/findings/0/nodeID"), "\"live-root\"");

  ChildResult misspelled = run({"live", "Inspect", "--pid", pid});
  EXPECT_EQ(misspelled.status, 2);
  EXPECT_THAT(misspelled.err, StartsWith("Error: "));
  EXPECT_EQ(misspelled.out, "");
}

TEST_F(LiveProcessTest, LiveCapturesComparesRecognisesAndRunsScripts) {
  FixtureProcess fixture(folder, {"--screen", "clean"});
  ASSERT_TRUE(fixture.ready()) << fixture.output();
  std::string pid = std::to_string(fixture.pid());
  // Once the inbox has stopped filling, the window's pixels stay put.
  ASSERT_EQ(run({"live", "query", "--pid", pid, "--target", "Inbox"}).status, 0);

  const std::string first = (scratch / "a.png").string();
  ChildResult captured = run({"live", "capture", "--pid", pid, "--output-path", first});
  ASSERT_EQ(captured.status, 0) << captured.err;
  EXPECT_EQ(InspectedJson(captured.out).text("/path"), "\"" + first + "\"");
  EXPECT_TRUE(foundation::readFile(first, 1 << 26).starts_with("\x89PNG"));
  const std::string second = (scratch / "b.png").string();
  ChildResult same = run({"live", "capture", "--pid", pid, "--output-path", second, "--baseline-path", first});
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(InspectedJson(same.out).text("/diffPassed"), "true");
  ChildResult notes = run({"live", "capture", "--pid", pid, "--output-path", (scratch / "notes.txt").string()});
  EXPECT_EQ(notes.status, 2);
  EXPECT_EQ(notes.err, "live-unavailable: output_path must name a .png file\n");

  ChildResult recognised = run({"live", "vision-inspect", "--pid", pid});
  EXPECT_EQ(recognised.status, 0) << recognised.err;
  std::size_t hello = recognised.out.find("\"text\":\"Hello\"");
  ASSERT_NE(hello, std::string::npos) << recognised.out;
  EXPECT_EQ(recognised.out.compare(recognised.out.rfind("\"id\":\"", hello), 13, "\"id\":\"vision-"), 0);

  // The interpreter's stand-in runs each script with /bin/sh.
  const std::filesystem::path standIn = scratch / "osascript";
  foundation::writeFileAtomically(standIn, witness::testing::kInterpreterStandIn, 0755);
  ::setenv("QUORBELUI_OS_SCRIPT_INTERPRETER", standIn.c_str(), 1);
  ChildResult judged = run({"live", "script", "--pid", pid, "--expect-text", "Hello", "--script", "echo ran"});
  EXPECT_EQ(judged.status, 0) << judged.err;
  InspectedJson report(judged.out);
  EXPECT_EQ(report.text("/stdout"), "\"ran\"");
  EXPECT_EQ(report.text("/quorbel/status"), "\"PASS\"");
  ChildResult exited = run({"live", "script", "--script", "echo no >&2; exit 3"});
  EXPECT_EQ(exited.status, 1) << exited.err;
  EXPECT_EQ(InspectedJson(exited.out).text("/exitCode"), "3");
  EXPECT_EQ(InspectedJson(exited.out).text("/stderr"), "\"no\"");
  ChildResult stopped = run({"live", "script", "--script", "sleep 30", "--timeout", "0.5"});
  EXPECT_EQ(stopped.status, 2);
  EXPECT_EQ(stopped.err, "live-unavailable: osascript timed out after 0.5s and its process group was terminated\n");
  ::setenv("QUORBELUI_DISABLE_OS_SCRIPT", "1", 1);
  ChildResult disabled = run({"live", "script", "--script", "x"});
  ::unsetenv("QUORBELUI_DISABLE_OS_SCRIPT");
  ::unsetenv("QUORBELUI_OS_SCRIPT_INTERPRETER");
  EXPECT_EQ(disabled.status, 2);
  EXPECT_EQ(disabled.err, "live-unavailable: live_script is disabled by QUORBELUI_DISABLE_OS_SCRIPT=1\n");

  // After a change the capture no longer matches its baseline.
  std::optional<std::string> save = pathOfText(run({"live", "inspect", "--pid", pid}).out, "Save");
  ASSERT_TRUE(save);
  ASSERT_EQ(run({"live", "act", "--pid", pid, "--path", *save, "--action", "press", "--expect-text", "Saved"}).status,
            0);
  ChildResult changed = run({"live", "capture", "--pid", pid, "--output-path", second, "--baseline-path", first});
  EXPECT_EQ(changed.status, 1) << changed.err;
  EXPECT_EQ(InspectedJson(changed.out).text("/diffPassed"), "false");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
