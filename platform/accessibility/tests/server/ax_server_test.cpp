// A socket served in this process: who may talk to it, and what a breach of
// the limits closes.

#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include <gtest/gtest.h>

#include "platform/accessibility/client/bus_client.hpp"
#include "platform/accessibility/client/window_server.hpp"
#include "platform/accessibility/protocol/limits.hpp"
#include "platform/accessibility/server/ax_server.hpp"
#include "platform/accessibility/session/bus_folder.hpp"
#include "testing/temporary_folder.hpp"
#include "testing/unprivileged_child.hpp"

namespace quorbelui::platform::accessibility {
namespace {
namespace QUORBELUI_TEST_UNIT {

// A server whose loop runs on a thread of its own; it answers hello, and
// "garble" with a line that is not JSON.
class ServedBus {
 public:
  ServedBus(const std::filesystem::path& folder, long pid)
      : server_(socketPath(folder, pid), loop_, [](const AxRequest& request, ServedConnection& to) {
          if (request.op == "garble") {
            to.send("garbage\n");
            return;
          }
          AxReply reply;
          reply.id = request.id;
          reply.hello = HelloInfo{::getpid(), "Served", "org.example.served", "", "regular", 1};
          to.send(encodeReply(reply));
        }) {
    server_.start();
    thread_ =
        std::thread([this] { loop_.runUntil([this] { return stop_.load(); }, loop_.now() + std::chrono::minutes(5)); });
  }
  ~ServedBus() {
    loop_.post([this] { stop_ = true; });
    thread_.join();
  }
  const std::filesystem::path& path() const { return server_.path(); }

 private:
  foundation::MainLoop loop_;
  AxServer server_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// One raw request line on its own connection: the reply's code, and whether the server then closed it.
std::pair<AxError, bool> rawRequest(const std::filesystem::path& path, const std::string& line) {
  std::optional<SocketHandle> socket = connectTo(path, std::chrono::seconds(1));
  if (!socket) return {AxCode::failure, false};
  sendAll(socket->fd(), line);
  LineBuffer buffer(BusLimits::replyLine);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::optional<std::string> reply;
  std::string chunk;
  while (!(reply = buffer.takeLine()) && readSome(socket->fd(), chunk, deadline) == ReadOutcome::data)
    buffer.append(chunk);
  if (!reply) return {AxCode::failure, false};
  AxError code = decodeReply(*reply).code;
  // A connection closed with the request unread may also read as reset.
  ReadOutcome after = readSome(socket->fd(), chunk, deadline);
  bool closed = after == ReadOutcome::end || after == ReadOutcome::failed;
  return {code, closed};
}

class AxServerTest : public ::testing::Test {
 protected:
  quorbelui::testing::TemporaryFolder scratch{"ax-server"};
  std::filesystem::path folder = *prepareBusFolder(scratch / "bus");
};

TEST_F(AxServerTest, BreachesCloseOnlyTheirConnection) {
  ServedBus bus(folder, ::getpid());
  BusClient steady(folder, ::getpid());
  AxRequest hello;
  hello.op = "hello";
  ASSERT_EQ(steady.request(hello).code, AxCode::success);

  std::string names = R"({"element":2,"id":1,"names":[)";
  for (std::size_t i = 0; i <= BusLimits::list; ++i) names += (i ? ",\"a\"" : "\"a\"");
  const std::vector<std::string> breaches{
      std::string(BusLimits::requestLine + 1, ' ') + "\n",
      std::string(BusLimits::requestLine + 16, 'x'),
      names + R"(],"op":"attributes"})"
              "\n",
      "{\"id\":1}\n",
  };
  for (const std::string& line : breaches) {
    EXPECT_EQ(rawRequest(bus.path(), line), std::pair(AxCode::illegalArgument, true)) << line.substr(0, 40);
    EXPECT_EQ(steady.request(hello).code, AxCode::success);
  }
}

TEST_F(AxServerTest, ConnectionsPastTheLimitAreClosed) {
  ServedBus bus(folder, ::getpid());
  AxRequest hello;
  hello.op = "hello";
  std::vector<std::unique_ptr<BusClient>> clients;
  for (int i = 0; i < BusLimits::connectionsPerApp; ++i) {
    clients.push_back(std::make_unique<BusClient>(folder, ::getpid()));
    ASSERT_EQ(clients.back()->request(hello).code, AxCode::success);
  }
  EXPECT_EQ(BusClient(folder, ::getpid()).request(hello).code, AxCode::cannotComplete);
  clients.pop_back();
  EXPECT_EQ(BusClient(folder, ::getpid()).request(hello).code, AxCode::success);
}

TEST_F(AxServerTest, ClientClosesOnAGarbledReplyAndReconnects) {
  ServedBus bus(folder, ::getpid());
  BusClient client(folder, ::getpid());
  AxRequest garble, hello;
  garble.op = "garble";
  hello.op = "hello";
  EXPECT_EQ(client.request(garble).code, AxCode::failure);
  EXPECT_EQ(client.request(hello).code, AxCode::success);
}

TEST_F(AxServerTest, SocketsNotServedByTheirPidAreAbsent) {
  // Named for pid 1, served by this process.
  ServedBus impostor(folder, 1);
  AxRequest hello;
  hello.op = "hello";
  EXPECT_EQ(BusClient(folder, 1).request(hello).code, AxCode::cannotComplete);
  WindowServer server(folder);
  EXPECT_EQ(server.servedPids(), std::vector<long>{1});
  EXPECT_TRUE(server.windows().empty());

  // A socket of ours that nobody serves any more goes at the first attempt.
  std::filesystem::path stale = socketPath(folder, 999999);
  { SocketHandle gone = listenAt(stale); }
  ASSERT_TRUE(std::filesystem::exists(stale));
  EXPECT_EQ(BusClient(folder, 999999).request(hello).code, AxCode::cannotComplete);
  EXPECT_FALSE(std::filesystem::exists(stale));
}

TEST_F(AxServerTest, PeersOfAnotherUserAreRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  ServedBus bus(folder, ::getpid());
  ASSERT_TRUE(quorbelui::testing::handOver(scratch.path()) && quorbelui::testing::handOver(folder));
  ASSERT_EQ(::chmod(bus.path().c_str(), 0666), 0);
  int status = quorbelui::testing::runUnprivileged([&] {
    auto [code, closed] = rawRequest(bus.path(), "{\"id\":1,\"op\":\"hello\"}\n");
    return code == AxCode::apiDisabled && closed ? 0 : 1;
  });
  if (status == quorbelui::testing::kCannotDropPrivileges) GTEST_SKIP() << "cannot run as an unprivileged user here";
  EXPECT_EQ(status, 0);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::platform::accessibility
