// The costs the project runner adds, each beside its floor measured in the
// same run, alternating so both see the same load:
// - `quorbelui list` in the example consumer (its hand-over, with a no-op
//   build) beside the runner's own `list` plus a no-op `cmake --build`;
// - the source fingerprint of 10,000 files (100 MiB) beside SHA-256 of the
//   same bytes in one buffer;
// - a `ping` through a warm broker beside a `ping` to the runner's own
//   daemon plus two fingerprints of the project.
// The counters are the fastest times in ms and their ratio.
//
// Targets: x_floor <= 1.2 for the hand-over, <= 1.3 for the fingerprint,
// <= 1.5 for the broker.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bench/paired_runs.hpp"
#include "project/runner/source_scan.hpp"
#include "platform/foundation/digest.hpp"
#include "platform/foundation/process_environment.hpp"
#include "process-guardian/process/guarded_process.hpp"
#include "testing/build_paths.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using quorbelui::bench::compare;
using Clock = std::chrono::steady_clock;

const std::string kQuorbelui = quorbelui::testing::binaryDir() + "/programs/quorbelui";

// Runs the program in the folder with its output discarded; true on status 0.
bool runIn(const fs::path& folder, const std::vector<std::string>& arguments) {
  std::vector<std::string> copy = arguments;
  std::vector<char*> argv;
  for (std::string& argument : copy) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const bool started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return started && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The example consumer, copied and built once for the whole run.
const fs::path& consumer() {
  static const fs::path project = [] {
    fs::path folder = fs::temp_directory_path() / ("quorbelui-bench-consumer-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::copy(quorbelui::testing::sourceDir() + "/examples/consumer", folder, fs::copy_options::recursive);
    fs::remove_all(folder / ".build");
    runIn(folder, {kQuorbelui, "list"});
    return folder;
  }();
  return project;
}

bool ping(const std::string& socket) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket.c_str());
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  const std::string request = "{\"method\":\"ping\",\"id\":\"b\"}\n";
  ok = ok && ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size());
  std::string reply;
  char buffer[4096];
  for (ssize_t got; ok && reply.find('\n') == std::string::npos && (got = ::read(fd, buffer, sizeof buffer)) > 0;)
    reply.append(buffer, std::size_t(got));
  ::close(fd);
  return ok && reply.find("\"ok\":true") != std::string::npos;
}

std::unique_ptr<quorbelui::guardian::GuardedProcess> daemonAt(const fs::path& program, const std::string& socket) {
  auto process = quorbelui::guardian::GuardedProcess::spawn(
      {program, {"daemon", "start", "--socket", socket}, consumer(), quorbelui::foundation::processEnvironment(),
       std::nullopt, std::nullopt, std::nullopt});
  for (int attempt = 0; attempt < 1200 && !ping(socket); ++attempt) process->waitForExitEvent(0.05);
  return process;
}

void handOver(benchmark::State& state) {
  const fs::path& project = consumer();
  const std::string runner = (project / ".build" / "debug" / "consumer-runner").string();
  compare(
      state,
      [&] {
        return runIn(project, {runner, "list"}) &&
               runIn(project, {"cmake", "--build", (project / ".build" / "debug").string(), "--target",
                               "consumer-runner"});
      },
      [&] { return runIn(project, {kQuorbelui, "list"}); }, "runner_and_build_ms", "quorbelui_ms");
}

void fingerprint(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / ("quorbelui-bench-sources-" + std::to_string(::getpid()));
  fs::create_directories(root / ".quorbelui");
  std::ofstream(root / ".quorbelui" / "config.json") << "{\"runner\":\"r\"}";
  constexpr int kFiles = 10000;
  constexpr std::size_t kFileBytes = 10485;  // 10,000 files: 100 MiB
  std::string all;
  all.reserve(kFiles * kFileBytes);
  for (int i = 0; i < kFiles; ++i) {
    std::string bytes(kFileBytes, char('a' + i % 26));
    bytes[0] = char(i);
    const fs::path folder = root / ("d" + std::to_string(i / 100));
    fs::create_directories(folder);
    std::ofstream(folder / ("f" + std::to_string(i) + ".txt"), std::ios::binary) << bytes;
    all += bytes;
  }
  compare(
      state, [&] { return quorbelui::foundation::sha256Hex(all).size() == 64; },
      [&] { return quorbelui::cli::SourceScan::sourceFingerprint(root, {}, [] { return false; }).size() == 64; },
      "sha256_ms", "fingerprint_ms");
  fs::remove_all(root);
}

void brokerPing(benchmark::State& state) {
  const fs::path& project = consumer();
  const std::string brokered = (project / "broker.sock").string();
  const std::string direct = (project / "direct.sock").string();
  auto broker = daemonAt(kQuorbelui, brokered);
  auto runner = daemonAt(project / ".build" / "debug" / "consumer-runner", direct);
  auto twoFingerprints = [&] {
    for (int i = 0; i < 2; ++i) quorbelui::cli::SourceScan::sourceFingerprint(project, {}, [] { return false; });
    return true;
  };
  compare(
      state, [&] { return ping(direct) && twoFingerprints(); }, [&] { return ping(brokered); }, "direct_ms",
      "broker_ms");
  broker->stop(5);
  runner->stop(5);
}

BENCHMARK(handOver)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(fingerprint)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(brokerPing)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
