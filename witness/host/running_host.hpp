#pragma once
// One witness host for the length of one operation: started as our guarded
// child on the bus, waited for until its first window reads, and sent SIGTERM
// when the value goes (never a stronger signal; it is reaped in the
// background, and its lifeline ends it should SIGTERM not).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/accessibility/client/bus_element_source.hpp"
#include "platform/foundation/main_loop.hpp"
#include "process-guardian/process/guarded_process.hpp"
#include "witness/reading/ax_reader.hpp"

namespace quorbelui::witness {

class RunningHost {
 public:
  // Seconds between reads while waiting for the first window.
  static constexpr double readyPoll = 0.1;

  // Throws WitnessHostError when the host does not come up within
  // `readyTimeout` seconds, or the reader's last noWindow failure when it
  // came up without a readable window; other reader failures pass through.
  RunningHost(const std::filesystem::path& executable, const std::vector<std::string>& arguments, double readyTimeout,
              double lifetime);
  ~RunningHost() { end(); }
  RunningHost(const RunningHost&) = delete;
  RunningHost& operator=(const RunningHost&) = delete;

  long pid() const { return pid_; }
  const std::filesystem::path& folder() const { return folder_; }
  platform::accessibility::BusElementSource& source() { return source_; }
  AXReader& reader() { return reader_; }
  // The tree of the first window.
  SemanticNode readWindow(AXReader::ReadOptions options = {});

 private:
  void waitUntilReadable(double readyTimeout);
  // SIGTERM, and a thread of its own that reaps the host; once.
  void end();

  std::filesystem::path folder_;
  platform::accessibility::BusElementSource source_;
  AXReader reader_;
  std::unique_ptr<guardian::GuardedProcess> child_;
  long pid_ = 0;
  double lifetime_;
};

// Runs the main loop for that many seconds.
void runLoopFor(double seconds);
// The main loop's time that many seconds from now (0 ... 1e9), and whether it has come.
foundation::LoopTime loopDeadlineIn(double seconds);
bool loopDeadlinePassed(foundation::LoopTime deadline);

}  // namespace quorbelui::witness
