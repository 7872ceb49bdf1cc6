#include "witness/scripting/bounded_child.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <optional>

#include "process-guardian/process/guarded_process.hpp"
#include "witness/scripting/pipe_drain.hpp"

namespace quorbelui::witness {
namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point after(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

double secondsUntil(Clock::time_point deadline) {
  return std::max(0.0, std::chrono::duration<double>(deadline - Clock::now()).count());
}

// A descriptor closed when the value goes, unless released.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

struct Pipe {
  Pipe(int readEnd, int writeEnd) : read(readEnd), write(writeEnd) {}
  Descriptor read;
  Descriptor write;
};

std::unique_ptr<Pipe> makePipe() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) throw guardian::GuardedProcess::Failure::system(errno);
  return std::make_unique<Pipe>(ends[0], ends[1]);
}

// SIGPIPE blocked on this thread while the value lives; one raised meanwhile is taken back.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
  }
  ~SigpipeHeld() {
    sigset_t pending;
    sigpending(&pending);
    if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) {
      timespec none{0, 0};
      sigtimedwait(&pipe_, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

 private:
  sigset_t pipe_;
  sigset_t previous_;
  bool wasPending_ = false;
};

// False when the deadline passed before every byte was written; a child
// that closed its input ends the writing early.
bool writeUnderDeadline(int fd, std::string_view bytes, Clock::time_point deadline) {
  SigpipeHeld held;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  while (!bytes.empty()) {
    if (Clock::now() >= deadline) return false;
    pollfd writable{fd, POLLOUT, 0};
    int waitMs = static_cast<int>(std::min(secondsUntil(deadline) * 1000 + 1, 1000.0));
    int ready = ::poll(&writable, 1, waitMs);
    if (ready < 0 && errno != EINTR) return true;
    if (ready <= 0) continue;
    ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (wrote < 0) return true;
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

}  // namespace

BoundedChildResult runBoundedChild(const BoundedChildRequest& request) {
  std::unique_ptr<Pipe> input = makePipe(), output = makePipe(), error = makePipe();
  std::error_code ignored;
  guardian::LaunchRequest launch{request.executable,
                                 request.arguments,
                                 std::filesystem::temp_directory_path(ignored),
                                 request.environment,
                                 input->read.get(),
                                 output->write.get(),
                                 error->write.get()};
  std::unique_ptr<guardian::GuardedProcess> process = guardian::GuardedProcess::spawn(launch);
  input->read.reset();
  output->write.reset();
  error->write.reset();
  const Clock::time_point deadline = after(request.timeout);
  PipeDrain out(output->read.release(), request.keptBytes);
  PipeDrain err(error->read.release(), request.keptBytes);

  const bool written = writeUnderDeadline(input->write.get(), request.input, deadline);
  input->write.reset();
  BoundedChildResult result;
  if (written && process->waitForExitEvent(secondsUntil(deadline))) {
    result.exitCode = process->stop(0);
    const Clock::time_point collected = after(request.exitCollection);
    out.waitUntil(collected);
    err.waitUntil(collected);
  } else {
    result.timedOut = true;
    process->stop(request.stopGrace);
    const Clock::time_point collected = after(request.stoppedCollection);
    out.waitUntil(collected);
    err.waitUntil(collected);
  }
  result.standardOutput = out.kept();
  result.standardError = err.kept();
  return result;
}

}  // namespace quorbelui::witness
