// Witness hosts as children of the test: the witness host program on its
// own, and the host process reading, acting on and observing a test host.

#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/accessibility/client/window_server.hpp"
#include "platform/accessibility/session/bus_folder.hpp"
#include "platform/accessibility/shell/host_lifeline.hpp"
#include "platform/foundation/process_environment.hpp"
#include "process-guardian/process/guarded_process.hpp"
#include "witness/host/witness_host_process.hpp"
#include "witness/reading/ax_reader.hpp"
#include "witness/tests/failure_text.hpp"
#include "witness/tests/host/bus_scratch.hpp"

namespace quorbelui::witness {
namespace {
namespace QUORBELUI_TEST_UNIT {

using witness::testing::failureText;
using Clock = std::chrono::steady_clock;

// The witness host program started directly, its standard error kept.
struct ProgramRun {
  std::unique_ptr<guardian::GuardedProcess> process;
  int errors = -1;

  ProgramRun(const std::vector<std::string>& arguments, const std::filesystem::path& folder, pid_t parent) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return;
    guardian::LaunchRequest request;
    request.executable = testing::witnessHostProgram();
    request.arguments = arguments;
    request.directory = std::filesystem::current_path();
    request.environment = foundation::processEnvironment();
    request.environment["QUORBELUI_AX_DIR"] = folder.string();
    request.environment[platform::accessibility::HostLifeline::parentVariable] = std::to_string(parent);
    request.standardError = pipe[1];
    process = guardian::GuardedProcess::spawn(request);
    ::close(pipe[1]);
    errors = pipe[0];
  }
  ~ProgramRun() {
    if (errors >= 0) ::close(errors);
  }
  // The exit code once it exits, within a generous minute.
  std::optional<std::int32_t> exitCode() {
    if (!process->waitForExitEvent(60)) return std::nullopt;
    return process->status();
  }
  std::string errorText() {
    std::string out;
    char chunk[256];
    for (ssize_t got; (got = ::read(errors, chunk, sizeof chunk)) > 0;)
      out.append(chunk, static_cast<std::size_t>(got));
    return out;
  }
};

// A process that stands in for the launcher and waits to be killed.
pid_t standInParent() {
  pid_t pid = ::fork();
  if (pid == 0) {
    for (;;) ::pause();
  }
  return pid;
}

std::vector<platform::accessibility::ListedWindow> windowsOnceListed(const std::filesystem::path& folder, long pid) {
  platform::accessibility::WindowServer server(folder);
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  std::vector<platform::accessibility::ListedWindow> windows;
  while ((windows = server.windows(pid)).empty() && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return windows;
}

// Ended by its lifeline, a host leaves neither its socket nor a half-written file in the bus folder.
::testing::AssertionResult leftNothingBehind(const std::filesystem::path& folder, long pid) {
  if (std::filesystem::exists(platform::accessibility::socketPath(folder, pid)))
    return ::testing::AssertionFailure() << "the socket of " << pid << " is left";
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos)
      return ::testing::AssertionFailure() << entry.path() << " is left";
  return ::testing::AssertionSuccess();
}

TEST(WitnessHostEndToEnd, TheProgramShowsItsScenarioTransparentlyAndEndsWithItsLifetimeOrItsParent) {
  testing::BusScratch bus;
  const pid_t parent = standInParent();
  ASSERT_GT(parent, 0);

  const auto started = Clock::now();
  ProgramRun timed({"lie-control-honest", "2.5"}, bus.folder(), parent);
  ASSERT_TRUE(timed.process);
  std::vector<platform::accessibility::ListedWindow> windows =
      windowsOnceListed(bus.folder(), timed.process->processIdentifier());
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].window.title, "QuorbelUI Witness");
  EXPECT_EQ(windows[0].window.alpha, 0);
  EXPECT_EQ(windows[0].window.bounds.width, 260);
  EXPECT_EQ(windows[0].window.bounds.height, 148);
  EXPECT_EQ(timed.exitCode(), 0);
  EXPECT_GE(Clock::now() - started, std::chrono::milliseconds(2500));
  EXPECT_TRUE(leftNothingBehind(bus.folder(), timed.process->processIdentifier()));

  ProgramRun orphaned({"lie-control-honest", "3600"}, bus.folder(), parent);
  ASSERT_FALSE(windowsOnceListed(bus.folder(), orphaned.process->processIdentifier()).empty());
  ::kill(parent, SIGKILL);
  ::waitpid(parent, nullptr, 0);
  EXPECT_EQ(orphaned.exitCode(), 0);
  EXPECT_TRUE(leftNothingBehind(bus.folder(), orphaned.process->processIdentifier()));

  const std::vector<std::pair<std::vector<std::string>, std::string>> refused{
      {{"no-such-scenario"}, "quorbelui-witness-host: no scenario named 'no-such-scenario'\n"},
      {{"lie-control-honest", "inf"}, "usage: quorbelui-witness-host <scenario> [lifetime]\n"},
      {{}, "usage: quorbelui-witness-host <scenario> [lifetime]\n"},
  };
  for (const auto& [arguments, text] : refused) {
    ProgramRun run(arguments, bus.folder(), ::getpid());
    EXPECT_EQ(run.exitCode(), 2) << text;
    EXPECT_EQ(run.errorText(), text);
  }
}

TEST(WitnessHostEndToEnd, TheHostProcessActsObservesAndGivesUp) {
  testing::BusScratch bus;
  const WitnessHostProcess host{testing::testHostProgram(), 30.0, {"witness"}};
  const AXAction press = *AXAction::parse("press", std::nullopt);

  // The "Late" button shows 2 s after the host starts.
  WitnessActObservation late = host.act("late:2000", "root/button[1]", press, 20, 3);
  EXPECT_FALSE(late.changed);
  EXPECT_EQ(failureText([&] { host.act("late:2000", "root/button[1]", press, 20, 1); }),
            AXReader::Failure::elementNotFound().description());

  WitnessActObservation idle = host.act("form", "root/button[2]", press, 20, 1);
  EXPECT_FALSE(idle.changed);
  EXPECT_EQ(idle.after, idle.before);
  WitnessActObservation saved = host.act("form", "root/button[1]", press, 20, 3);
  EXPECT_TRUE(saved.changed);
  ASSERT_EQ(saved.after.children.size(), 4u);
  EXPECT_EQ(saved.after.children[3].text, "Saved");

  EXPECT_EQ(host.compositedAlphas("form", 20), std::vector<double>{0.0});
  EXPECT_FALSE(host.runsAsForegroundApp("form", 20));
  EXPECT_EQ(failureText([&] { host.readTree("form", 0); }),
            "the witness host process is unavailable: the host process never appeared");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::witness
