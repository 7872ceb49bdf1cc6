#pragma once
// Reads a pipe to its end on a thread of its own, keeping only its first
// bytes, so that the writer never blocks on a full pipe. The drain owns the
// descriptor: its destructor stops the thread (within one poll), joins it and
// closes the descriptor, on every path.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace quorbelui::witness {

class PipeDrain {
 public:
  static constexpr std::chrono::milliseconds pollInterval{20};

  PipeDrain(int fd, std::size_t keptBytes);
  ~PipeDrain();
  PipeDrain(const PipeDrain&) = delete;
  PipeDrain& operator=(const PipeDrain&) = delete;

  // Whether the end of the pipe was read by the deadline.
  bool waitUntil(std::chrono::steady_clock::time_point deadline);
  // The kept bytes read so far.
  std::string kept();

 private:
  void drain(std::stop_token stop);

  int fd_;
  std::size_t keptBytes_;
  std::mutex lock_;
  std::condition_variable ended_;
  bool atEnd_ = false;
  std::string kept_;
  std::jthread thread_;
};

}  // namespace quorbelui::witness
