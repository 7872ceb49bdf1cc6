#pragma once
// Reads a descriptor on a thread of its own with read(2), one chunk each time
// the caller asks for one, so that nothing is read ahead of what the caller
// has taken: the rest stays in the descriptor (a pipe's writer then waits).
// An empty chunk marks the end of input (or a read error). Stopping wakes the
// thread even while no input arrives.

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace quorbelui::cli {

class InputReader {
 public:
  // `arrived` runs on the reading thread after each chunk is ready.
  InputReader(int descriptor, std::function<void()> arrived);
  ~InputReader();
  InputReader(const InputReader&) = delete;
  InputReader& operator=(const InputReader&) = delete;

  // Asks for the next chunk. Call it again only once that chunk is taken.
  void readNext();
  // The chunk asked for, once it has arrived; never blocks.
  std::optional<std::string> take();

 private:
  void run();
  void hand(std::string chunk);

  int descriptor_;
  std::function<void()> arrived_;
  int wantFd_ = -1;
  int stopFd_ = -1;
  std::mutex mutex_;
  std::optional<std::string> chunk_;
  std::thread thread_;
};

}  // namespace quorbelui::cli
