#include "runtime/process/runtime_shutdown.hpp"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <memory>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "runtime/output/output_sink.hpp"

namespace quorbelui::cli {
namespace {

constexpr int kHandledSignals[] = {SIGTERM, SIGINT};
constexpr std::string_view kIncomplete = "quorbelui: browser shutdown incomplete\n";

// A signal handler can reach nothing but process-wide state, so the handling
// keeps these two: the write end of the pipe of the installation in force (or
// -1), and how many handlers are running, so that uninstallation can wait for
// them before it closes that pipe.
std::atomic<int> signalPipeInForce{-1};
std::atomic<int> handlersRunning{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs lock-free atomics");

void forwardSignal(int signalNumber) {
  ++handlersRunning;
  int savedErrno = errno;
  if (int fd = signalPipeInForce.load(); fd >= 0) {
    auto number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] ssize_t written = ::write(fd, &number, 1);  // non-blocking: a full pipe drops it
  }
  errno = savedErrno;
  --handlersRunning;
}

[[noreturn]] void endProcess(int signalNumber) { std::_Exit(128 + signalNumber); }

int checked(int result, const char* what) {
  if (result < 0) throw std::system_error(errno, std::generic_category(), what);
  return result;
}

}  // namespace

RuntimeShutdown::RuntimeShutdown(CloseSessions closeSessions, std::optional<BoundSocket> socket, BeforeExit beforeExit,
                                 std::chrono::milliseconds windDownLimit)
    : closeSessions_(std::move(closeSessions)),
      socket_(std::move(socket)),
      beforeExit_(std::move(beforeExit)),
      windDownLimit_(windDownLimit) {
  try {
    checked(::pipe2(signalPipe_, O_CLOEXEC | O_NONBLOCK), "pipe2");
    stopFd_ = checked(::eventfd(0, EFD_CLOEXEC), "eventfd");
    watcher_ = std::thread([this] { watch(); });
    previousPipe_ = signalPipeInForce.exchange(signalPipe_[1]);
    pipeInForce_ = true;

    struct sigaction forward {};
    forward.sa_handler = forwardSignal;
    forward.sa_flags = SA_RESTART;  // other threads' calls are not cut short with EINTR
    sigemptyset(&forward.sa_mask);
    for (int signalNumber : kHandledSignals) sigaddset(&forward.sa_mask, signalNumber);
    for (int signalNumber : kHandledSignals) {
      checked(::sigaction(signalNumber, &forward, &previous_[replaced_]), "sigaction");
      ++replaced_;
    }
  } catch (...) {
    uninstall();
    throw;
  }
}

RuntimeShutdown::~RuntimeShutdown() { uninstall(); }

void RuntimeShutdown::watch() {
  // This thread takes the signals whatever the masks of the others.
  sigset_t handled;
  sigemptyset(&handled);
  for (int signalNumber : kHandledSignals) sigaddset(&handled, signalNumber);
  pthread_sigmask(SIG_UNBLOCK, &handled, nullptr);

  pollfd watched[] = {{signalPipe_[0], POLLIN, 0}, {stopFd_, POLLIN, 0}};
  for (;;) {
    if (::poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Signals that arrived before a stop still count.
    takeSignals();
    if (watched[1].revents != 0) return;
  }
}

void RuntimeShutdown::takeSignals() {
  for (;;) {
    unsigned char numbers[16];
    ssize_t count = ::read(signalPipe_[0], numbers, sizeof numbers);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    for (ssize_t index = 0; index < count; ++index) begin(numbers[index]);
  }
}

void RuntimeShutdown::begin(int signalNumber) {
  if (stopping_) endProcess(signalNumber);
  stopping_ = true;
  shutdownBegun_ = true;
  shutdownThread_ = std::thread([this, signalNumber] { shutDown(signalNumber); });
}

void RuntimeShutdown::windDown() {
  // The work runs on a thread of its own so that work that does not end in
  // time cannot hold the process; the process ends soon after either way.
  auto finished = std::make_shared<std::promise<void>>();
  std::future<void> done = finished->get_future();
  std::thread([work = beforeExit_, finished] {
    work();
    finished->set_value();
  }).detach();
  done.wait_for(windDownLimit_);
}

void RuntimeShutdown::setSocket(BoundSocket socket) {
  std::lock_guard lock(socketMutex_);
  socket_ = std::move(socket);
}

void RuntimeShutdown::shutDown(int signalNumber) {
  if (beforeExit_) windDown();
  std::vector<std::string> errors = closeSessions_ ? closeSessions_() : std::vector<std::string>{};
  std::optional<BoundSocket> socket;
  {
    std::lock_guard lock(socketMutex_);
    socket = socket_;
  }
  if (socket) socket->removeIfStillBound();
  if (!errors.empty()) writeToStandardError(kIncomplete);
  if (previousPipe_ >= 0) {
    // The installation this one nests in ends its own work and the process.
    auto number = static_cast<unsigned char>(signalNumber);
    if (::write(previousPipe_, &number, 1) == 1) return;
  }
  endProcess(signalNumber);
}

void RuntimeShutdown::uninstall() {
  // From here on a signal has its previous effect.
  for (std::size_t index = 0; index < replaced_; ++index)
    ::sigaction(kHandledSignals[index], &previous_[index], nullptr);
  replaced_ = 0;
  if (pipeInForce_) {
    signalPipeInForce = previousPipe_;
    while (handlersRunning != 0) std::this_thread::yield();
    pipeInForce_ = false;
  }
  if (watcher_.joinable()) {
    std::uint64_t one = 1;
    while (::write(stopFd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
    watcher_.join();
  }
  if (shutdownBegun_ && shutdownThread_.joinable()) shutdownThread_.join();  // ends the process, or hands the signal on
  for (int* fd : {&signalPipe_[0], &signalPipe_[1], &stopFd_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

}  // namespace quorbelui::cli
