#include "testing/build_paths.hpp"
#include "server/daemon/daemon_client.hpp"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "server/daemon/daemon_listener.hpp"
#include "runtime/process/liveness_probe.hpp"
#include "server/tests/daemon/daemon_test_support.hpp"
#include "platform/foundation/json_error.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::RawConnection;

const std::string kStandIn = quorbelui::testing::binaryDir() + "/test-programs/daemon_stand_in";
constexpr std::size_t kReplyLimit = std::size_t(64) << 20;

// Accepts one connection, reads the request line, and answers with the script.
class ScriptedServer {
 public:
  ScriptedServer(const std::string& path, std::function<void(int)> script)
      : listener_(DaemonListener::open(path)), thread_([this, script] {
          int connection = ::accept(listener_.descriptor(), nullptr, nullptr);
          char byte = 0;
          while (::read(connection, &byte, 1) == 1 && byte != '\n') {
          }
          script(connection);
          ::close(connection);
        }) {}
  ~ScriptedServer() { thread_.join(); }

 private:
  DaemonListener listener_;
  std::thread thread_;
};

void writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

std::function<void(int)> answers(std::string bytes) {
  return [bytes](int fd) { writeAll(fd, bytes); };
}

// A valid response line of exactly `bytes` bytes before its line feed.
std::string responseOfSize(std::size_t bytes) {
  std::string head = "{\"error\":\"";
  std::string tail = "\",\"ok\":false}";
  return head + std::string(bytes - head.size() - tail.size(), 'e') + tail;
}

class DaemonClientTest : public ::testing::Test {
 protected:
  std::string failureOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const DaemonClientFailure& failure) {
      return failure.what();
    }
    return "no failure";
  }
  // A path of exactly `bytes` bytes in the folder.
  std::string pathOf(std::size_t bytes) const {
    std::string path = folder_.path().string() + "/";
    return path + std::string(bytes - path.size(), 's');
  }

  quorbelui::testing::TemporaryFolder folder_{"quorbelui-client"};
  std::string socket_ = (folder_ / "d.sock").string();
  DaemonRequest ping_{.method = "ping", .id = "1"};
};

TEST_F(DaemonClientTest, ExchangeFailures) {
  struct Case {
    const char* name;
    std::string path;
    std::function<void(int)> script;  // none: nothing serves the path
    std::string failure;
  };
  Case cases[] = {
      {"103 bytes are attempted", pathOf(103), nullptr, "daemon unavailable: cannot connect to socket"},
      {"104 bytes", pathOf(104), nullptr, "daemon unavailable: socket path is invalid or too long"},
      {"a NUL", socket_ + std::string(1, '\0') + "x", nullptr,
       "daemon unavailable: socket path is invalid or too long"},
      {"no server", socket_, nullptr, "daemon unavailable: cannot connect to socket"},
      {"closed without an answer", socket_, [](int) {}, "daemon unavailable: reply missing or timed out"},
      {"an answer without its line feed", socket_, answers("{\"ok\":true}"),
       "daemon unavailable: reply missing or timed out"},
      {"more than 64 MiB without a line feed", socket_, answers(std::string(kReplyLimit + 1, ' ')),
       "daemon unavailable: reply exceeds 64 MiB"},
  };
  for (const Case& c : cases) {
    std::optional<ScriptedServer> server;
    if (c.script) server.emplace(c.path, c.script);
    EXPECT_EQ(failureOf([&] { DaemonClient::send(ping_, c.path); }), c.failure) << c.name;
    server.reset();
    fs::remove(c.path);
  }
}

TEST_F(DaemonClientTest, AReplyThatDoesNotComeInTimeFails) {
  ScriptedServer server(socket_, [](int) { std::this_thread::sleep_for(600ms); });
  DaemonClient::Limits limits;
  limits.replyWait = 200ms;
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(failureOf([&] { DaemonClient::send(ping_, socket_, limits); }),
            "daemon unavailable: reply missing or timed out");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
}

TEST_F(DaemonClientTest, RepliesThatRead) {
  {
    ScriptedServer server(socket_, answers(responseOfSize(kReplyLimit) + "\n"));
    DaemonResponse response = DaemonClient::send(ping_, socket_);
    EXPECT_EQ(response.error->size(), kReplyLimit - 23);
  }
  {
    ScriptedServer server(socket_, answers("{\"id\":\"1\",\"ok\":false,\"error\":\"no\"}\n{garbage"));
    DaemonResponse response = DaemonClient::send(ping_, socket_);
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.error, "no");
    EXPECT_EQ(response.id, "1");
  }
  {
    ScriptedServer server(socket_, answers("{}\n"));
    EXPECT_THROW(DaemonClient::send(ping_, socket_), foundation::JsonError);
  }
}

TEST_F(DaemonClientTest, TheRequestGoesOutAsOneSortedLine) {
  std::string received;
  {
    DaemonListener listener = DaemonListener::open(socket_);
    std::thread server([&] {
      int connection = ::accept(listener.descriptor(), nullptr, nullptr);
      char byte = 0;
      while (::read(connection, &byte, 1) == 1) {
        received += byte;
        if (byte == '\n') break;
      }
      writeAll(connection, "{\"ok\":true}\n");
      ::close(connection);
    });
    DaemonClient::send(DaemonRequest{.method = "verify", .scenario = "a/b", .id = "7"}, socket_);
    server.join();
  }
  EXPECT_EQ(received, "{\"id\":\"7\",\"method\":\"verify\",\"scenario\":\"a/b\"}\n");
}

TEST_F(DaemonClientTest, AnotherUsersServerIsRefused) {
  if (::getuid() != 0) GTEST_SKIP() << "needs the superuser to serve as another user";
  ::chmod(folder_.path().c_str(), 0777);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  if (child == 0) {
    if (::setuid(65534) != 0) std::_Exit(3);
    DaemonListener listener = DaemonListener::open(socket_);
    ::chmod(socket_.c_str(), 0666);
    char go = 1;
    if (::write(ready[1], &go, 1) != 1) std::_Exit(4);
    int connection = ::accept(listener.descriptor(), nullptr, nullptr);
    std::this_thread::sleep_for(200ms);
    ::close(connection);
    std::_Exit(0);
  }
  char go = 0;
  ASSERT_EQ(::read(ready[0], &go, 1), 1);
  EXPECT_EQ(failureOf([&] { DaemonClient::send(ping_, socket_); }),
            "daemon unavailable: the socket is served by another user");
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

class EnsureRunningTest : public DaemonClientTest {
 protected:
  // A script standing in for the program; it notes its process id first.
  std::string script(const std::string& body) {
    std::string path = (folder_ / "program").string();
    std::ofstream(path) << "#!/bin/sh\necho $$ > " << (folder_ / "pid").string() << "\n" << body << "\n";
    fs::permissions(path, fs::perms::owner_all);
    return path;
  }
  pid_t recordedChild() {
    std::ifstream in(folder_ / "pid");
    pid_t pid = 0;
    in >> pid;
    return pid;
  }
};

TEST_F(EnsureRunningTest, StartsTheDaemonWhichThenServesAndStopsOnSigterm) {
  DaemonClient::ensureRunning(socket_, kStandIn, false);
  EXPECT_TRUE(isLive(socket_));
  EXPECT_TRUE(DaemonClient::send(ping_, socket_).ok);
  // A second call finds it live and starts nothing (the executable does not exist).
  DaemonClient::ensureRunning(socket_, (folder_ / "missing").string(), false);

  // SIGTERM during a request: the reply is still sent, then the socket goes.
  RawConnection client(socket_);
  client.write("{\"id\":\"s\",\"method\":\"slow\"}\n");
  std::this_thread::sleep_for(100ms);
  ucred peer{};
  socklen_t size = sizeof peer;
  ASSERT_EQ(::getsockopt(client.descriptor(), SOL_SOCKET, SO_PEERCRED, &peer, &size), 0);
  ::kill(peer.pid, SIGTERM);
  EXPECT_EQ(client.read(1, 3s), "{\"id\":\"s\",\"ok\":true,\"result\":{\"pong\":\"1.2\"}}\n");
  int status = 0;
  for (int tries = 0; tries < 100 && ::waitpid(peer.pid, &status, WNOHANG) == 0; ++tries)
    std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 143) << status;
  EXPECT_FALSE(fs::exists(fs::symlink_status(socket_)));
}

TEST_F(EnsureRunningTest, AChildThatExitsAtOnceIsReportedSoon) {
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(failureOf([&] { DaemonClient::ensureRunning(socket_, script("exit 3"), false); }),
            "daemon unavailable: the server exited during startup");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 200ms);
}

TEST_F(EnsureRunningTest, AChildThatNeverServesIsEndedAtTheStartupLimit) {
  DaemonClient::Limits limits;
  limits.startupLimit = 1s;
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(failureOf([&] { DaemonClient::ensureRunning(socket_, script("exec sleep 30"), false, limits); }),
            "daemon unavailable: server startup timed out");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
  pid_t child = recordedChild();
  ASSERT_GT(child, 0);
  EXPECT_NE(::kill(child, 0), 0);  // ended and reaped
}

TEST_F(EnsureRunningTest, TheChildRunsInItsOwnSessionWithDefaultSignalsAndNullStreams) {
  std::string report = (folder_ / "report").string();
  ::setenv("QUORBELUI_STOCK_DAEMON", "0", 1);
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR1);
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &blocked, &previous);
  std::signal(SIGUSR2, SIG_IGN);
  // The shell's own signal state is read with builtins, before it forks anything.
  std::string body = "while read -r line; do case $line in Sig[BI]*) echo \"$line\";; esac; done < /proc/$$/status > " +
                     report + "\nfds=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\necho \"$fds\" >> " +
                     report + "\n{ ps -o sid= -p $$; echo \"stock=$QUORBELUI_STOCK_DAEMON\"; echo \"args=$*\"; } >> " +
                     report + " 2>&1\nexit 1";
  EXPECT_EQ(failureOf([&] { DaemonClient::ensureRunning(socket_, script(body), true); }),
            "daemon unavailable: the server exited during startup");
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  std::signal(SIGUSR2, SIG_DFL);
  ::unsetenv("QUORBELUI_STOCK_DAEMON");

  std::ifstream in(report);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  pid_t child = recordedChild();
  EXPECT_NE(text.find(std::to_string(child) + "\n"), std::string::npos) << text;  // its own session
  EXPECT_NE(text.find("SigBlk:\t0000000000000000"), std::string::npos) << text;
  std::size_t ignored = text.find("SigIgn:\t");
  ASSERT_NE(ignored, std::string::npos) << text;
  // No standard signal ignored (the C library keeps two real-time ones of its own).
  EXPECT_EQ(std::stoull(text.substr(ignored + 8, 16), nullptr, 16) & 0x7fffffffULL, 0u) << text;
  EXPECT_NE(text.find("/dev/null\n/dev/null\n/dev/null\n"), std::string::npos) << text;
  EXPECT_NE(text.find("stock=1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("args=daemon start --socket " + socket_ + "\n"), std::string::npos) << text;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
