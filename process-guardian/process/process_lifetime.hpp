#pragma once
// Holds the owner's end of a guardian's lifeline. Closing it (at most once,
// from any thread, also on destruction) makes the guardian sweep the target's
// session and exit.

#include <cstdint>
#include <mutex>

namespace quorbelui::guardian {

class ProcessLifetime final {
 public:
  explicit ProcessLifetime(std::int32_t writer) : writer_(writer) {}
  ~ProcessLifetime() { close(); }
  ProcessLifetime(const ProcessLifetime&) = delete;
  ProcessLifetime& operator=(const ProcessLifetime&) = delete;

  void close();
  bool isOpen();

 private:
  std::mutex lock_;
  std::int32_t writer_;
};

}  // namespace quorbelui::guardian
