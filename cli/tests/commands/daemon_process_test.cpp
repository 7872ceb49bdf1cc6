// The `daemon` subcommand as a user meets it: the command-line program
// started as a daemon in a temporary folder, then asked, queried, stopped and
// signalled from outside.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/process/liveness_probe.hpp"
#include "runtime/environment/command_environment.hpp"
#include "testing/child_run.hpp"
#include "cli/tests/commands/process_listing.hpp"
#include "server/tests/daemon/daemon_test_support.hpp"
#include "testing/json_inspection.hpp"
#include "platform/accessibility/client/bus_element_source.hpp"
#include "platform/accessibility/tests/fixture_process.hpp"
#include "testing/build_paths.hpp"
#include "testing/loopback_http_server.hpp"
#include "testing/temporary_folder.hpp"
#include "web/tests/browser/test_browser.hpp"
#include "witness/reading/ax_reader.hpp"

namespace quorbelui::cli::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::MatchesRegex;

const std::string kProgram = quorbelui::testing::binaryDir() + "/programs/quorbelui";
const std::string kRunner = quorbelui::testing::binaryDir() + "/test-programs/fixture_runner";
const std::string kPingReply = "{\"id\":\"1\",\"ok\":true,\"result\":{\"pong\":\"1.2\"}}\n";

// Which program a daemon child is, the folder it runs in and what it adds to its environment.
struct DaemonSetting {
  std::string program = kProgram;
  fs::path folder = ".";
  std::vector<std::pair<std::string, std::string>> environment;
};

// A `daemon start` child with the given umask, its standard error in a file;
// by default the program itself, in this process's folder.
class DaemonChild {
 public:
  DaemonChild(const std::string& socket, mode_t mask, const fs::path& errorFile,
              const DaemonSetting& setting = DaemonSetting()) {
    const std::string& program = setting.program;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::umask(mask);
      if (::chdir(setting.folder.c_str()) != 0) ::_exit(126);
      for (const auto& [name, value] : setting.environment) ::setenv(name.c_str(), value.c_str(), 1);
      int err = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int none = ::open("/dev/null", O_RDWR);
      ::dup2(none, 0);
      ::dup2(none, 1);
      ::dup2(err, 2);
      ::execl(program.c_str(), program.c_str(), "daemon", "start", "--socket", socket.c_str(), nullptr);
      ::_exit(127);
    }
  }
  ~DaemonChild() {
    if (!ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  DaemonChild(const DaemonChild&) = delete;
  DaemonChild& operator=(const DaemonChild&) = delete;

  pid_t pid() const { return pid_; }

  // The exit status once the child ends within the wait, else -1.
  int waitForExit(std::chrono::milliseconds wait) {
    auto deadline = std::chrono::steady_clock::now() + wait;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(5ms);
    }
    return -1;
  }

  // The umask the running process has now, from /proc.
  std::string umask() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("Umask:", 0) == 0) return line.substr(line.find_first_not_of(" \t", 6));
    return "";
  }

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
};

// A daemon of the sanitizer build on a machine busy with other tests can take
// seconds to start.
bool becomesLive(const std::string& socket) {
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (std::chrono::steady_clock::now() < deadline) {
    if (isLive(socket)) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

mode_t permissions(const fs::path& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// One request on a fresh connection, closed after its reply (the daemon serves
// connections one after the other).
std::string ask(const std::string& socket, const std::string& line) {
  RawConnection connection(socket);
  connection.write(line);
  return connection.read(1, 10s);
}

std::string contents(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class DaemonProcessTest : public ::testing::Test {
 protected:
  quorbelui::testing::TemporaryFolder folder{"quorbelui-daemon"};
  std::string socket = (folder.path() / "q" / "d.sock").string();
  fs::path errorFile = folder.path() / "daemon.err";

  ChildResult daemon(const std::vector<std::string>& arguments) {
    std::vector<std::string> all{"daemon"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return runChild(kProgram, all);
  }
};

TEST_F(DaemonProcessTest, StartServesStatusReportsASecondStartFailsAndStopEndsIt) {
  for (mode_t mask : {mode_t(000), mode_t(077)}) {
    SCOPED_TRACE(mask);
    fs::remove_all(folder.path() / "q");
    DaemonChild first(socket, mask, errorFile);
    ASSERT_TRUE(becomesLive(socket));
    EXPECT_EQ(permissions(folder.path() / "q"), 0700u);
    EXPECT_EQ(permissions(socket), 0600u);
    EXPECT_EQ(first.umask(), mask == 0 ? "0000" : "0077");

    EXPECT_EQ(ask(socket, "{\"id\":\"1\",\"method\":\"ping\"}\n"), kPingReply);
    // The daemon serves the program's own catalogue: a failing scenario is
    // an ok answer carrying its FAIL quorbel.
    std::string verdict = ask(socket, "{\"id\":\"t\",\"method\":\"verify\",\"scenario\":\"demo-truncating-label\"}\n");
    EXPECT_THAT(verdict, ::testing::StartsWith("{\"id\":\"t\",\"ok\":true,\"result\":{\"quorbel\":{"));
    EXPECT_THAT(verdict, ::testing::HasSubstr("\"status\":\"FAIL\""));
    EXPECT_THAT(verdict, ::testing::HasSubstr("\"rule\":\"truncation\""));

    ChildResult status = daemon({"status", "--socket", socket});
    EXPECT_EQ(status.status, 0);
    EXPECT_EQ(status.out, "{\"running\":true,\"socket\":\"" + socket + "\"}\n");

    ChildResult second = daemon({"start", "--socket", socket});
    EXPECT_EQ(second.status, 2);
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(second.err, "quorbelui: another daemon is already listening on " + socket +
                              " \u2014 stop it first, or delete the socket if no process owns it\n");
    EXPECT_EQ(ask(socket, "{\"id\":\"1\",\"method\":\"ping\"}\n"), kPingReply);

    auto asked = std::chrono::steady_clock::now();
    ChildResult stop = daemon({"stop", "--socket", socket});
    EXPECT_EQ(stop.status, 0);
    EXPECT_EQ(stop.err, "quorbelui: daemon socket at " + socket + " removed\n");
    // The stop returns once the daemon has exited, so that the next command
    // finds what it held (browser profiles) free: the child is ended already.
    siginfo_t ended{};
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(first.pid()), &ended, WEXITED | WNOHANG | WNOWAIT), 0);
    EXPECT_EQ(ended.si_pid, first.pid());
    EXPECT_EQ(first.waitForExit(20s), 0);
    // The daemon looks at its socket every 200 ms; the bound leaves room for
    // a loaded machine and still catches a daemon that waits out a request.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 10s);
    EXPECT_FALSE(fs::exists(fs::symlink_status(socket + ".lock")));
    EXPECT_EQ(contents(errorFile), "quorbelui: daemon listening on " + socket + "\n");
  }
}

TEST_F(DaemonProcessTest, AVerifyThatCrossValidatesReachesTheWitnessHost) {
  DaemonSetting setting;
  setting.environment = {{"QUORBELUI_AX_DIR", (folder.path() / "bus").string()}};
  DaemonChild child(socket, 077, errorFile, setting);
  ASSERT_TRUE(becomesLive(socket));
  std::string verdict =
      ask(socket, "{\"id\":\"x\",\"method\":\"verify\",\"scenario\":\"demo-toggle-layout\",\"crossValidate\":true}\n");
  EXPECT_THAT(verdict, ::testing::HasSubstr("\"findings\":[]"));
  EXPECT_THAT(verdict, ::testing::HasSubstr("\"status\":\"PASS\""));
  EXPECT_THAT(verdict, ::testing::HasSubstr("\"crossValidateMs\":"));
  EXPECT_EQ(daemon({"stop", "--socket", socket}).status, 0);
  EXPECT_EQ(child.waitForExit(10s), 0);
}

TEST_F(DaemonProcessTest, WithoutADaemon) {
  // A stale file where no daemon answers is left alone by stop.
  fs::create_directories(folder.path() / "q");
  std::ofstream(socket) << "";
  struct Row {
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string err;
  };
  const std::vector<Row> rows{
      {{"status", "--socket", socket}, 0, "{\"running\":false,\"socket\":\"" + socket + "\"}\n", ""},
      {{"--socket", socket}, 0, "{\"running\":false,\"socket\":\"" + socket + "\"}\n", ""},
      {{"stop", "--socket", socket}, 0, "", "quorbelui: no daemon listening on " + socket + "\n"},
      {{"start", "--socket", socket},
       2,
       "",
       "quorbelui: " + socket + " exists and is not a socket; refusing to remove it\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments[0]);
    ChildResult result = daemon(row.arguments);
    EXPECT_EQ(result.status, row.status);
    EXPECT_EQ(result.out, row.out);
    EXPECT_EQ(result.err, row.err);
  }
  EXPECT_TRUE(fs::is_regular_file(socket));

  ChildResult restart = daemon({"restart", "--socket", socket});
  EXPECT_EQ(restart.status, 2);
  EXPECT_THAT(restart.err, MatchesRegex("Error: [^\n]*restart[^\n]*\n"));
}

TEST_F(DaemonProcessTest, SigtermMidRequestSendsTheReplyThenEnds) {
  DaemonChild daemon(socket, 022, errorFile);
  ASSERT_TRUE(becomesLive(socket));
  // Many requests in one write keep the daemon answering when the signal lands.
  constexpr int kRequests = 200;
  std::string batch;
  for (int i = 0; i < kRequests; ++i)
    batch += "{\"id\":\"" + std::to_string(i) + "\",\"method\":\"verify\",\"scenario\":\"demo-clean-settings\"}\n";
  RawConnection client(socket);
  client.write(batch);
  std::string replies = client.read(1, 10s);
  ASSERT_THAT(replies, ::testing::HasSubstr("\n"));
  ::kill(daemon.pid(), SIGTERM);
  replies += client.read(kRequests, 10s);
  EXPECT_EQ(daemon.waitForExit(10s), 143);
  EXPECT_FALSE(fs::exists(fs::symlink_status(socket)));

  // Every reply that went out is whole and in order. How many follow the one
  // read before the signal depends on where it lands: during a request, that
  // request's reply still goes out; between two, none does.
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = replies.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(replies.substr(start, end - start));
  EXPECT_EQ(replies.back(), '\n');
  ASSERT_GE(lines.size(), 1u);
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_THAT(lines[i], ::testing::StartsWith("{\"id\":\"" + std::to_string(i) + "\",\"ok\":true,"));
}

// A loopback TCP listener that never accepts: a request to it waits for ever.
class SilentServer {
 public:
  SilentServer() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length);
    ::listen(fd_, 16);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { ::close(fd_); }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // True once a connection waits to be accepted.
  bool connectedWithin(std::chrono::milliseconds wait) const {
    pollfd watched{fd_, POLLIN, 0};
    return ::poll(&watched, 1, static_cast<int>(wait.count())) > 0;
  }

 private:
  int fd_;
  int port_ = 0;
};

TEST_F(DaemonProcessTest, SigtermDuringARequestThatNeverEndsLeavesNoSocketNoLockAndNoBrowser) {
  quorbelui::testing::LoopbackHttpServer pages;
  pages.setPage("/page.html", "<!doctype html><html><head><title>P</title></head><body><p>Page</p></body></html>");
  SilentServer silent;
  const fs::path profiles = folder.path() / "profiles";
  DaemonChild daemon(socket, 022, errorFile,
                     {kProgram,
                      ".",
                      {{"QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser},
                       {"QUORBELUI_WEB_PROFILE_ROOT", profiles.string()}}});
  ASSERT_TRUE(becomesLive(socket));
  RawConnection client(socket);
  client.write("{\"id\":\"o\",\"method\":\"web_open\",\"web\":{\"profile\":\"p\",\"url\":\"" + pages.url("/page.html") +
               "\"}}\n");
  std::string opened = client.read(1, 60s);
  ASSERT_THAT(opened, ::testing::HasSubstr("\"ok\":true")) << opened;
  ASSERT_FALSE(processesMentioning(profiles.string()).empty());
  client.write("{\"id\":\"d\",\"method\":\"web_download\",\"web\":{\"profile\":\"p\",\"url\":\"" +
               silent.url("/file.bin") + "\",\"timeout\":300}}\n");
  ASSERT_TRUE(silent.connectedWithin(60s));

  ::kill(daemon.pid(), SIGTERM);
  EXPECT_EQ(daemon.waitForExit(60s), 143);
  EXPECT_FALSE(fs::exists(fs::symlink_status(socket)));
  EXPECT_FALSE(fs::exists(fs::symlink_status(socket + ".lock")));
  for (pid_t pid : processesMentioning(profiles.string())) EXPECT_TRUE(endsWithin(pid, 20s)) << pid;
}

// Whether the application's first window shows the text, read over its bus.
bool showsText(const fs::path& bus, pid_t pid, const std::string& text) {
  platform::accessibility::BusElementSource source(bus);
  witness::AXReader reader(source);
  witness::SurfaceRead read = reader.readSurface(pid, witness::Surface::window(0));
  for (const SemanticNode* node : read.tree.flattened())
    if (node->text == text) return true;
  return false;
}

TEST_F(DaemonProcessTest, ALiveVerifyReadsARunningAppAndASigtermDuringALiveWaitStillRemovesTheSocket) {
  const fs::path bus = folder.path() / "bus";
  platform::accessibility::testing::FixtureProcess fixture(bus, {"--screen", "clean"});
  ASSERT_TRUE(fixture.ready()) << fixture.output();
  const std::string pid = std::to_string(fixture.pid());
  DaemonChild daemon(socket, 077, errorFile, {kProgram, ".", {{"QUORBELUI_AX_DIR", bus.string()}}});
  ASSERT_TRUE(becomesLive(socket));

  std::string verdict = ask(socket, "{\"id\":\"1\",\"method\":\"live_verify\",\"live\":{\"pid\":" + pid +
                                        ",\"surface\":\"window:0\",\"timeout\":5}}\n");
  EXPECT_THAT(verdict, ::testing::StartsWith("{\"id\":\"1\",\"ok\":true,\"result\":{\"quorbel\":{"));
  EXPECT_THAT(verdict, ::testing::HasSubstr("\"status\":\"PASS\""));
  EXPECT_EQ(ask(socket, "{\"id\":\"2\",\"method\":\"live_verify\"}\n"),
            "{\"error\":\"live operation requires a target\",\"id\":\"2\",\"ok\":false}\n");

  // The act waits for text that never shows; the signal lands during that wait.
  RawConnection client(socket);
  client.write("{\"id\":\"3\",\"method\":\"live_act\",\"live\":{\"pid\":" + pid +
               ",\"surface\":\"window:0\",\"timeout\":60,\"path\":\"root/button[2]\",\"action\":\"press\","
               "\"expectText\":\"Never\"}}\n");
  auto deadline = std::chrono::steady_clock::now() + 30s;
  while (!showsText(bus, fixture.pid(), "Saved") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(20ms);
  ASSERT_TRUE(showsText(bus, fixture.pid(), "Saved"));
  ::kill(daemon.pid(), SIGTERM);
  EXPECT_EQ(daemon.waitForExit(30s), 143);
  EXPECT_FALSE(fs::exists(fs::symlink_status(socket)));
  EXPECT_FALSE(fs::exists(fs::symlink_status(socket + ".lock")));
}

TEST_F(DaemonProcessTest, TheDefaultSocketIsTheHomesOutsideAProjectAndTheProjectsInside) {
  const fs::path project = fs::canonical(folder.path()) / "project";
  for (const fs::path& made :
       {folder.path() / "one", folder.path() / "two" / "deeper", project / ".quorbelui", project / "sources"})
    fs::create_directories(made);
  // A project declares its runner; its daemon's status then comes from the broker in front of it.
  std::ofstream(project / ".quorbelui" / "config.json") << R"({"runner":"runner.sh"})";
  std::ofstream(project / "runner.sh") << "#!/bin/sh\n";
  fs::permissions(project / "runner.sh", fs::perms::owner_all);
  // A run given its own HOME keeps to it, as a CI job with a private home does.
  const fs::path home = fs::canonical(folder.path()) / "home";
  fs::create_directories(home);
  ::setenv("HOME", home.c_str(), 1);
  auto socketFrom = [](const fs::path& where) {
    ChildResult status =
        runChild("/bin/sh", {"-c", "cd \"$0\" && exec \"$1\" daemon status", where.string(), kProgram});
    EXPECT_EQ(status.status, 0) << status.err;
    InspectedJson printed(status.out);
    return printed.text("/socket");
  };
  const std::string users = "\"" + (home / ".quorbelui" / "daemon.sock").string() + "\"";
  EXPECT_EQ(socketFrom(folder.path() / "one"), users);
  EXPECT_EQ(socketFrom(folder.path() / "two" / "deeper"), users);
  const std::string projects = "\"" + CommandEnvironment::daemonSocketPath(project) + "\"";
  EXPECT_NE(projects, users);
  EXPECT_TRUE(projects.starts_with("\"" + (home / ".quorbelui/project-").string())) << projects;
  EXPECT_EQ(socketFrom(project), projects);
  EXPECT_EQ(socketFrom(project / "sources"), projects);
}

// The width and height that a PNG file's header gives.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::string& path) {
  std::string bytes = contents(path);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto word = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  return {word(16), word(20)};
}

TEST_F(DaemonProcessTest, ARenderWithPixelsWritesItsImageUnderTheProjectAndThenComesFromTheCache) {
  // The fixture runner keeps its pixel cache under FIXTURE_RUNNER_HOME.
  const fs::path project = fs::canonical(folder.path());
  DaemonChild daemon(socket, 022, errorFile, {kRunner, project, {{"FIXTURE_RUNNER_HOME", project.string()}}});
  ASSERT_TRUE(becomesLive(socket));
  const std::string request = "{\"id\":\"px\",\"method\":\"render\",\"pixels\":true,\"scenario\":\"passing\"}\n";
  InspectedJson first(ask(socket, request));
  InspectedJson second(ask(socket, request));

  EXPECT_EQ(first.text("/id"), R"("px")");
  EXPECT_EQ(first.text("/ok"), "true");
  EXPECT_EQ(keysOf(first.at("/result")), std::set<std::string>{"pixelRender"});
  EXPECT_EQ(keysOf(first.at("/result/pixelRender")),
            (std::set<std::string>{"backend", "cacheHit", "contentHash", "image", "pixelsHigh", "pixelsWide",
                                   "scenario", "tree"}));
  EXPECT_EQ(first.text("/result/pixelRender/scenario"), R"("passing")");
  EXPECT_EQ(first.text("/result/pixelRender/backend"), R"("cacheDisplay")");
  EXPECT_EQ(first.text("/result/pixelRender/cacheHit"), "false");
  EXPECT_TRUE(keysOf(first.at("/result/pixelRender/tree")).count("role"));
  const std::string image(first.at("/result/pixelRender/image").get_string().value());
  EXPECT_THAT(image, ::testing::StartsWith((project / "logs/pixel-renders/passing-").string()));
  EXPECT_THAT(image, ::testing::EndsWith(".png"));
  const auto [wide, high] = pngSize(image);
  EXPECT_GT(wide, 0u);
  EXPECT_EQ(first.text("/result/pixelRender/pixelsWide"), std::to_string(wide));
  EXPECT_EQ(first.text("/result/pixelRender/pixelsHigh"), std::to_string(high));
  EXPECT_TRUE(fs::is_directory(project / ".quorbelui/cache/pixels"));

  EXPECT_EQ(second.text("/result/pixelRender/cacheHit"), "true");
  EXPECT_EQ(second.text("/result/pixelRender/image"), first.text("/result/pixelRender/image"));
  EXPECT_EQ(second.text("/result/pixelRender/contentHash"), first.text("/result/pixelRender/contentHash"));

  // Without pixels, or with pixels false, the answer is the plain tree.
  for (const char* plain : {"{\"method\":\"render\",\"scenario\":\"passing\"}\n",
                            "{\"method\":\"render\",\"pixels\":false,\"scenario\":\"passing\"}\n"}) {
    InspectedJson tree(ask(socket, plain));
    EXPECT_EQ(keysOf(tree.at("/result")), std::set<std::string>{"tree"}) << plain;
  }
  InspectedJson unknown(ask(socket, "{\"method\":\"render\",\"pixels\":true,\"scenario\":\"nothing\"}\n"));
  EXPECT_EQ(unknown.text("/ok"), "false");
  EXPECT_NE(unknown.text("/error"), "<none>");
}

TEST_F(DaemonProcessTest, AVisualizeRequestStoresItsDrawingUnderLogsVisualizations) {
  const fs::path project = fs::canonical(folder.path());
  DaemonChild daemon(socket, 022, errorFile, {kProgram, project, {}});
  ASSERT_TRUE(becomesLive(socket));
  const std::string request = "{\"id\":\"v\",\"method\":\"visualize\",\"scenario\":\"demo-clean-settings\"}\n";
  const std::string first = ask(socket, request);
  EXPECT_THAT(first, MatchesRegex("\\{\"id\":\"v\",\"ok\":true,\"result\":\\{\"visualization\":\\{\"bytes\":[0-9]+,"
                                  "\"path\":\"" +
                                  project.string() +
                                  "/logs/visualizations/scenario-demo-clean-settings-[0-9a-f]{12}\\.svg\","
                                  "\"source\":\"scenario:demo-clean-settings\"\\}\\}\\}\n"));
  EXPECT_EQ(ask(socket, request), first);
  InspectedJson answer(first);
  const std::string path(answer.at("/result/visualization/path").get_string().value());
  EXPECT_EQ(std::to_string(contents(path).size()), answer.text("/result/visualization/bytes"));
  EXPECT_EQ(ask(socket, "{\"id\":\"w\",\"method\":\"visualize\",\"scenario\":\"s\",\"web\":{\"profile\":\"p\"}}\n"),
            "{\"error\":\"visualize needs exactly one source: a scenario, a live app (pid or app) or a web "
            "profile\",\"id\":\"w\",\"ok\":false}\n");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli::testing
