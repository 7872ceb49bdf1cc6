#include "cli/runtime/runtime_shutdown.hpp"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "cli/command_line/output_sink.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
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
        RuntimeShutdown shutdown([] { say("close\n"); return std::vector<std::string>{}; },
                                 BoundSocket::record(socket_), [] { say("before\n"); });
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
        RuntimeShutdown shutdown([] { say("close\n"); return std::vector<std::string>{}; }, std::nullopt,
                                 [&] {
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

TEST_F(RuntimeShutdownTest, AfterUninstallASignalHasItsPreviousEffect) {
  EXPECT_EXIT(
      {
        RuntimeShutdown shutdown([] { say("close\n"); return std::vector<std::string>{}; }, std::nullopt, nullptr);
        shutdown.uninstall();
        ::kill(::getpid(), SIGINT);
        waitForTheEnd();
      },
      ::testing::KilledBySignal(SIGINT), "^$");
}

}  // namespace
}  // namespace quorbelui::cli
