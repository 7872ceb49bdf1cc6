// A small daemon for the client's tests: "daemon start --socket <path>"
// serves ping with a pong and "slow" after half a second, and on SIGTERM or
// SIGINT finishes the request it is answering, removes its socket and exits
// with 143 or 130.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "server/daemon/daemon_transport.hpp"
#include "runtime/process/runtime_shutdown.hpp"

using namespace quorbelui::cli;

int main(int argc, char** argv) {
  if (argc != 5 || std::strcmp(argv[1], "daemon") != 0 || std::strcmp(argv[2], "start") != 0) return 64;
  DaemonTransport transport(argv[4], BuildGuard::standard(), [](const DaemonRequest& request, std::stop_token) {
    if (request.method == "slow") std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return DaemonResponse{true, request.id, Pong{"1.2"}, std::nullopt, std::nullopt};
  });
  std::mutex mutex;
  std::condition_variable ended;
  bool served = false;
  std::atomic<bool> signalled = false;
  RuntimeShutdown shutdown(nullptr, std::nullopt, [&] {
    signalled = true;
    transport.requestStop();
    std::unique_lock lock(mutex);
    ended.wait(lock, [&] { return served; });
  });
  try {
    transport.serveUntilStopped();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quorbelui: %s\n", error.what());
    return 2;
  }
  {
    std::lock_guard lock(mutex);
    served = true;
  }
  ended.notify_all();
  // A signal's shutdown ends the process with its own status.
  if (signalled) std::this_thread::sleep_for(std::chrono::seconds(10));
  return 0;
}
