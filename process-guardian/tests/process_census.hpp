#pragma once
// Test support for real child processes: a view of /proc, bounded waits, pipes
// read with a deadline, and a fixture that fails a test which leaves a process
// behind. The test program is a child subreaper (see subreaper_environment.cpp),
// so orphans of a test become its children and are reaped here.

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "process-guardian/native/process_descriptor.hpp"

namespace quorbelui::guardian::testing {

struct ProcessEntry {
  pid_t pid = 0;
  pid_t parent = 0;
  pid_t group = 0;
  pid_t session = 0;
  char state = '?';
};

inline std::optional<ProcessEntry> readProcess(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(file, line)) return std::nullopt;
  auto close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 2));
  ProcessEntry entry;
  entry.pid = pid;
  if (!(fields >> entry.state >> entry.parent >> entry.group >> entry.session)) return std::nullopt;
  return entry;
}

inline std::vector<ProcessEntry> processTable() {
  std::vector<ProcessEntry> table;
  DIR* directory = ::opendir("/proc");
  if (directory == nullptr) return table;
  while (dirent* item = ::readdir(directory)) {
    char* end = nullptr;
    long pid = std::strtol(item->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    if (auto entry = readProcess(static_cast<pid_t>(pid))) table.push_back(*entry);
  }
  ::closedir(directory);
  return table;
}

inline bool isLive(const ProcessEntry& entry) { return entry.state != 'Z' && entry.state != 'X'; }

inline bool isLive(pid_t pid) {
  auto entry = readProcess(pid);
  return entry && isLive(*entry);
}

inline std::vector<pid_t> liveSessionMembers(pid_t session) {
  std::vector<pid_t> members;
  for (const auto& entry : processTable())
    if (entry.session == session && isLive(entry)) members.push_back(entry.pid);
  return members;
}

// Every live process below this one.
inline std::vector<pid_t> liveDescendants() {
  auto table = processTable();
  std::set<pid_t> below{::getpid()};
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& entry : table)
      if (below.count(entry.parent) != 0 && below.insert(entry.pid).second) grew = true;
  }
  std::vector<pid_t> live;
  for (const auto& entry : table)
    if (entry.pid != ::getpid() && below.count(entry.pid) != 0 && isLive(entry)) live.push_back(entry.pid);
  return live;
}

inline void reapZombieChildren() {
  while (::waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

inline bool waitUntil(const std::function<bool()>& done, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The wait status of a child once it exited within `seconds`, reaping it.
inline std::optional<int> awaitChild(pid_t pid, double seconds) {
  int pidfd = native::openProcessDescriptor(pid);
  if (pidfd < 0) return std::nullopt;
  pollfd entry{pidfd, POLLIN, 0};
  int ready = ::poll(&entry, 1, static_cast<int>(seconds * 1000));
  ::close(pidfd);
  int status = 0;
  if (ready <= 0 || ::waitpid(pid, &status, WNOHANG) != pid) return std::nullopt;
  return status;
}

struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) == 0) {
      read = ends[0];
      write = ends[1];
    }
  }
  ~Pipe() {
    closeRead();
    closeWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  void closeRead() {
    if (read >= 0) ::close(read);
    read = -1;
  }
  void closeWrite() {
    if (write >= 0) ::close(write);
    write = -1;
  }
};

// What arrives on `fd` until end of file or until `stopAt` is seen; nullopt
// when neither happens within `seconds`.
inline std::optional<std::string> readFrom(int fd, double seconds, std::optional<char> stopAt = std::nullopt) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::string text;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd entry{fd, POLLIN, 0};
    if (::poll(&entry, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[512];
    ssize_t size = ::read(fd, buffer, stopAt ? 1 : sizeof buffer);
    if (size < 0) return std::nullopt;
    if (size == 0) return text;
    text.append(buffer, static_cast<std::size_t>(size));
    if (stopAt && text.back() == *stopAt) return text;
  }
}

inline std::optional<std::string> readLine(int fd, double seconds) { return readFrom(fd, seconds, '\n'); }

// Fails a test that leaves a live process below the test program, then kills
// and reaps what is left so that the next test starts clean.
class ProcessTest : public ::testing::Test {
 protected:
  void TearDown() override {
    bool clean = waitUntil(
        [] {
          reapZombieChildren();
          return liveDescendants().empty();
        },
        3);
    auto left = liveDescendants();
    for (pid_t pid : left) ::kill(pid, SIGKILL);
    waitUntil(
        [] {
          reapZombieChildren();
          return liveDescendants().empty();
        },
        3);
    EXPECT_TRUE(clean) << left.size() << " process(es) left behind";
  }
};

}  // namespace quorbelui::guardian::testing
