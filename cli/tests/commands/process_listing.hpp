#pragma once
// What tests of programs that start browsers ask of the process table.

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>

namespace quorbelui::cli::testing {

// The pids of processes whose command line holds the text.
inline std::vector<pid_t> processesMentioning(const std::string& text) {
  std::vector<pid_t> pids;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "cmdline");
    std::string line(std::istreambuf_iterator<char>(in), {});
    if (line.find(text) != std::string::npos) pids.push_back(static_cast<pid_t>(std::stoi(name)));
  }
  return pids;
}

inline bool processExists(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// True once the process has ended (a zombie counts as ended) within the wait.
inline bool endsWithin(pid_t pid, std::chrono::milliseconds wait) {
  auto deadline = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < deadline) {
    // A child of another process lingers as a zombie until reaped; its state says so.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text(std::istreambuf_iterator<char>(stat), {});
    auto close = text.rfind(')');
    if (text.empty() || (close != std::string::npos && text.compare(close + 2, 1, "Z") == 0)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return !processExists(pid);
}

}  // namespace quorbelui::cli::testing
