#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "testing/child_run.hpp"
#include "platform/foundation/process_environment.hpp"
#include "process-guardian/process/guarded_process.hpp"
#include "testing/build_paths.hpp"
#include "project/tests/runner/project_files.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using ::quorbelui::testing::TemporaryFolder;
using testing::ChildResult;
using testing::runChild;

const std::string kQuorbelui = ::quorbelui::testing::binaryDir() + "/programs/quorbelui";

// `quorbelui` with the arguments, started in `folder` by a shell that first
// prints its own process id; `prefix` goes before the program (variables).
ChildResult quorbeluiIn(const fs::path& folder, const std::string& arguments, const std::string& prefix = "") {
  return runChild("/bin/sh", {"-c", "cd '" + folder.string() + "' && echo $$ && " + prefix + " exec '" + kQuorbelui +
                                        "' " + arguments});
}

TEST(ProjectRunnerProcessTest, HandsTheCommandOverInPlace) {
  TemporaryFolder folder;
  const fs::path root = fs::canonical(folder.path());
  testing::writeProjectFile(root / ".quorbelui" / "config.json", R"({"runner":"bin/probe"})");
  testing::writeProjectFile(root / "bin" / "probe",
            "#!/bin/sh\necho $$\npwd -P\necho \"$QUORBELUI_PROJECT_RUNNER_DELEGATED\"\nprintf '%s\\n' \"$@\"\n", true);
  fs::create_directories(root / "sub");

  ChildResult handed = quorbeluiIn(root / "sub", "verify 'two words' --summary");
  ASSERT_EQ(handed.status, 0) << handed.err;
  std::istringstream lines(handed.out);
  std::string shell, runner, cwd, delegated, first, second;
  std::getline(lines, shell);
  std::getline(lines, runner);
  std::getline(lines, cwd);
  std::getline(lines, delegated);
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_EQ(runner, shell);
  EXPECT_EQ(cwd, root.string());
  EXPECT_EQ(delegated, root.string());
  EXPECT_EQ(first, "verify");
  EXPECT_EQ(second, "two words");

  // A subcommand that is not handed over runs here; a forwarded one refuses the loop.
  EXPECT_EQ(quorbeluiIn(root, "judge --help").status, 0);
  ChildResult looped = quorbeluiIn(root, "list", "QUORBELUI_PROJECT_RUNNER_DELEGATED=");
  EXPECT_EQ(looped.status, 2);
  EXPECT_EQ(looped.err, "quorbelui: project runner delegated back to quorbelui; use QuorbelUIRunner.main(registry:)\n");
}

// One request line to a daemon socket and its reply line.
std::string ask(const std::string& socket, const std::string& line) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket.c_str());
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return "";
  }
  const std::string request = line + "\n";
  std::string reply;
  if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
    char buffer[4096];
    for (ssize_t got; reply.find('\n') == std::string::npos && (got = ::read(fd, buffer, sizeof buffer)) > 0;)
      reply.append(buffer, std::size_t(got));
  }
  ::close(fd);
  return reply;
}

// The broker in front of the built consumer: the daemon wire until `daemon
// stop`, and the MCP wire until the end of its input.
void expectBrokered(const fs::path& project, const fs::path& socket) {
  auto broker = guardian::GuardedProcess::spawn(guardian::LaunchRequest{
      kQuorbelui, {"daemon", "start", "--socket", socket.string()}, project, foundation::processEnvironment(),
      std::nullopt, std::nullopt, STDERR_FILENO});
  const std::string running = "{\"running\":true,\"socket\":\"" + socket.string() + "\"}\n";
  std::string status;
  for (int attempt = 0; attempt < 600 && status != running && !broker->status(); ++attempt) {
    broker->waitForExitEvent(0.1);
    status = runChild(kQuorbelui, {"daemon", "status", "--socket", socket.string()}).out;
  }
  ASSERT_EQ(status, running);
  const std::string reply = ask(socket, R"({"method":"verify","scenario":"consumer-greeting","id":"v1"})");
  EXPECT_NE(reply.find(R"("status":"PASS")"), std::string::npos) << reply;
  EXPECT_EQ(reply.substr(0, 20), R"({"id":"v1","ok":true)");
  EXPECT_EQ(quorbeluiIn(project, "daemon stop --socket '" + socket.string() + "'").status, 0);
  EXPECT_TRUE(broker->waitForExitEvent(60));
  EXPECT_EQ(broker->stop(0), 0);

  const std::string handshake =
      R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2024-11-05","capabilities":{},)"
      R"("clientInfo":{"name":"test","version":"1"}}})" "\n"
      R"({"jsonrpc":"2.0","method":"notifications/initialized"})" "\n"
      R"({"jsonrpc":"2.0","id":2,"method":"tools/list"})" "\n";
  ChildResult mcp = runChild("/bin/sh", {"-c", "cd '" + project.string() + "' && exec '" + kQuorbelui + "' mcp"}, handshake);
  EXPECT_EQ(mcp.status, 0) << mcp.err;
  const std::size_t second = mcp.out.find('\n') + 1;
  EXPECT_EQ(mcp.out.substr(0, 8), R"({"id":1,)") << mcp.out;
  EXPECT_EQ(mcp.out.substr(second, 8), R"({"id":2,)") << mcp.out;
  EXPECT_NE(mcp.out.find(R"("tools":[)", second), std::string::npos) << mcp.out;
}

// Builds the example consumer against the build tree's package, so it takes
// a compile and a link of the size of a small program.
TEST(ProjectRunnerProcessTest, BuildsTheConsumerAndServesItsScenarios) {
  if (!fs::exists(::quorbelui::testing::binaryDir() + "/QuorbelUIConfig.cmake"))
    GTEST_SKIP() << "the QuorbelUI package is not part of this build (some modules are left out)";
  TemporaryFolder folder;
  const fs::path project = folder / "consumer";
  fs::copy(::quorbelui::testing::sourceDir() + "/examples/consumer", project, fs::copy_options::recursive);
  fs::remove_all(project / ".build");

  ChildResult verified = quorbeluiIn(project, "verify consumer-greeting --summary");
  ASSERT_EQ(verified.status, 0) << verified.err;
  EXPECT_NE(verified.out.find("PASS  consumer-greeting"), std::string::npos) << verified.out;
  EXPECT_EQ(verified.err.substr(0, verified.err.find('\n') + 1),
            "{\"buildTimeoutSeconds\":300,\"configuration\":\"debug\",\"event\":\"project-build\","
            "\"product\":\"consumer-runner\"}\n");

  const fs::path runner = project / ".build" / "debug" / "consumer-runner";
  const auto built = fs::last_write_time(runner);
  ChildResult listed = quorbeluiIn(project, "list");
  ASSERT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out.substr(listed.out.find('\n') + 1), "[\"consumer-greeting\"]\n");
  EXPECT_EQ(fs::last_write_time(runner), built);
  EXPECT_EQ(listed.err.find("Building"), std::string::npos) << listed.err;

  expectBrokered(project, folder / "broker.sock");

  // A compile error: the old runner is not started.
  testing::writeProjectFile(project / "runner.cpp", "#error broken on purpose\n" + testing::readProjectFile(project / "runner.cpp"));
  ChildResult broken = quorbeluiIn(project, "list");
  EXPECT_EQ(broken.status, 2);
  EXPECT_EQ(broken.out.substr(broken.out.find('\n') + 1), "");
  const std::string last = "quorbelui: consumer build failed; stale runner was not executed\n";
  ASSERT_GE(broken.err.size(), last.size());
  EXPECT_EQ(broken.err.substr(broken.err.size() - last.size()), last);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
