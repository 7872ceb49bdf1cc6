#pragma once
// Reads a descriptor on a thread of its own with read(2) and hands each chunk
// over in order; an empty chunk marks the end of input (or a read error).
// Stopping wakes the thread even while no input arrives.

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace quorbelui::cli {

class InputReader {
 public:
  // `arrived` runs on the reading thread after each chunk is queued.
  InputReader(int descriptor, std::function<void()> arrived);
  ~InputReader();
  InputReader(const InputReader&) = delete;
  InputReader& operator=(const InputReader&) = delete;

  // The next chunk, if one has arrived; never blocks.
  std::optional<std::string> take();

 private:
  void run();
  void push(std::string chunk);

  int descriptor_;
  std::function<void()> arrived_;
  int stopFd_ = -1;
  std::mutex mutex_;
  std::deque<std::string> chunks_;
  std::thread thread_;
};

}  // namespace quorbelui::cli
