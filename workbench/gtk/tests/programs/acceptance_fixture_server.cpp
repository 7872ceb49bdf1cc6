// The acceptance harness's fixture server: serves one held page on
// 127.0.0.1 and prints its address. The first request for it creates
// "fixture-request.json" (new, 0600) in the given folder, so the run can see
// that a real browser came; the answer is held until the browser goes away
// or for 120 s. One connection at a time. Ends on SIGTERM or SIGINT.
//
//   acceptance_fixture_server <output root>   -> prints "http://127.0.0.1:<port>/fixture"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "platform/foundation/json_writer.hpp"
#include "testing/loopback_http_server.hpp"

namespace {

constexpr const char* kFixturePath = "/fixture";
constexpr const char* kMarkerName = "fixture-request.json";
constexpr std::chrono::seconds kHoldLimit{120};
constexpr const char* kFixturePage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Controlled fixture</title></head>"
    "<body><main><h1>Controlled navigation</h1></main></body></html>";

// Creates the marker once; a second request finds it there and leaves it.
void writeMarker(const std::filesystem::path& folder, const std::string& path) {
  const std::filesystem::path marker = folder / kMarkerName;
  int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  quorbelui::foundation::JsonWriter out;
  out.beginObject();
  out.key("path");
  out.string(path);
  out.endObject();
  const std::string bytes = out.take();
  const bool written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
  ::close(fd);
  if (!written) std::fprintf(stderr, "acceptance_fixture_server: cannot write %s\n", marker.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: acceptance_fixture_server <output root>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // Blocked before the server's thread starts, so only sigtimedwait takes them.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  std::mutex mutex;
  std::optional<std::chrono::steady_clock::time_point> firstRequest;
  quorbelui::testing::LoopbackHttpServer server;
  server.serveOneConnectionAtATime();
  server.setPage(kFixturePath, kFixturePage);
  server.holdPage(kFixturePath);
  server.onHeldRequest([&](const std::string& path) {
    writeMarker(folder, path);
    std::lock_guard lock(mutex);
    if (!firstRequest) firstRequest = std::chrono::steady_clock::now();
  });
  std::printf("%s\n", server.url(kFixturePath).c_str());
  std::fflush(stdout);

  bool released = false;
  for (;;) {
    timespec wait{1, 0};
    {
      std::lock_guard lock(mutex);
      if (firstRequest && !released) {
        const auto left = *firstRequest + kHoldLimit - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) {
          server.releasePage(kFixturePath);
          released = true;
        }
      }
    }
    if (sigtimedwait(&stopSignals, nullptr, &wait) > 0) return 0;
  }
}
