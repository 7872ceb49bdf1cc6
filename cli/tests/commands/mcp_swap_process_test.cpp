// The MCP server swapping itself for a replaced build: a copy of the program
// serving over pipes while its file is replaced by a write and a rename.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testing/build_paths.hpp"
#include "platform/foundation/digest.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const std::string kProgram = quorbelui::testing::binaryDir() + "/programs/quorbelui";

// `<copy> mcp` with the ledger and temporary folder given, on two pipes.
class ServerChild {
 public:
  ServerChild(const fs::path& program, const fs::path& ledger, const fs::path& temporary) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      int none = ::open("/dev/null", O_WRONLY);
      ::dup2(none, 2);
      ::setenv("QUORBELUI_VERIFIED_LEDGER", ledger.c_str(), 1);
      ::setenv("TMPDIR", temporary.c_str(), 1);
      ::unsetenv("QUORBELUI_MCP_RESUME");
      ::execl(program.c_str(), program.c_str(), "mcp", nullptr);
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_ = out[0];
  }
  ~ServerChild() {
    ::close(input_);
    int status = 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > until) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        break;
      }
      ::usleep(10000);
    }
    ::close(output_);
  }

  pid_t pid() const { return pid_; }
  void send(const std::string& line) { [[maybe_unused]] ssize_t n = ::write(input_, line.data(), line.size()); }
  // The next reply line, waiting up to 30 s.
  std::string reply() {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (buffer_.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
      pollfd fd{output_, POLLIN, 0};
      if (::poll(&fd, 1, 100) <= 0) continue;
      char chunk[65536];
      ssize_t n = ::read(output_, chunk, sizeof chunk);
      if (n <= 0) break;
      buffer_.append(chunk, std::size_t(n));
    }
    std::size_t end = buffer_.find('\n');
    if (end == std::string::npos) return {};
    std::string line = buffer_.substr(0, end);
    buffer_.erase(0, end + 1);
    return line;
  }
  // True while the server has a child process of its own (the replacement's check).
  bool hasChild() const {
    std::error_code error;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid_) + "/task", error)) {
      std::ifstream in(task.path() / "children");
      std::string child;
      if (in >> child) return true;
    }
    return false;
  }
  std::uint64_t exeInode() const {
    struct stat status {};
    ::stat(("/proc/" + std::to_string(pid_) + "/exe").c_str(), &status);
    return status.st_ino;
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string buffer_;
};

const std::string kInitialize =
    "{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"initialize\",\"params\":{\"clientInfo\":{\"name\":\"t\"}}}\n";
const std::string kList =
    "{\"jsonrpc\":\"2.0\",\"id\":5,\"method\":\"tools/call\",\"params\":{\"name\":\"list_scenarios\"}}\n";

class MCPSwapProcessTest : public ::testing::Test {
 protected:
  quorbelui::testing::TemporaryFolder tmp{"quorbelui-mcp-swap"};
  fs::path program = tmp.path() / "bin" / "quorbelui";
  fs::path ledger = tmp.path() / "ledger" / "verified-builds.jsonl";
  fs::path temporary = tmp.path() / "t";

  void SetUp() override {
    for (const char* folder : {"bin", "ledger", "t"}) fs::create_directory(tmp.path() / folder);
    ::chmod((tmp.path() / "ledger").c_str(), 0700);
    fs::copy_file(kProgram, program);
  }
  // The program file replaced by a write and a rename, one byte longer.
  std::string replaceProgram() {
    std::string bytes = foundation::readFile(program) + "\n";
    fs::path next = tmp.path() / "bin" / ".next";
    foundation::writeFileAtomically(next, bytes, 0755);
    ::chmod(next.c_str(), 0755);
    fs::rename(next, program);
    return foundation::sha256Hex(bytes);
  }
  void record(const std::string& hash) {
    foundation::writeFileAtomically(ledger, "{\"sha256\":\"" + hash + "\"}\n", 0600);
  }
};

TEST_F(MCPSwapProcessTest, AVerifiedReplacementAnswersTheCallThatFoundIt) {
  ServerChild server(program, ledger, temporary);
  server.send(kInitialize);
  ASSERT_THAT(server.reply(), HasSubstr("\"serverInfo\""));
  std::uint64_t before = server.exeInode();
  record(replaceProgram());
  server.send(kList);
  std::string reply = server.reply();
  EXPECT_THAT(reply, HasSubstr("\"id\":5"));
  EXPECT_THAT(reply, HasSubstr("\"isError\":false"));
  EXPECT_THAT(reply, HasSubstr("demo-truncating-label"));
  EXPECT_NE(server.exeInode(), before);
  server.send("{\"jsonrpc\":\"2.0\",\"id\":6,\"method\":\"ping\"}\n");
  EXPECT_EQ(server.reply(), "{\"id\":6,\"jsonrpc\":\"2.0\",\"result\":{}}");
  EXPECT_TRUE(fs::is_empty(temporary / ("quorbelui-mcp-resume-" + std::to_string(::getuid()))));
}

TEST_F(MCPSwapProcessTest, InputSentWhileTheReplacementIsCheckedReachesTheReplacement) {
  ServerChild server(program, ledger, temporary);
  server.send(kInitialize);
  ASSERT_THAT(server.reply(), HasSubstr("\"serverInfo\""));
  record(replaceProgram());
  server.send(kList);
  // The ping goes out while the replacement's check runs, when that can be seen.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server.hasChild() && std::chrono::steady_clock::now() < until) ::usleep(1000);
  server.send("{\"jsonrpc\":\"2.0\",\"id\":6,\"method\":\"ping\"}\n");
  std::string listed = server.reply();
  EXPECT_THAT(listed, HasSubstr("\"id\":5"));
  EXPECT_THAT(listed, HasSubstr("\"isError\":false"));
  EXPECT_EQ(server.reply(), "{\"id\":6,\"jsonrpc\":\"2.0\",\"result\":{}}");
}

TEST_F(MCPSwapProcessTest, AnUnrecordedReplacementIsRefused) {
  record(std::string(64, 'a'));
  ServerChild server(program, ledger, temporary);
  server.send("{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"ping\"}\n");
  ASSERT_EQ(server.reply(), "{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":{}}");
  std::uint64_t before = server.exeInode();
  std::string hash = replaceProgram();
  server.send(kList);
  std::string reply = server.reply();
  EXPECT_THAT(reply, HasSubstr("This quorbelui server is running a build that has since been replaced on disk"));
  EXPECT_THAT(reply, HasSubstr(" Automatic swap refused: this build (sha256 " + hash +
                               ") is not recorded as verified in " + ledger.string() + ".\""));
  EXPECT_THAT(reply, HasSubstr("\"isError\":true"));
  EXPECT_EQ(server.exeInode(), before);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli::testing
