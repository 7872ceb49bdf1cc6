#include "witness/scripting/apple_script_runner.hpp"

#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"
#include "witness/tests/failure_text.hpp"
#include "witness/tests/scripting/interpreter_stand_in.hpp"

namespace quorbelui::witness {
namespace {
namespace QUORBELUI_TEST_UNIT {

using witness::testing::failureText;
using Environment = AppleScriptRunner::Environment;

// Whether the process is gone or only a zombie.
bool isGone(long pid) {
  std::string stat;
  try {
    stat = foundation::readFile("/proc/" + std::to_string(pid) + "/stat");
  } catch (const Error&) {
    return true;
  }
  std::size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

class AppleScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    foundation::writeFileAtomically(standIn, witness::testing::kInterpreterStandIn, 0755);
    options.interpreter = standIn;
    options.isScreenLocked = [this] { return locked; };
    options.hasOpenPopupMenu = [this](long pid) {
      menuAsked = pid;
      return menuOpen;
    };
  }

  LiveScriptReport run(const std::string& script, const std::string& language = "applescript",
                       double timeout = 20, Environment environment = {{"PATH", "/usr/bin:/bin"}}) {
    return AppleScriptRunner(options).run(script, language, std::nullopt, false, timeout, environment);
  }
  std::string failure(const std::string& script, const std::string& language, double timeout,
                      Environment environment = {{"PATH", "/usr/bin:/bin"}}) {
    return failureText([&] { run(script, language, timeout, environment); });
  }

  quorbelui::testing::TemporaryFolder scratch{"witness-script"};
  std::filesystem::path standIn = scratch / "osascript";
  AppleScriptRunner::Options options;
  bool locked = false;
  bool menuOpen = false;
  std::optional<long> menuAsked;
};

TEST_F(AppleScriptRunnerTest, ChecksInOrderBeforeStartingAnything) {
  const std::string disabled = "live_script is disabled by QUORBELUI_DISABLE_OS_SCRIPT=1";
  const std::string sized = "script must be nonempty and at most 65536 UTF-8 bytes";
  const struct {
    std::string script;
    std::string language;
    double timeout;
    Environment environment;
    std::string expected;
  } cases[] = {
      {"", "python", -1, {{"QUORBELUI_DISABLE_OS_SCRIPT", "1"}}, disabled},
      {" \n\t\r\n", "python", -1, {{"QUORBELUI_DISABLE_OS_SCRIPT", "true"}}, sized},
      {std::string(65537, '#'), "python", -1, {{"QUORBELUI_DISABLE_OS_SCRIPT", "0"}}, sized},
      {"echo", "python", 0, {}, "script timeout must be in (0, 60] seconds, got 0.0"},
      {"echo", "python", -1, {}, "script timeout must be in (0, 60] seconds, got -1.0"},
      {"echo", "python", 60.5, {}, "script timeout must be in (0, 60] seconds, got 60.5"},
      {"echo", "python", std::nan(""), {}, "script timeout must be in (0, 60] seconds, got nan"},
      {"echo", "python", 60, {}, "unsupported script language 'python' \u2014 expected 'applescript' or 'jxa'"},
      {"echo", "Python", 0.001, {}, "unsupported script language 'Python' \u2014 expected 'applescript' or 'jxa'"},
  };
  // The refusals start nothing: a missing interpreter would fail otherwise.
  options.interpreter = scratch / "missing";
  for (const auto& c : cases)
    EXPECT_EQ(failure(c.script, c.language, c.timeout, c.environment), c.expected) << c.script.substr(0, 10);
}

TEST_F(AppleScriptRunnerTest, RunsTheScriptThroughTheInterpreterAndTrimsItsOutput) {
  const struct {
    std::string language;
    std::string reported;
    std::string passed;
  } languages[] = {{"AppleScript", "applescript", "AppleScript"},
                   {"APPLESCRIPT", "applescript", "AppleScript"},
                   {"JavaScript", "jxa", "JavaScript"},
                   {"JXA", "jxa", "JavaScript"}};
  for (const auto& l : languages) {
    LiveScriptReport report = run("printf '%s\\n\\n' \"$STAND_IN_LANGUAGE\"; printf ' err\\t\\r\\n' >&2; exit 3",
                                  l.language);
    EXPECT_EQ(report.language, l.reported);
    EXPECT_EQ(report.standardOutput, l.passed);
    EXPECT_EQ(report.standardError, " err\t");
    EXPECT_EQ(report.exitCode, 3);
    EXPECT_FALSE(report.screenLocked);
    EXPECT_GT(report.durationMs, 0);
  }
  // 65536 bytes is the largest script.
  std::string largest = "echo fits\n" + std::string(65536 - 10, '#');
  EXPECT_EQ(run(largest).standardOutput, "fits");
  // Output is kept to its first 262144 bytes, ill-formed UTF-8 replaced.
  LiveScriptReport flood = run("head -c 300000 /dev/zero | tr '\\0' a; printf '\\377' >&2");
  EXPECT_EQ(flood.standardOutput, std::string(262144, 'a'));
  EXPECT_EQ(flood.standardError, "\uFFFD");
}

TEST_F(AppleScriptRunnerTest, GivesTheChildOnlyTheSanitizedEnvironment) {
  const Environment given{{"PATH", "/usr/bin:/bin"},
                          {"HOME", "/home/ada"},
                          {"DEPLOY_TOKEN", "x"},
                          {"api_key", "x"},
                          {"OP_SESSION_X", "x"},
                          {"QUORBELUI_WEB_PROFILE_ROOT", "x"},
                          {"SSH_AUTH_SOCK", "x"},
                          {"DB_PASSWD", "x"},
                          {"Stripe_ApiKey", "x"},
                          {"GITHUB_PAT", "x"},
                          {"MY_SECRET", "x"},
                          {"ROOT_PASSWORD", "x"},
                          {"AWS_CREDENTIAL", "x"},
                          {"PATTERN", "kept"},
                          {"KEYBOARD", "kept"}};
  const Environment expected{
      {"PATH", "/usr/bin:/bin"}, {"HOME", "/home/ada"}, {"PATTERN", "kept"}, {"KEYBOARD", "kept"}};
  EXPECT_EQ(AppleScriptRunner::sanitizedEnvironment(given), expected);
  // Nothing is added on the way; the stand-in adds its own two.
  LiveScriptReport report = run("env | grep -v -e '^PWD=' -e '^STAND_IN_LANGUAGE=' -e '^SHLVL=' -e '^_=' | sort", "jxa",
                                20, given);
  EXPECT_EQ(report.standardOutput, "HOME=/home/ada\nKEYBOARD=kept\nPATH=/usr/bin:/bin\nPATTERN=kept");
}

TEST_F(AppleScriptRunnerTest, NotesALockedScreenOnlyOnFailure) {
  locked = true;
  LiveScriptReport failed = run("echo oops >&2; exit 1");
  EXPECT_TRUE(failed.screenLocked);
  EXPECT_EQ(failed.standardError, "oops [note: macOS screen is currently locked]");
  EXPECT_EQ(run("exit 2").standardError, "[note: macOS screen is currently locked]");
  EXPECT_EQ(run("echo fine >&2").standardError, "fine");
}

TEST_F(AppleScriptRunnerTest, RefusesToActivateOnlyWhileAMenuIsOpen) {
  menuOpen = true;
  const std::string script = "echo 'tell application \"Notes\" to Activate'";
  const std::string refusal =
      "DO-029 safety refusal: target pid 4242 has an open popup AXMenu; AppleScript 'activate' deadlocks "
      "NSEventTrackingRunLoopMode until menu dismissal";
  AppleScriptRunner runner(options);
  const Environment path{{"PATH", "/usr/bin:/bin"}};
  EXPECT_EQ(failureText([&] { runner.run(script, "applescript", 4242, false, 20, path); }), refusal);
  EXPECT_EQ(menuAsked, 4242);
  EXPECT_EQ(runner.run(script, "applescript", 4242, true, 20, path).exitCode, 0);
  EXPECT_EQ(runner.run(script, "applescript", std::nullopt, false, 20, path).exitCode, 0);
  EXPECT_EQ(runner.run("echo activated", "applescript", 4242, false, 20, path).standardOutput, "activated");
  menuOpen = false;
  EXPECT_EQ(runner.run(script, "applescript", 4242, false, 20, path).exitCode, 0);

  const std::pair<std::string, bool> words[] = {{"activate", true},          {"ACTIVATE me", true},
                                                {"x.activate()", true},      {"activated", false},
                                                {"reactivate", false},       {"activate_window", false},
                                                {"\xC3\xA9" "activate", false}};
  for (const auto& [text, matches] : words) EXPECT_EQ(AppleScriptRunner::containsActivateCall(text), matches) << text;
}

TEST_F(AppleScriptRunnerTest, EndsTheWholeSessionAfterAnExitOrATimeout) {
  // A grandchild that holds the output pipes dies with the session.
  LiveScriptReport report = run("sleep 30 & echo $!");
  long grandchild = std::stol(report.standardOutput);
  EXPECT_TRUE(isGone(grandchild));

  // Past the deadline: SIGTERM, which this script ignores, then the kill.
  const std::string pids = (scratch / "pids").string();
  EXPECT_EQ(failure("trap '' TERM; sleep 30 & echo $$ $! > " + pids + "; wait", "applescript", 1),
            "osascript timed out after 1.0s and its process group was terminated");
  std::string written = foundation::readFile(pids);
  std::size_t space = written.find(' ');
  EXPECT_TRUE(isGone(std::stol(written.substr(0, space))));
  EXPECT_TRUE(isGone(std::stol(written.substr(space + 1))));
}

TEST_F(AppleScriptRunnerTest, ReportsAnInterpreterThatCannotStart) {
  EXPECT_EQ(failureText([] {
              AppleScriptRunner::Options defaults;
              defaults.isScreenLocked = [] { return false; };
              AppleScriptRunner(defaults).run("return 1", "applescript", std::nullopt, false, 5, {});
            }),
            "osascript execution failed: No such file or directory");
}

TEST(LiveScriptReport, RoundTripsItsJsonWithoutAnAbsentQuorbel) {
  LiveScriptReport report{"jxa", 1, "out", "err", 12.5, true, std::nullopt};
  foundation::JsonWriter out;
  writeJson(out, report);
  std::string json = out.take();
  EXPECT_EQ(json,
            R"({"durationMs":12.5,"exitCode":1,"language":"jxa","screenLocked":true,"stderr":"err","stdout":"out"})");
  foundation::JsonDocument document = foundation::parseJson(json);
  EXPECT_EQ(readLiveScriptReport(document.root(), foundation::JsonPath()), report);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::witness
