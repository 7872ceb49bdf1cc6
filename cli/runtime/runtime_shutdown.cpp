#include "cli/runtime/runtime_shutdown.hpp"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include "cli/command_line/output_sink.hpp"

namespace quorbelui::cli {
namespace {

constexpr int kHandledSignals[] = {SIGTERM, SIGINT};
constexpr std::string_view kIncomplete = "quorbelui: browser shutdown incomplete\n";

[[noreturn]] void endProcess(int signalNumber) { std::_Exit(128 + signalNumber); }

int checked(int result, const char* what) {
  if (result < 0) throw std::system_error(errno, std::generic_category(), what);
  return result;
}

}  // namespace

RuntimeShutdown::RuntimeShutdown(CloseSessions closeSessions, std::optional<BoundSocket> socket, BeforeExit beforeExit)
    : closeSessions_(std::move(closeSessions)), socket_(std::move(socket)), beforeExit_(std::move(beforeExit)) {
  sigemptyset(&handled_);
  for (int signalNumber : kHandledSignals) sigaddset(&handled_, signalNumber);
  if (int error = pthread_sigmask(SIG_BLOCK, &handled_, &previouslyBlocked_); error != 0)
    throw std::system_error(error, std::generic_category(), "pthread_sigmask");
  try {
    signalFd_ = checked(::signalfd(-1, &handled_, SFD_CLOEXEC), "signalfd");
    stopFd_ = checked(::eventfd(0, EFD_CLOEXEC), "eventfd");
    watcher_ = std::thread([this] { watch(); });
  } catch (...) {
    uninstall();
    throw;
  }
}

RuntimeShutdown::~RuntimeShutdown() { uninstall(); }

void RuntimeShutdown::watch() {
  pollfd watched[] = {{signalFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
  for (;;) {
    if (::poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (watched[1].revents != 0) return;
    signalfd_siginfo info{};
    if (::read(signalFd_, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) continue;
    int signalNumber = static_cast<int>(info.ssi_signo);
    if (stopping_) endProcess(signalNumber);
    stopping_ = true;
    shutdownBegun_ = true;
    shutdownThread_ = std::thread([this, signalNumber] { shutDown(signalNumber); });
  }
}

void RuntimeShutdown::shutDown(int signalNumber) {
  if (beforeExit_) beforeExit_();
  std::vector<std::string> errors = closeSessions_ ? closeSessions_() : std::vector<std::string>{};
  if (socket_) socket_->removeIfStillBound();
  if (!errors.empty()) writeToStandardError(kIncomplete);
  endProcess(signalNumber);
}

void RuntimeShutdown::uninstall() {
  if (watcher_.joinable()) {
    std::uint64_t one = 1;
    while (::write(stopFd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
    watcher_.join();
  }
  if (shutdownBegun_ && shutdownThread_.joinable()) shutdownThread_.join();  // ends the process
  for (int* fd : {&signalFd_, &stopFd_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
  sigset_t unblock;
  sigemptyset(&unblock);
  for (int signalNumber : kHandledSignals)
    if (sigismember(&handled_, signalNumber) == 1 && sigismember(&previouslyBlocked_, signalNumber) == 0)
      sigaddset(&unblock, signalNumber);
  sigemptyset(&handled_);
  pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
}

}  // namespace quorbelui::cli
