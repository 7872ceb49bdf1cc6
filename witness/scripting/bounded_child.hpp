#pragma once
// One guarded child run to completion under a deadline: its standard output
// and error are drained (their first bytes kept) from before its input is
// written, the input is written under the deadline with SIGPIPE held back,
// and on every path the child's whole session ends, the drains are joined and
// every descriptor is closed. A child past its deadline gets SIGTERM, and its
// session is killed after a grace.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quorbelui::witness {

struct BoundedChildRequest {
  std::filesystem::path executable;
  std::vector<std::string> arguments;
  // The child's whole environment.
  std::map<std::string, std::string> environment;
  std::string input;
  // Seconds: the run's deadline; collecting output after an exit; SIGTERM to
  // the kill; collecting output after a forced stop.
  double timeout = 1;
  double exitCollection = 2;
  double stopGrace = 0.1;
  double stoppedCollection = 1;
  // Bytes kept of each output stream.
  std::size_t keptBytes = 65536;
};

struct BoundedChildResult {
  bool timedOut = false;
  std::int32_t exitCode = 0;
  std::string standardOutput;
  std::string standardError;
};

// Throws guardian::GuardedProcess::Failure when the child cannot be started.
BoundedChildResult runBoundedChild(const BoundedChildRequest& request);

}  // namespace quorbelui::witness
