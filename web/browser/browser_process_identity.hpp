#pragma once
// How a HeadlessBrowser watches and stops its browser: a launched browser runs
// under the process guardian and is signalled through it; an attached one
// belongs to someone else and is only ever let go.

#include <cstdint>
#include <memory>
#include <mutex>

namespace quorbelui::guardian {
class GuardedProcess;
}

namespace quorbelui::web {

class BrowserProcessIdentity {
 public:
  virtual ~BrowserProcessIdentity() = default;
  // Whether the browser is still to be waited for.
  virtual bool isRunning() = 0;
  // Delivers a stop request (a POSIX signal number).
  virtual void send(int signal) = 0;
  // The final clean-up once the browser is gone or given up.
  virtual void cleanUp() = 0;
};

class LaunchedBrowserProcess final : public BrowserProcessIdentity {
 public:
  explicit LaunchedBrowserProcess(std::unique_ptr<guardian::GuardedProcess> process);
  ~LaunchedBrowserProcess() override;

  // Running while the guarded process has no exit code; a failing status query
  // counts as not running.
  bool isRunning() override;
  // SIGTERM asks the browser to end; SIGKILL ends the guardian, sweeps the
  // browser's session and reaps it; any other signal fails with invalidLaunch.
  void send(int signal) override;
  // Settles the browser, giving the guardian 2 s; nothing once a final code is recorded.
  void cleanUp() override;

  guardian::GuardedProcess& process() { return *process_; }

 private:
  std::unique_ptr<guardian::GuardedProcess> process_;
};

class AttachedBrowserProcess final : public BrowserProcessIdentity {
 public:
  explicit AttachedBrowserProcess(std::int32_t pid) : pid_(pid) {}

  bool isRunning() override;
  // Any signal only lets go of the browser; nothing is sent.
  void send(int signal) override;
  void cleanUp() override;

  std::int32_t pid() const { return pid_; }

 private:
  void detach();

  std::mutex mutex_;
  bool detached_ = false;
  std::int32_t pid_;
};

}  // namespace quorbelui::web
