#include "runtime/process/liveness_probe.hpp"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include "runtime/process/unix_socket_address.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {
namespace fs = std::filesystem;

// A socket bound at the path; listening when asked.
int bound(const std::string& path, bool listening) {
  int fd = openUnixStreamSocket();
  UnixSocketAddress address = unixSocketAddress(path);
  EXPECT_EQ(::bind(fd, address.get(), address.length), 0) << path;
  if (listening) {
    EXPECT_EQ(::listen(fd, 4), 0);
  }
  return fd;
}

class LivenessProbeTest : public ::testing::Test {
 protected:
  quorbelui::testing::TemporaryFolder folder_{"quorbelui-live"};
  // A path of exactly `bytes` UTF-8 bytes inside the folder.
  std::string pathOf(std::size_t bytes, const std::string& filler = "x") const {
    std::string path = folder_.path().string() + "/";
    while (path.size() + filler.size() <= bytes) path += filler;
    path.append(bytes - path.size(), 'y');
    return path;
  }
};

TEST_F(LivenessProbeTest, ALiveServerIsLiveWithoutLookingAtTheFile) {
  std::string path = pathOf(kMaximumSocketPathBytes, "\xC3\xA9");  // multi-byte, 103 bytes in all
  int server = bound(path, true);
  LivenessProbe probe = probeLiveness(path);
  EXPECT_TRUE(probe.isLive());
  EXPECT_EQ(probe.fileState, LivenessProbe::FileState(LivenessProbe::NotChecked{}));
  EXPECT_TRUE(probe.summary().starts_with("live in ")) << probe.summary();
  EXPECT_TRUE(isLive(path));
  ::close(server);
}

TEST_F(LivenessProbeTest, FailuresRecordWhatLiesAtThePath) {
  std::string missing = (folder_ / "none.sock").string();
  std::string stale = (folder_ / "stale.sock").string();
  std::string regular = (folder_ / "file").string();
  ::close(bound(stale, false));
  std::ofstream(regular) << "x";
  std::string tooLong = pathOf(kMaximumSocketPathBytes + 1);
  struct Case {
    std::string path;
    LivenessProbe::Failure failure;
    LivenessProbe::FileState state;
  };
  Case cases[] = {
      {missing, LivenessProbe::Connect{ENOENT}, LivenessProbe::Missing{ENOENT}},
      {stale, LivenessProbe::Connect{ECONNREFUSED}, LivenessProbe::Socket{}},
      {regular, LivenessProbe::Connect{ECONNREFUSED}, LivenessProbe::NotASocket{}},
      {tooLong, LivenessProbe::PathTooLong{104}, LivenessProbe::Missing{ENOENT}},
  };
  for (const Case& c : cases) {
    LivenessProbe probe = probeLiveness(c.path);
    EXPECT_EQ(probe.failure, std::optional(c.failure)) << c.path;
    EXPECT_EQ(probe.fileState, c.state) << c.path;
    EXPECT_FALSE(isLive(c.path));
  }
  LivenessProbe probe = probeLiveness(missing);
  std::string expected = "check=connect() errno=2 (No such file or directory) file=missing(errno: 2) elapsed=";
  EXPECT_EQ(probe.summary().substr(0, expected.size()), expected);
  EXPECT_TRUE(probe.summary().ends_with(" seconds"));
  EXPECT_TRUE(probeLiveness(tooLong).summary().starts_with("check=path-length bytes=104 elapsed="));
  EXPECT_EQ(describeFailure(LivenessProbe::Connect{111}), "connect(errno: 111)");
}

TEST_F(LivenessProbeTest, AServerWithAFullBacklogIsGivenUpOnWithinTheConnectLimit) {
  std::string path = (folder_ / "full.sock").string();
  int server = bound(path, false);
  ASSERT_EQ(::listen(server, 0), 0);
  std::vector<int> waiting;
  // Fill the backlog with connections that nobody accepts.
  for (int i = 0; i < 4; ++i) {
    int fd = openUnixStreamSocket();
    if (connectUnixSocket(fd, path, std::chrono::milliseconds(100)) != 0) {
      ::close(fd);
      break;
    }
    waiting.push_back(fd);
  }
  auto start = std::chrono::steady_clock::now();
  LivenessProbe probe = probeLiveness(path);
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(probe.isLive());
  EXPECT_LT(took, std::chrono::milliseconds(1500));
  for (int fd : waiting) ::close(fd);
  ::close(server);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
