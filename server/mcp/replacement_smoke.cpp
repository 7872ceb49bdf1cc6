#include "server/mcp/replacement_smoke.hpp"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "server/mcp/mcp_resume.hpp"
#include "server/mcp/pipe_write.hpp"
#include "runtime/environment/private_paths.hpp"
#include "server/mcp/verified_builds.hpp"
#include "platform/foundation/json.hpp"
#include "platform/foundation/random_id.hpp"

extern char** environ;

namespace quorbelui::cli {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kFolderPrefix = "quorbelui-mcp-smoke-";
constexpr std::string_view kCopyName = "quorbelui";
constexpr std::string_view kReplacementSmokeCannotCreate = "cannot create a private smoke directory: ";
constexpr std::string_view kCannotCopy = "cannot copy the replacement to smoke it: ";
constexpr std::string_view kChanged = "the replacement changed while it was being checked";
constexpr std::string_view kCannotStart = "cannot start the replacement: ";
constexpr std::string_view kNoAnswer = "the replacement did not answer initialize and tools/list within ";
constexpr std::string_view kExited = "the replacement exited (status ";
constexpr std::string_view kExitedTail = ") before answering initialize and tools/list";
constexpr std::string_view kNotQuorbelui = "initialize did not return a quorbelui server";
constexpr std::string_view kNoTools = "tools/list returned no tools";

// The result object of an answer to request `id`; none for anything else.
std::optional<simdjson::dom::object> answer(simdjson::dom::element root, std::int64_t id) {
  simdjson::dom::object object;
  if (root.get_object().get(object) != simdjson::SUCCESS) return std::nullopt;
  std::int64_t got;
  if (object["id"].get_int64().get(got) != simdjson::SUCCESS || got != id) return std::nullopt;
  if (object["error"].error() != simdjson::NO_SUCH_FIELD) return std::nullopt;
  simdjson::dom::object result;
  if (object["result"].get_object().get(result) != simdjson::SUCCESS) return std::nullopt;
  return result;
}

bool answersInitialize(const std::string& line) {
  try {
    foundation::JsonDocument document = foundation::parseJson(line);
    std::optional<simdjson::dom::object> result = answer(document.root().element(), 1);
    std::string_view name;
    return result && (*result)["serverInfo"]["name"].get_string().get(name) == simdjson::SUCCESS && name == "quorbelui";
  } catch (const std::exception&) {
    return false;
  }
}

bool answersToolsList(const std::string& line) {
  try {
    foundation::JsonDocument document = foundation::parseJson(line);
    std::optional<simdjson::dom::object> result = answer(document.root().element(), 2);
    simdjson::dom::array tools;
    return result && (*result)["tools"].get_array().get(tools) == simdjson::SUCCESS && tools.size() > 0;
  } catch (const std::exception&) {
    return false;
  }
}

std::vector<std::string> nonEmptyLines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    if (end > start) lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::size_t lineCount(const std::string& bytes) { return nonEmptyLines(bytes).size(); }

// The copy running as `mcp` in the folder, its streams on pipes, standard
// error discarded, without the resume variable, with default signals.
struct Child {
  pid_t pid = -1;
  int input = -1;
  int output = -1;
  std::optional<int> status;  // once reaped: the exit status, or 128 + signal

  bool running() {
    if (status) return false;
    int raw = 0;
    if (::waitpid(pid, &raw, WNOHANG) != pid) return true;
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return false;
  }

  // Waits until it has ended or the time is up.
  bool endedWithin(std::chrono::milliseconds time) {
    auto until = Clock::now() + time;
    while (running()) {
      if (Clock::now() >= until) return false;
      ::usleep(10000);
    }
    return true;
  }
};

std::optional<std::string> spawn(const std::string& copy, const std::string& folder, Child& child) {
  int in[2], out[2];
  if (::pipe2(in, O_CLOEXEC) != 0) return std::string(std::strerror(errno));
  if (::pipe2(out, O_CLOEXEC) != 0) {
    int error = errno;
    ::close(in[0]);
    ::close(in[1]);
    return std::string(std::strerror(error));
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::vector<std::string> environment;
  const std::string hidden = std::string(MCPResume::environmentKey) + "=";
  for (char** entry = environ; entry && *entry; ++entry)
    if (!std::string_view(*entry).starts_with(hidden)) environment.emplace_back(*entry);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = copy, mode = "mcp";
  char* argv[] = {program.data(), mode.data(), nullptr};
  int error = posix_spawn(&child.pid, copy.c_str(), &actions, &attributes, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(in[0]);
  ::close(out[1]);
  if (error != 0) {
    ::close(in[1]);
    ::close(out[0]);
    return std::string(std::strerror(error));
  }
  child.input = in[1];
  child.output = out[0];
  return std::nullopt;
}

// Reads the child's output until two lines are in, it ends or time is up.
std::string collect(Child& child, Clock::time_point deadline) {
  std::string bytes;
  char chunk[65536];
  bool open = true;
  while (open && lineCount(bytes) < 2 && Clock::now() < deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd fd{child.output, POLLIN, 0};
    int ready = ::poll(&fd, 1, static_cast<int>(std::max<long long>(0, std::min<long long>(left, 100))));
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    ssize_t n = ::read(child.output, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      open = false;
      break;
    }
    std::size_t room =
        MCPReplacementSmoke::maximumOutputBytes - std::min(bytes.size(), MCPReplacementSmoke::maximumOutputBytes);
    bytes.append(chunk, std::min(room, std::size_t(n)));
  }
  // Output ended: the child is ending; give it until the deadline to be reaped.
  if (!open)
    child.endedWithin(std::chrono::duration_cast<std::chrono::milliseconds>(
        std::max(Clock::duration::zero(), deadline - Clock::now())));
  return bytes;
}

void finish(Child& child) {
  ::close(child.input);
  if (child.running()) {
    ::kill(child.pid, SIGTERM);
    if (!child.endedWithin(std::chrono::seconds(2))) {
      ::kill(child.pid, SIGKILL);
      child.endedWithin(std::chrono::seconds(5));
    }
  }
  ::close(child.output);
}

}  // namespace

std::optional<std::string> MCPReplacementSmoke::run(const std::string& binary, const std::string& sha256,
                                                    std::chrono::milliseconds deadline) {
  const fs::path folder = fs::path(temporaryFolder()) / (std::string(kFolderPrefix) + foundation::randomUuid());
  if (::mkdir(folder.c_str(), 0700) != 0) return std::string(kReplacementSmokeCannotCreate) + std::strerror(errno);
  auto failed = [&](std::string text) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return std::optional<std::string>(std::move(text));
  };
  const fs::path copy = folder / kCopyName;
  std::error_code copyError;
  fs::copy_file(binary, copy, copyError);
  if (copyError) return failed(std::string(kCannotCopy) + copyError.message());
  std::optional<std::string> copied = VerifiedBuilds::sha256(copy.string());
  if (!copied || *copied != asciiLowercased(sha256)) return failed(std::string(kChanged));

  Child child;
  if (std::optional<std::string> error = spawn(copy.string(), folder.string(), child))
    return failed(std::string(kCannotStart) + *error);
  writeAllBytes(child.input, request);

  std::string bytes = collect(child, Clock::now() + deadline);
  std::vector<std::string> lines = nonEmptyLines(bytes);
  std::optional<std::string> failure;
  if (lines.size() < 2) {
    if (child.running())
      failure = std::string(kNoAnswer) +
                std::to_string(std::chrono::duration_cast<std::chrono::seconds>(deadline).count()) + " s";
    else
      failure = std::string(kExited) + std::to_string(*child.status) + std::string(kExitedTail);
  } else if (!answersInitialize(lines[0])) {
    failure = std::string(kNotQuorbelui);
  } else if (!answersToolsList(lines[1])) {
    failure = std::string(kNoTools);
  }
  finish(child);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return failure;
}

}  // namespace quorbelui::cli
