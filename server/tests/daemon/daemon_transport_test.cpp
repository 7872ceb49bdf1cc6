#include "server/daemon/daemon_transport.hpp"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <latch>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "server/daemon/daemon_listener.hpp"
#include "runtime/process/liveness_probe.hpp"
#include "server/daemon/transport_error.hpp"
#include "server/tests/daemon/daemon_test_support.hpp"
#include "platform/foundation/file_error.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::RawConnection;
using testing::RunningServer;

constexpr std::string_view kPing = "{\"id\":\"1\",\"method\":\"ping\"}\n";
constexpr std::string_view kPong = "{\"id\":\"1\",\"ok\":true,\"result\":{\"pong\":\"1.2\"}}\n";

std::string pongFor(const std::string& id) {
  return "{\"id\":\"" + id + "\",\"ok\":true,\"result\":{\"pong\":\"1.2\"}}\n";
}

mode_t modeOf(const fs::path& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info.st_mode & 07777;
}

class DaemonTransportTest : public ::testing::Test {
 protected:
  DaemonTransportTest() {
    std::ofstream(program_) << "build";
    guard_ = std::make_unique<BuildGuard>([path = program_.string()] { return BuildIdentity::read(path); });
  }

  // ping answers a pong; wait sleeps until stopped or released; every request is recorded.
  DaemonResponse handle(const DaemonRequest& request, std::stop_token stop) {
    {
      std::lock_guard lock(mutex_);
      handled_.push_back(request.id.value_or(""));
    }
    if (request.method == "wait") {
      started_.count_down();
      while (!stop.stop_requested() && !released_) std::this_thread::sleep_for(5ms);
      stoppedHandler_ = stop.stop_requested();
    }
    return DaemonResponse{true, request.id, Pong{"1.2"}, std::nullopt, std::nullopt};
  }

  std::unique_ptr<DaemonTransport> transport(const fs::path& socket) {
    auto made = std::make_unique<DaemonTransport>(
        socket.string(), *guard_, [this](const DaemonRequest& r, std::stop_token s) { return handle(r, s); });
    made->limits = {64, 0.4, 0.8, 5};
    return made;
  }

  std::vector<std::string> handled() {
    std::lock_guard lock(mutex_);
    return handled_;
  }

  quorbelui::testing::TemporaryFolder folder_{"quorbelui-daemon"};
  fs::path program_ = folder_ / "quorbelui";
  fs::path socket_ = folder_ / "q" / "d.sock";
  std::unique_ptr<BuildGuard> guard_;
  std::mutex mutex_;
  std::vector<std::string> handled_;
  std::latch started_{1};
  std::atomic<bool> released_{false};
  std::atomic<bool> stoppedHandler_{false};
};

TEST_F(DaemonTransportTest, FolderAndSocketArePrivateWhateverTheUmask) {
  for (mode_t mask : {mode_t(0), mode_t(077)}) {
    fs::remove_all(socket_.parent_path());
    mode_t previous = ::umask(mask);
    {
      DaemonListener listener = DaemonListener::open(socket_.string());
      EXPECT_EQ(modeOf(socket_.parent_path()), 0700u);
      EXPECT_EQ(modeOf(socket_), 0600u);
      EXPECT_EQ(::umask(mask), mask);
    }
    ::umask(previous);
    EXPECT_FALSE(fs::exists(socket_));
  }
  // An existing folder keeps its mode unless it is the program's own.
  fs::path shared = folder_ / "shared";
  fs::path own = folder_ / ".quorbelui";
  for (const fs::path& folder : {shared, own}) {
    fs::create_directory(folder);
    ::chmod(folder.c_str(), 0755);
    DaemonListener listener = DaemonListener::open((folder / "d.sock").string());
  }
  EXPECT_EQ(modeOf(shared), 0755u);
  EXPECT_EQ(modeOf(own), 0700u);
}

TEST_F(DaemonTransportTest, TakingAPathOver) {
  std::string live = socket_.string();
  DaemonListener first = DaemonListener::open(live);
  std::string regular = (folder_ / "file").string();
  std::ofstream(regular) << "keep";
  std::string stale = (folder_ / "stale.sock").string();
  int leftBehind = openUnixStreamSocket();  // bound, never listening: a dead server's file
  UnixSocketAddress address = unixSocketAddress(stale);
  ASSERT_EQ(::bind(leftBehind, address.get(), address.length), 0);
  ::close(leftBehind);
  std::string tooLong = (folder_ / std::string(104, 'x')).string().substr(0, 104);

  struct Case {
    std::string path;
    std::optional<std::string> error;
  };
  Case cases[] = {
      {live, "another daemon is already listening on " + live +
                 " \u2014 stop it first, or delete the socket if no process owns it"},
      {regular, regular + " exists and is not a socket; refusing to remove it"},
      {tooLong, "socket path is 104 bytes, over the 103-byte sun_path limit: " + tooLong},
      {stale, std::nullopt},
  };
  for (const Case& c : cases) {
    try {
      DaemonListener listener = DaemonListener::open(c.path);
      EXPECT_FALSE(c.error) << c.path;
      EXPECT_TRUE(isLive(c.path));
    } catch (const TransportError& error) {
      EXPECT_EQ(error.what(), c.error.value_or("")) << c.path;
    }
  }
  EXPECT_TRUE(isLive(live));
  EXPECT_TRUE(fs::is_regular_file(regular));
}

TEST_F(DaemonTransportTest, TheTakeoverLockIsPrivateNeverALinkAndGoesWithTheSocket) {
  const fs::path lock = socket_.string() + ".lock";
  mode_t previous = ::umask(0);
  {
    DaemonListener listener = DaemonListener::open(socket_.string());
    EXPECT_EQ(modeOf(lock), 0600u);
  }
  ::umask(previous);
  EXPECT_FALSE(fs::exists(fs::symlink_status(socket_)));
  EXPECT_FALSE(fs::exists(fs::symlink_status(lock)));

  // A link planted at the lock's path is refused and its target never made.
  const fs::path target = folder_ / "planted";
  fs::create_symlink(target, lock);
  EXPECT_THROW(DaemonListener::open(socket_.string()), foundation::FileError);
  EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
  EXPECT_FALSE(fs::exists(fs::symlink_status(socket_)));
}

TEST_F(DaemonTransportTest, ServesPingExactly) {
  auto server = transport(socket_);
  RunningServer running(*server);
  RawConnection client(socket_.string());
  client.write(kPing);
  EXPECT_EQ(client.read(), kPong);
}

TEST_F(DaemonTransportTest, LineFraming) {
  auto server = transport(socket_);
  RunningServer running(*server);
  std::string ping = R"({"id":"1","method":"ping"})";
  std::string longest = ping + std::string(64 - ping.size(), ' ');
  struct Case {
    const char* name;
    std::string sent;
    std::string replies;
    bool closes;
  };
  Case cases[] = {
      {"two lines and an empty one in one write",
       "{\"id\":\"a\",\"method\":\"ping\"}\n\n{\"id\":\"b\",\"method\":\"ping\"}\n", pongFor("a") + pongFor("b"),
       false},
      {"the longest line", longest + "\n", pongFor("1"), false},
      {"one byte more", longest + " \n", "", true},
      {"one byte more without a newline", longest + " ", "", true},
      {"a line after one already answered in the same write", ping + "\n" + longest + " \n", pongFor("1"), true},
      {"malformed, then served", "not json\n" + ping + "\n", "", false},
      {"malformed as UTF-8, then served", "{\"id\":\"a\xff\",\"method\":\"ping\"}\n" + ping + "\n", "", false},
      {"a carriage return belongs to the line", ping + "\r\n", pongFor("1"), false},
  };
  for (const Case& c : cases) {
    bool malformed = std::string_view(c.name).starts_with("malformed");
    RawConnection client(socket_.string());
    client.write(c.sent);
    std::size_t lines = malformed ? 2 : static_cast<std::size_t>(std::count(c.replies.begin(), c.replies.end(), '\n'));
    std::string replies = client.read(lines, 300ms);
    if (malformed) {
      ASSERT_EQ(std::count(replies.begin(), replies.end(), '\n'), 2) << replies;
      EXPECT_TRUE(replies.starts_with("{\"error\":\"malformed request: ")) << replies;
      EXPECT_TRUE(replies.ends_with("\"ok\":false}\n" + pongFor("1"))) << replies;
      EXPECT_EQ(replies.find("\"id\""), replies.find(pongFor("1")) + 1) << replies;
    } else {
      EXPECT_EQ(replies, c.replies) << c.name;
    }
    if (c.closes) {
      EXPECT_TRUE(client.closesUnanswered(200ms)) << c.name;
    } else {
      EXPECT_FALSE(client.closed) << c.name;
    }
  }
}

TEST_F(DaemonTransportTest, IdleAndFrameDeadlines) {
  auto server = transport(socket_);  // idle 0.4 s, frame 0.8 s
  RunningServer running(*server);

  auto start = std::chrono::steady_clock::now();
  RawConnection silent(socket_.string());
  EXPECT_TRUE(silent.closesUnanswered(3s));
  auto silentFor = std::chrono::steady_clock::now() - start;
  EXPECT_GE(silentFor, 350ms);
  EXPECT_LT(silentFor, 750ms);

  start = std::chrono::steady_clock::now();
  RawConnection trickle(socket_.string());
  for (char c : std::string(R"({"method":"ping","id":"1"})")) {
    trickle.write(std::string(1, c));
    if (!trickle.read(1, 100ms).empty() || trickle.closed) break;
  }
  EXPECT_TRUE(trickle.closed);
  auto trickleFor = std::chrono::steady_clock::now() - start;
  EXPECT_GE(trickleFor, 750ms);
  EXPECT_LT(trickleFor, 1400ms);

  // Each answer gives fresh allowances.
  RawConnection steady(socket_.string());
  for (int round = 0; round < 3; ++round) {
    std::this_thread::sleep_for(300ms);
    steady.write(kPing);
    EXPECT_EQ(steady.read(), kPong) << round;
  }
}

TEST_F(DaemonTransportTest, AHandlerPastItsDeadlineIsStoppedAndTheConnectionGoesOn) {
  auto server = transport(socket_);
  server->limits.requestSeconds = 0.2;
  RunningServer running(*server);
  RawConnection client(socket_.string());
  client.write("{\"id\":\"5\",\"method\":\"wait\"}\n");
  EXPECT_EQ(client.read(),
            "{\"error\":\"request deadline exceeded after 0.2 seconds; the handler was cancelled\",\"id\":\"5\","
            "\"ok\":false}\n");
  client.write(kPing);
  EXPECT_EQ(client.read(), kPong);
  for (int tries = 0; tries < 100 && !stoppedHandler_; ++tries) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(stoppedHandler_);
}

TEST_F(DaemonTransportTest, AReplacedBuildIsRefusedWithoutRunningTheRequest) {
  auto server = transport(socket_);
  RunningServer running(*server);
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  Case cases[] = {
      {"touched",
       [&] {
         timespec later[2] = {{1, 0}, {1, 0}};
         ::utimensat(AT_FDCWD, program_.c_str(), later, 0);
       }},
      {"renamed over",
       [&] {
         std::ofstream(folder_ / "next") << "build";
         fs::rename(folder_ / "next", program_);
       }},
      {"deleted", [&] { fs::remove(program_); }},
  };
  for (const Case& c : cases) {
    std::ofstream(program_) << "build";
    guard_ = std::make_unique<BuildGuard>([path = program_.string()] { return BuildIdentity::read(path); });
    auto replaced = transport(folder_ / "r.sock");
    RunningServer other(*replaced);
    c.change();
    RawConnection client((folder_ / "r.sock").string());
    client.write(kPing);
    client.write(kPing);
    std::string replies = client.read(2);
    EXPECT_TRUE(
        replies.starts_with("{\"error\":\"This quorbelui server is running a build that has since been "
                            "replaced on disk"))
        << c.name;
    EXPECT_EQ(replies.find("\"id\""), std::string::npos) << c.name;
    EXPECT_EQ(std::count(replies.begin(), replies.end(), '\n'), 2) << c.name;
  }
  EXPECT_TRUE(handled().empty());
}

TEST_F(DaemonTransportTest, ConnectionsAreServedOneAfterTheOther) {
  auto server = transport(socket_);
  server->limits.clientIdleSeconds = 5;
  server->limits.frameSeconds = 5;
  RunningServer running(*server);
  RawConnection first(socket_.string());
  first.write("{\"id\":\"first\",\"method\":\"wait\"}\n");
  started_.wait();
  RawConnection second(socket_.string());
  second.write("{\"id\":\"second\",\"method\":\"ping\"}\n");
  EXPECT_EQ(second.read(1, 300ms), "");
  released_ = true;
  EXPECT_EQ(first.read(), pongFor("first"));
  EXPECT_EQ(second.read(1, 300ms), "");  // the first connection is still open
  ::shutdown(first.descriptor(), SHUT_WR);
  EXPECT_EQ(second.read(), pongFor("second"));
  EXPECT_EQ(handled(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(DaemonTransportTest, AFullQueueClosesTheNextConnectionAndStoppingClosesTheQueued) {
  auto server = transport(socket_);
  server->limits.clientIdleSeconds = 5;
  server->limits.frameSeconds = 5;
  auto running = std::make_unique<RunningServer>(*server);
  RawConnection busy(socket_.string());
  busy.write("{\"id\":\"busy\",\"method\":\"wait\"}\n");
  started_.wait();
  std::vector<std::unique_ptr<RawConnection>> queued;
  for (std::size_t i = 0; i < 64; ++i) queued.push_back(std::make_unique<RawConnection>(socket_.string()));
  RawConnection dropped(socket_.string());
  EXPECT_TRUE(dropped.closesUnanswered(2s));
  EXPECT_EQ(queued.back()->read(1, 100ms), "");
  EXPECT_FALSE(queued.back()->closed);

  released_ = true;
  server->requestStop();
  EXPECT_EQ(busy.read(), pongFor("busy"));  // the running request is answered
  EXPECT_TRUE(running->endsWithin(2s));
  for (auto& connection : queued) EXPECT_TRUE(connection->closesUnanswered(1s));
  EXPECT_FALSE(fs::exists(socket_));
  running.reset();
}

TEST_F(DaemonTransportTest, ServingEnds) {
  struct Case {
    const char* name;
    std::function<void(DaemonTransport&)> end;
    bool socketRemains;
  };
  Case cases[] = {
      {"stop requested", [](DaemonTransport& t) { t.requestStop(); }, false},
      {"socket file deleted", [&](DaemonTransport&) { fs::remove(socket_); }, false},
      {"another socket renamed over ours",
       [&](DaemonTransport&) {
         DaemonListener other = DaemonListener::open((folder_ / "other.sock").string());
         fs::rename(folder_ / "other.sock", socket_);
       },
       true},
  };
  for (const Case& c : cases) {
    fs::remove(socket_);
    auto server = transport(socket_);
    RunningServer running(*server);
    auto start = std::chrono::steady_clock::now();
    c.end(*server);
    EXPECT_TRUE(running.endsWithin(1s)) << c.name;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms) << c.name;
    EXPECT_EQ(fs::exists(fs::symlink_status(socket_)), c.socketRemains) << c.name;
    EXPECT_FALSE(running.error()) << c.name;
  }
  std::atomic<bool> goOn = true;
  auto server = transport(socket_);
  RunningServer running(*server, [&] { return goOn.load(); });
  goOn = false;
  EXPECT_TRUE(running.endsWithin(1s));
}

TEST_F(DaemonTransportTest, AnotherUsersConnectionIsClosedUnanswered) {
  if (::getuid() != 0) GTEST_SKIP() << "needs the superuser to connect as another user";
  auto server = transport(socket_);
  RunningServer running(*server);
  ::chmod(folder_.path().c_str(), 0711);
  ::chmod(socket_.parent_path().c_str(), 0711);
  ::chmod(socket_.c_str(), 0666);
  pid_t child = ::fork();
  if (child == 0) {
    if (::setuid(65534) != 0) std::_Exit(3);
    RawConnection client(socket_.string());
    if (!client.connected()) std::_Exit(4);
    client.write(kPing);
    std::_Exit(client.closesUnanswered(2s) ? 0 : 5);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  RawConnection mine(socket_.string());
  mine.write(kPing);
  EXPECT_EQ(mine.read(), kPong);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
