#include "runtime/process/runtime_shutdown.hpp"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "runtime/output/output_sink.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {
namespace fs = std::filesystem;

// Each death test runs in a forked child: the statement installs the
// handling, sends the signal to its own process and waits to be ended.

// Bounded, so that handling that never ends the process fails the test
// instead of hanging it.
constexpr auto kPatience = std::chrono::seconds(10);
constexpr int kNotEnded = 99;

[[noreturn]] void waitForTheEnd() {
  std::this_thread::sleep_for(kPatience);
  std::_Exit(kNotEnded);
}

void say(const char* text) { writeToStandardError(text); }

// Sessions that close without errors and say so.
RuntimeShutdown::CloseSessions closingSays(const char* text) {
  return [text] {
    say(text);
    return std::vector<std::string>{};
  };
}

// A listening Unix socket bound at the path; the descriptor stays open.
void bindSocket(const fs::path& path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
}

class RuntimeShutdownTest : public ::testing::Test {
 protected:
  quorbelui::testing::TemporaryFolder folder_{"quorbelui-shutdown"};
  fs::path socket_ = folder_ / "daemon.sock";
};

TEST_F(RuntimeShutdownTest, SigtermWindsDownClosesSessionsRemovesTheSocketAndExits143) {
  EXPECT_EXIT(
      {
        bindSocket(socket_);
        RuntimeShutdown shutdown(closingSays("close\n"), BoundSocket::record(socket_), [] { say("before\n"); });
        ::kill(::getpid(), SIGTERM);
        waitForTheEnd();
      },
      ::testing::ExitedWithCode(143), "^before\nclose\n$");
  EXPECT_FALSE(fs::exists(fs::symlink_status(socket_)));
}

TEST_F(RuntimeShutdownTest, SigintWithSessionErrorsReportsThemAndExits130) {
  EXPECT_EXIT(
      {
        RuntimeShutdown shutdown([] { return std::vector<std::string>{"browser 1 did not quit"}; }, std::nullopt,
                                 nullptr);
        ::kill(::getpid(), SIGINT);
        waitForTheEnd();
      },
      ::testing::ExitedWithCode(130), "^quorbelui: browser shutdown incomplete\n$");
}

TEST_F(RuntimeShutdownTest, ASocketThatAnotherProcessBoundSinceIsKept) {
  EXPECT_EXIT(
      {
        bindSocket(socket_);
        std::optional<BoundSocket> ours = BoundSocket::record(socket_);
        // Another daemon took the path over.
        fs::remove(socket_);
        bindSocket(socket_);
        RuntimeShutdown shutdown(nullptr, ours, nullptr);
        ::kill(::getpid(), SIGTERM);
        waitForTheEnd();
      },
      ::testing::ExitedWithCode(143), "");
  EXPECT_TRUE(fs::is_socket(socket_));
}

TEST_F(RuntimeShutdownTest, ASecondSignalDuringShutdownEndsTheProcessAtOnce) {
  EXPECT_EXIT(
      {
        std::atomic<bool> windingDown{false};
        RuntimeShutdown shutdown(closingSays("close\n"), std::nullopt, [&] {
          windingDown = true;
          std::this_thread::sleep_for(kPatience);
        });
        ::kill(::getpid(), SIGTERM);
        while (!windingDown) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ::kill(::getpid(), SIGINT);
        waitForTheEnd();
      },
      ::testing::ExitedWithCode(130), "^$");
}

TEST_F(RuntimeShutdownTest, WorkThatDoesNotWindDownInTimeIsLeftAndTheShutdownGoesOn) {
  EXPECT_EXIT(
      {
        bindSocket(socket_);
        RuntimeShutdown shutdown(
            closingSays("close\n"), BoundSocket::record(socket_), [] { std::this_thread::sleep_for(kPatience); },
            std::chrono::milliseconds(200));
        ::kill(::getpid(), SIGTERM);
        waitForTheEnd();
      },
      ::testing::ExitedWithCode(143), "^close\n$");
  EXPECT_FALSE(fs::exists(fs::symlink_status(socket_)));
}

// Threads that a mode started before it installed the handling (a pool, a
// transport) must not take a signal with its default effect, whichever
// thread the kernel picks for it.
TEST_F(RuntimeShutdownTest, ThreadsStartedBeforeInstallationLeaveTheShutdownOrderly) {
  constexpr int kRounds = 20;
  for (int round = 0; round < kRounds; ++round) {
    bool toTheThread = round % 2 == 1;
    EXPECT_EXIT(
        {
          std::thread earlier([] {
            for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          });
          pthread_t earlierThread = earlier.native_handle();
          earlier.detach();
          RuntimeShutdown shutdown(closingSays("close\n"), std::nullopt, nullptr);
          if (toTheThread)
            ::pthread_kill(earlierThread, SIGINT);
          else
            ::kill(::getpid(), SIGTERM);
          waitForTheEnd();
        },
        ::testing::ExitedWithCode(toTheThread ? 130 : 143), "^close\n$")
        << "round " << round;
  }
}

TEST_F(RuntimeShutdownTest, SignalsBlockedEverywhereElseAreTakenByTheHandling) {
  EXPECT_EXIT(
      {
        // As a process started with the signals blocked would have them.
        sigset_t handled;
        sigemptyset(&handled);
        sigaddset(&handled, SIGTERM);
        ::pthread_sigmask(SIG_BLOCK, &handled, nullptr);
        RuntimeShutdown shutdown(closingSays("close\n"), std::nullopt, nullptr);
        ::kill(::getpid(), SIGTERM);
        waitForTheEnd();
      },
      ::testing::ExitedWithCode(143), "^close\n$");
}

TEST_F(RuntimeShutdownTest, ASignalTakenBeforeUninstallStillEndsTheProcessInOrder) {
  EXPECT_EXIT(
      {
        RuntimeShutdown shutdown(closingSays("close\n"), std::nullopt, nullptr);
        // raise, not kill: a signal sent to the process may be taken by the
        // watcher thread after kill returns; one sent to this thread is handled
        // before raise returns.
        ::raise(SIGTERM);
        shutdown.uninstall();
        waitForTheEnd();
      },
      ::testing::ExitedWithCode(143), "^close\n$");
}

TEST_F(RuntimeShutdownTest, AfterUninstallTheInstallationItNestedInHandlesTheSignal) {
  EXPECT_EXIT(
      {
        RuntimeShutdown outer(closingSays("outer\n"), std::nullopt, nullptr);
        { RuntimeShutdown inner(closingSays("inner\n"), std::nullopt, nullptr); }
        ::kill(::getpid(), SIGINT);
        waitForTheEnd();
      },
      ::testing::ExitedWithCode(130), "^outer\n$");
}

TEST_F(RuntimeShutdownTest, ANestedInstallationWindsDownItsOwnWorkThenHandsTheSignalOn) {
  EXPECT_EXIT(
      {
        bindSocket(socket_);
        RuntimeShutdown outer(closingSays("outer close\n"), BoundSocket::record(socket_), [] { say("outer\n"); });
        RuntimeShutdown inner(closingSays("inner close\n"), std::nullopt, [] { say("inner\n"); });
        ::kill(::getpid(), SIGTERM);
        waitForTheEnd();
      },
      ::testing::ExitedWithCode(143), "^inner\ninner close\nouter\nouter close\n$");
  EXPECT_FALSE(fs::exists(fs::symlink_status(socket_)));
}

TEST_F(RuntimeShutdownTest, AfterUninstallASignalHasItsPreviousEffect) {
  EXPECT_EXIT(
      {
        RuntimeShutdown shutdown(closingSays("close\n"), std::nullopt, nullptr);
        shutdown.uninstall();
        ::kill(::getpid(), SIGINT);
        waitForTheEnd();
      },
      ::testing::KilledBySignal(SIGINT), "^$");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
