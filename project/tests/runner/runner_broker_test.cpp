#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "project/runner/runner_broker.hpp"
#include "project/runner/runner_broker_failure.hpp"
#include "project/tests/runner/project_files.hpp"
#include "runtime/environment/command_environment.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using ::quorbelui::testing::TemporaryFolder;

template <typename Call>
std::string failureOf(Call call) {
  try {
    call();
  } catch (const RunnerBrokerFailure& error) {
    return error.what();
  }
  return "";
}

TEST(RunnerBroker, SocketPathIsTheProjectsUnlessOneIsGiven) {
  const fs::path root = "/home/u/project";
  const std::string projects = CommandEnvironment::daemonSocketPath(root);
  struct Case {
    std::vector<std::string> arguments;
    std::string path;  // "" when refused
  };
  const Case cases[] = {
      {{"daemon"}, projects},
      {{"daemon", "start"}, projects},
      {{"daemon", "status"}, projects},
      {{"mcp"}, projects},
      {{"daemon", "--socket=/tmp/a.sock"}, "/tmp/a.sock"},
      {{"daemon", "start", "--socket", "/tmp/a.sock"}, "/tmp/a.sock"},
      {{"daemon", "stop", "--socket=/tmp/b"}, "/tmp/b"},
      {{"daemon", "start", "--socket", "--verbose"}, ""},
      {{"daemon", "--socket="}, ""},
      {{"daemon", "start", "--socket"}, ""},
      {{"daemon", "start", "extra"}, ""},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.arguments) line += a + " ";
    if (c.path.empty()) {
      EXPECT_EQ(failureOf([&] { ProjectRunnerBroker::brokerSocketPath(c.arguments, root); }),
                "invalid consumer daemon arguments; expected [start|stop|status] [--socket PATH]")
          << line;
    } else {
      EXPECT_EQ(ProjectRunnerBroker::brokerSocketPath(c.arguments, root), c.path) << line;
    }
  }
}

TEST(RunnerBroker, OnlyASocketFileIsRemoved) {
  TemporaryFolder folder;
  EXPECT_EQ(failureOf([&] { ProjectRunnerBroker::removeSocketFile((folder / "none").string()); }), "");
  testing::writeProjectFile(folder / "plain", "keep me");
  EXPECT_EQ(failureOf([&] { ProjectRunnerBroker::removeSocketFile((folder / "plain").string()); }),
            (folder / "plain").string() + " exists and is not a socket; refusing to remove it");
  EXPECT_TRUE(fs::exists(folder / "plain"));

  const std::string path = (folder / "s.sock").string();
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
  EXPECT_EQ(failureOf([&] { ProjectRunnerBroker::removeSocketFile(path); }), "");
  EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
}

// A socket bound at the path; the file stays after the descriptor closes.
int bindSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int connectTo(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  for (int attempt = 0; attempt < 500; ++attempt) {
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::close(fd);
  return -1;
}

TEST(RunnerBroker, ABrokerWhosePathIsTakenOverStopsAndLeavesTheNewSocket) {
  TemporaryFolder folder;
  const std::string path = (folder / "broker.sock").string();
  BrokerWires::Limits limits;
  limits.pollMilliseconds = 20;
  std::atomic<bool> stop = false;
  auto served = std::async(std::launch::async, [&] {
    ProjectRunnerBroker::serveDaemonSocket(
        path, [](const std::string& line) { return std::optional<std::string>(line); }, [&] { return stop.load(); },
        limits);
  });
  // A client holds a connection open while the path is removed and bound again by a new server.
  const int client = connectTo(path);
  ASSERT_GE(client, 0);
  ASSERT_EQ(::unlink(path.c_str()), 0);
  const int newServer = bindSocket(path);
  ASSERT_GE(newServer, 0);
  const bool ended = served.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
  stop = true;
  ::close(client);
  served.wait();
  EXPECT_TRUE(ended) << "the broker served on after its path was taken over";
  EXPECT_TRUE(fs::exists(fs::symlink_status(path)));
  ::close(newServer);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
