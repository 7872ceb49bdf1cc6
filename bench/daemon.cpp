// The warm daemon beside the work it wraps: a verify through the daemon (a
// fresh connection per request, as the client makes) against the engine's
// verify in process, and a ping against a plain Unix-socket echo of the same
// bytes, per connection and on one open connection.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/daemon/daemon_client.hpp"
#include "server/daemon/daemon_listener.hpp"
#include "server/daemon/daemon_transport.hpp"
#include "runtime/process/liveness_probe.hpp"
#include "server/daemon/main_loop_handler.hpp"
#include "server/daemon/quorbel_daemon.hpp"
#include "runtime/process/unix_socket_address.hpp"
#include "engine/scenario/quorbel_engine.hpp"
#include "demo-scenarios/catalog/demo_scenarios.hpp"
#include "kernel/lint/rule_engine.hpp"

namespace {

namespace fs = std::filesystem;
using namespace quorbelui;
using namespace quorbelui::cli;

const std::string kFolder = "/tmp/quorbelui-bench-daemon-" + std::to_string(::getpid());
const std::string kScenario = "demo-clean-settings";

// The folder of the sockets, for as long as one benchmark runs.
struct BenchFolder {
  BenchFolder() { fs::create_directories(kFolder); }
  ~BenchFolder() { fs::remove_all(kFolder); }
};

QuorbelEngine demoEngine(foundation::MainLoop& loop) {
  return QuorbelEngine(demo::DemoScenarios::registry(), BaselineStore::standard("/nonexistent-bench-root"), true,
                       nullptr, WitnessAccess::standard(), loop);
}

// A daemon serving on a thread while another runs the engine's loop.
struct WarmDaemon {
  std::string socket = kFolder + "/d.sock";
  foundation::MainLoop loop;
  QuorbelEngine engine = demoEngine(loop);
  DaemonTransport transport{socket, BuildGuard::standard(), mainLoopHandler(engine)};
  std::atomic<bool> done = false;
  std::jthread looping{[this] {
    while (!done) loop.runUntil([this] { return done.load(); }, loop.now() + std::chrono::seconds(1));
  }};
  std::jthread serving{[this] { transport.serveUntilStopped(); }};

  WarmDaemon() {
    while (!isLive(socket)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~WarmDaemon() {
    transport.requestStop();
    serving.join();
    done = true;
    loop.post([] {});
  }
};

// Sends every line it reads straight back, connection after connection.
struct EchoServer {
  std::string socket = kFolder + "/echo.sock";
  DaemonListener listener = DaemonListener::open(socket);
  std::jthread serving{[this](std::stop_token stop) {
    while (!stop.stop_requested()) {
      int connection = ::accept(listener.descriptor(), nullptr, nullptr);
      if (connection < 0) return;
      char buffer[4096];
      ssize_t n;
      while ((n = ::read(connection, buffer, sizeof buffer)) > 0) ::send(connection, buffer, n, MSG_NOSIGNAL);
      ::close(connection);
    }
  }};
  ~EchoServer() {
    serving.request_stop();
    ::shutdown(listener.descriptor(), SHUT_RDWR);
  }
};

// Writes the line and reads until its line feed comes back.
std::string exchange(int fd, const std::string& line) {
  ::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
  std::string reply;
  char buffer[65536];
  while (reply.empty() || reply.back() != '\n') {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    reply.append(buffer, static_cast<std::size_t>(n));
  }
  return reply;
}

std::string exchangeOnce(const std::string& socket, const std::string& line) {
  int fd = openUnixStreamSocket();
  connectUnixSocket(fd, socket);
  std::string reply = exchange(fd, line);
  ::close(fd);
  return reply;
}

const std::string kPing = QuorbelDaemon::encode(DaemonRequest{.method = "ping"});

void verifyInProcess(benchmark::State& state) {
  foundation::MainLoop loop;
  QuorbelEngine engine = demoEngine(loop);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        engine.verify(kScenario, RuleEngine::standardRules(), false, std::nullopt, 3.0, false, false));
}
BENCHMARK(verifyInProcess)->Unit(benchmark::kMillisecond);

void verifyThroughTheDaemon(benchmark::State& state) {
  BenchFolder folder;
  WarmDaemon daemon;
  DaemonRequest request{.method = "verify", .scenario = kScenario};
  for (auto _ : state) benchmark::DoNotOptimize(DaemonClient::send(request, daemon.socket));
}
BENCHMARK(verifyThroughTheDaemon)->Unit(benchmark::kMillisecond);

void pingPerConnection(benchmark::State& state) {
  BenchFolder folder;
  WarmDaemon daemon;
  for (auto _ : state) benchmark::DoNotOptimize(exchangeOnce(daemon.socket, kPing));
}
BENCHMARK(pingPerConnection)->Unit(benchmark::kMicrosecond);

void echoPerConnection(benchmark::State& state) {
  BenchFolder folder;
  EchoServer echo;
  for (auto _ : state) benchmark::DoNotOptimize(exchangeOnce(echo.socket, kPing));
}
BENCHMARK(echoPerConnection)->Unit(benchmark::kMicrosecond);

// Pings over one connection that stays open.
void pingsOnOneConnection(benchmark::State& state, const std::string& socket) {
  int fd = openUnixStreamSocket();
  connectUnixSocket(fd, socket);
  for (auto _ : state) benchmark::DoNotOptimize(exchange(fd, kPing));
  ::close(fd);
}

void pingOnOneConnection(benchmark::State& state) {
  BenchFolder folder;
  WarmDaemon daemon;
  pingsOnOneConnection(state, daemon.socket);
}
BENCHMARK(pingOnOneConnection)->Unit(benchmark::kMicrosecond);

void echoOnOneConnection(benchmark::State& state) {
  BenchFolder folder;
  EchoServer echo;
  pingsOnOneConnection(state, echo.socket);
}
BENCHMARK(echoOnOneConnection)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
