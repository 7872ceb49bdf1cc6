// The harness's fixture server as a child process: an oversized request is
// refused without an answer, the first fixture request leaves a private
// marker, and a stop signal ends the server.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

#include "platform/foundation/file_io.hpp"
#include "testing/build_paths.hpp"
#include "testing/temporary_folder.hpp"
#include "workbench/gtk/tests/shell/program_run.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using gui_test::ProgramRun;

fs::path fixtureServer() {
  return fs::path(::quorbelui::testing::binaryDir()) / "test-programs/acceptance_fixture_server";
}

// A connection to 127.0.0.1 at the port; -1 when it cannot be made. A read
// that gets nothing for a minute fails instead of hanging the test.
int connectTo(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const timeval limit{60, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(std::uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void sendAll(int fd, const std::string& bytes) {
  ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
}

// Everything the server sends until it closes the connection.
std::string readToEnd(int fd) {
  std::string got;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) got.append(buffer, std::size_t(n));
  return got;
}

TEST(AcceptanceFixtureServerTest, refusesLargeRequestsAndMarksTheFirstFixtureRequest) {
  testing::TemporaryFolder folder("quorbelui-fixture-server");
  fs::create_directories(folder / "root");
  fs::create_directories(folder / "scratch");
  ProgramRun server(fixtureServer(), {(folder / "root").string()}, folder / "scratch");
  ASSERT_TRUE(server.waitFor([&] { return server.output().find('\n') != std::string::npos; })) << server.errors();
  const std::string url = server.output().substr(0, server.output().find('\n'));
  ASSERT_TRUE(url.starts_with("http://127.0.0.1:") && url.ends_with("/fixture")) << url;
  const int port = std::stoi(url.substr(std::string("http://127.0.0.1:").size()));

  // Over 64 KiB: the connection closes without an answer and without a marker.
  int large = connectTo(port);
  ASSERT_GE(large, 0);
  sendAll(large,
          "POST /fixture HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 65537\r\n\r\n" + std::string(65537, 'x'));
  EXPECT_EQ(readToEnd(large), "") << "an oversized request was answered";
  ::close(large);
  EXPECT_FALSE(fs::exists(folder / "root/fixture-request.json"));

  // One connection at a time: this one is accepted once the one before has ended.
  int held = connectTo(port);
  ASSERT_GE(held, 0);
  sendAll(held, "GET /fixture HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  const fs::path marker = folder / "root/fixture-request.json";
  ASSERT_TRUE(server.waitFor([&] { return fs::exists(marker); }));
  EXPECT_EQ(foundation::readFile(marker), R"({"path":"/fixture"})");
  EXPECT_EQ(fs::status(marker).permissions() & fs::perms::all, fs::perms(0600));
  ::close(held);

  server.signal(SIGTERM);
  EXPECT_EQ(server.exitStatus(), 0) << server.errors();
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
