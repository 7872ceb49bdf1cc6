#include <gtest/gtest.h>

#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "project/runner/broker_wires.hpp"
#include "project/runner/runner_broker_failure.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using BrokerWires::Wire;
using ::quorbelui::testing::TemporaryFolder;

struct SocketPair {
  int fds[2] = {-1, -1};
  SocketPair() { ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds); }
  ~SocketPair() {
    for (int fd : fds)
      if (fd >= 0) ::close(fd);
  }
  void closeEnd(int i) {
    ::close(fds[i]);
    fds[i] = -1;
  }
};

void send(int fd, const std::string& bytes) { ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

std::string receiveAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(got));
  return text;
}

template <typename Call>
std::string failureOf(Call call) {
  try {
    call();
  } catch (const RunnerBrokerFailure& error) {
    return error.what();
  }
  return "";
}

const auto never = [] { return false; };

BrokerWires::Limits quick() {
  BrokerWires::Limits limits;
  limits.pollMilliseconds = 20;
  limits.clientIdleSeconds = 0.5;
  limits.replySeconds = 0.5;
  limits.writeSeconds = 0.5;
  return limits;
}

TEST(BrokerWires, UnavailableRepliesTakeTheWireFormAndTheRequestId) {
  struct Case {
    Wire wire;
    std::string request;
    std::string reply;
  };
  const Case cases[] = {
      {Wire::daemon, R"({"method":"ping","id":"7"})",
       R"({"error":"consumer-unavailable: gone /x","id":"7","ok":false})"},
      {Wire::daemon, "not json", R"({"error":"consumer-unavailable: gone /x","id":null,"ok":false})"},
      {Wire::mcp, R"({"jsonrpc":"2.0","method":"tools/call","id":3})",
       R"({"id":3,"jsonrpc":"2.0","result":{"content":[{"text":"consumer-unavailable: gone /x","type":"text"}],"isError":true}})"},
      {Wire::mcp, R"({"jsonrpc":"2.0","method":"tools/list","id":"a\"b"})",
       R"({"error":{"code":-32000,"message":"consumer-unavailable: gone /x"},"id":"a\"b","jsonrpc":"2.0"})"},
      {Wire::mcp, "[1,2]", R"({"error":{"code":-32000,"message":"consumer-unavailable: gone /x"},"id":null,"jsonrpc":"2.0"})"},
      {Wire::mcp, R"({"method":"initialize"})",
       R"({"error":{"code":-32000,"message":"consumer-unavailable: gone /x"},"id":null,"jsonrpc":"2.0"})"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BrokerWires::unavailableResponse(c.wire, c.request, "gone /x"), c.reply + "\n") << c.request;
}

TEST(BrokerWires, ServingFramesLinesAndWaitsForTheRestOfOne) {
  SocketPair pair;
  std::vector<std::string> lines;
  BrokerWires::Limits limits = quick();
  limits.clientIdleSeconds = 30;
  std::thread server([&] {
    BrokerWires::serve(
        pair.fds[1], pair.fds[1],
        [&](const std::string& line) {
          lines.push_back(line);
          return std::optional<std::string>("reply " + std::to_string(lines.size()) + "\n");
        },
        false, never, limits);
  });
  send(pair.fds[0], "first\r\n\nsecond\nthi");
  // Several polls go by without a complete line: the line is still answered.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  send(pair.fds[0], "rd\nunfinished");
  ::shutdown(pair.fds[0], SHUT_WR);
  server.join();
  EXPECT_EQ(lines, (std::vector<std::string>{"first\r", "second", "third"}));
  ::shutdown(pair.fds[1], SHUT_WR);
  EXPECT_EQ(receiveAll(pair.fds[0]), "reply 1\nreply 2\nreply 3\n");
}

TEST(BrokerWires, ServingEndsAtEndOfInputTheIdleLimitOrOverTheLimit) {
  BrokerWires::Limits limits = quick();
  limits.maxPendingBytes = 16;
  int handled = 0;
  auto handle = [&](const std::string&) {
    ++handled;
    return std::optional<std::string>();
  };
  SocketPair overLimit;
  send(overLimit.fds[0], std::string(17, 'x'));
  BrokerWires::serve(overLimit.fds[1], overLimit.fds[1], handle, true, never, limits);
  SocketPair ended;
  send(ended.fds[0], "one\n");
  ended.closeEnd(0);
  BrokerWires::serve(ended.fds[1], ended.fds[1], handle, true, never, limits);
  SocketPair idle;
  send(idle.fds[0], "no newline yet");
  BrokerWires::serve(idle.fds[1], idle.fds[1], handle, false, never, limits);
  EXPECT_EQ(handled, 1);
}

TEST(BrokerWires, ReplyLinesWaitUpToTheLimitAndKeepWhatFollows) {
  SocketPair pair;
  std::string pending;
  send(pair.fds[1], "{\"a\":1}\n{\"b\"");
  EXPECT_EQ(BrokerWires::readReplyLine(pair.fds[0], pending, never, quick()), "{\"a\":1}\n");
  EXPECT_EQ(pending, "{\"b\"");

  BrokerWires::Limits limits = quick();
  pending.clear();
  std::string full(limits.maxPendingBytes, 'x');
  std::thread writer([&] { send(pair.fds[1], full); });
  EXPECT_EQ(failureOf([&] { BrokerWires::readReplyLine(pair.fds[0], pending, never, limits); }),
            "consumer request timed out; outcome unavailable");
  writer.join();
  send(pair.fds[1], "x");
  EXPECT_EQ(failureOf([&] { BrokerWires::readReplyLine(pair.fds[0], pending, never, limits); }),
            "consumer response exceeds limit");

  pending.clear();
  EXPECT_EQ(failureOf([&] { BrokerWires::readReplyLine(pair.fds[0], pending, [] { return true; }, limits); }),
            "broker shutting down");
  pair.closeEnd(1);
  EXPECT_EQ(failureOf([&] { BrokerWires::readReplyLine(pair.fds[0], pending, never, limits); }),
            "consumer exited during request; outcome unavailable");
}

TEST(BrokerWires, WritingToAGoneReaderFailsWithoutASignal) {
  SocketPair pair;
  pair.closeEnd(1);
  EXPECT_EQ(failureOf([&] { BrokerWires::writeAll("line\n", pair.fds[0], never, quick()); }),
            "consumer pipe/socket closed");
  SocketPair open;
  EXPECT_EQ(failureOf([&] { BrokerWires::writeAll("line\n", open.fds[0], [] { return true; }, quick()); }),
            "broker output timed out or cancelled");
  EXPECT_EQ(failureOf([&] { BrokerWires::writeAll("line\n", open.fds[0], never, quick()); }), "");
}

TEST(BrokerWires, HostSocketsAreThisUsersAndThePeerIsTheHost) {
  TemporaryFolder folder;
  const std::map<std::string, std::string> environment{{"XDG_RUNTIME_DIR", folder.path().string()}};
  const std::string path = BrokerWires::freshHostSocketPath(environment);
  EXPECT_EQ(path.rfind((folder / "quorbelui" / "qbl-host-").string(), 0), 0u) << path;
  struct stat status {};
  ASSERT_EQ(::stat((folder / "quorbelui").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);

  EXPECT_EQ(failureOf([&] { BrokerWires::connectSocket("/" + std::string(103, 'x'), std::nullopt); }),
            "consumer socket path too long");
  EXPECT_EQ(failureOf([&] { BrokerWires::connectSocket(path, std::nullopt); }), "consumer socket unavailable");

  int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  EXPECT_EQ(failureOf([&] { BrokerWires::connectSocket(path, ::getpid() + 1); }),
            "consumer socket is held by another process");
  EXPECT_EQ(failureOf([&] { ::close(BrokerWires::connectSocket(path, ::getpid())); }), "");
  ::close(listener);

  ::chmod((folder / "quorbelui").c_str(), 0755);
  EXPECT_EQ(failureOf([&] { BrokerWires::freshHostSocketPath(environment); }),
            "consumer socket folder is not private: " + (folder / "quorbelui").string());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
