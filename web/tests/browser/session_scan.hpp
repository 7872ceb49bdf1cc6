#pragma once
// Test support: which live processes belong to a session, read from /proc.

#include <sys/types.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quorbelui::testing {

struct ProcessStat {
  pid_t pid = 0;
  char state = '?';
  pid_t parent = 0;
  pid_t session = 0;
};

// Fields after the command name's closing parenthesis: state, ppid, pgrp, session.
inline bool readStat(pid_t pid, ProcessStat& stat) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::stringstream text;
  text << file.rdbuf();
  std::string line = text.str();
  auto close = line.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(line.substr(close + 1));
  pid_t group = 0;
  stat.pid = pid;
  return static_cast<bool>(fields >> stat.state >> stat.parent >> group >> stat.session);
}

inline std::vector<ProcessStat> liveProcesses() {
  std::vector<ProcessStat> processes;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    std::string name = entry.path().filename().string();
    pid_t pid = 0;
    auto [end, failure] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (failure != std::errc() || end != name.data() + name.size()) continue;
    ProcessStat stat;
    if (readStat(pid, stat) && stat.state != 'Z' && stat.state != 'X') processes.push_back(stat);
  }
  return processes;
}

// The live (not zombie) processes of the session.
inline std::vector<pid_t> sessionMembers(pid_t session) {
  std::vector<pid_t> members;
  for (const ProcessStat& process : liveProcesses())
    if (process.session == session) members.push_back(process.pid);
  return members;
}

// The live children of a process.
inline std::vector<pid_t> childrenOf(pid_t parent) {
  std::vector<pid_t> children;
  for (const ProcessStat& process : liveProcesses())
    if (process.parent == parent) children.push_back(process.pid);
  return children;
}

}  // namespace quorbelui::testing
