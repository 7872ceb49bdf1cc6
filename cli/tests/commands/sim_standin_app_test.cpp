// The stand-in Simulator application on a private bus: its windows, its real
// view tree, and clicks and drags that reach the device state.

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>

#include "testing/child_run.hpp"
#include "testing/json_inspection.hpp"
#include "simulator/tests/control/sim_standin_scratch.hpp"
#include "platform/accessibility/client/bus_element_source.hpp"
#include "platform/accessibility/client/window_server.hpp"
#include "platform/foundation/file_io.hpp"
#include "witness/input/native_input.hpp"
#include "witness/reading/ax_reader.hpp"
#include "witness/tests/host/bus_scratch.hpp"

extern char** environ;

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace ax = platform::accessibility;

const std::string kStandin = testing::simStandinProgram();
constexpr auto kPatience = std::chrono::seconds(30);

// `sim_standin app` as a child of the test, waited for until it serves the
// bus, ended by its pid when the value goes.
class StandinApp {
 public:
  StandinApp() {
    std::vector<std::string> argv{kStandin, "app"};
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    if (posix_spawn(&pid_, kStandin.c_str(), &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string output;
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (pid_ > 0 && output.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd readable{out[0], POLLIN, 0};
      if (::poll(&readable, 1, 1000) <= 0) continue;
      char chunk[128];
      ssize_t got = ::read(out[0], chunk, sizeof(chunk));
      if (got <= 0) break;
      output.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    ready_ = output == "SIM-APP-READY " + std::to_string(pid_) + "\n";
  }
  ~StandinApp() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  StandinApp(const StandinApp&) = delete;
  StandinApp& operator=(const StandinApp&) = delete;

  pid_t pid() const { return pid_; }
  bool ready() const { return ready_; }

 private:
  pid_t pid_ = -1;
  bool ready_ = false;
};

// Waits, polling, until the condition holds; false when it never did.
bool eventually(const std::function<bool()>& condition) {
  auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

const SemanticNode* withText(const SemanticNode& tree, const std::string& text) {
  for (const SemanticNode* node : tree.flattened())
    if (node->text == text) return node;
  return nullptr;
}

class SimStandinAppProcessTest : public ::testing::Test {
 protected:
  void simctl(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "simctl");
    testing::ChildResult result = testing::runChild(kStandin, arguments);
    ASSERT_EQ(result.status, 0) << result.err;
  }
  std::string state(const std::string& pointer) {
    return testing::InspectedJson(foundation::readFile(home / "devices.json")).text(pointer);
  }
  witness::SurfaceRead read(long pid) {
    return witness::AXReader(source).readSurface(pid, witness::Surface::window(0));
  }
  // Clicks the centre of the node with that text in the first window.
  void click(long pid, const std::string& text) {
    witness::SurfaceRead surface = read(pid);
    const SemanticNode* node = withText(surface.tree, text);
    ASSERT_NE(node, nullptr) << text;
    input.click(witness::NativeInput::Point::make(surface.anchorOrigin.x + node->frame.x + node->frame.width / 2,
                                                  surface.anchorOrigin.y + node->frame.y + node->frame.height / 2),
                pid);
  }

  witness::testing::BusScratch bus;
  testing::SimStandinScratch standin;
  const std::filesystem::path& home = standin.home();
  ax::BusElementSource source{bus.folder()};
  witness::NativeInput input = witness::NativeInput::onBus(bus.folder());
};

TEST_F(SimStandinAppProcessTest, ClicksAndDragsOnTheDeviceWindowReachTheDeviceState) {
  simctl({"launch", "booted", "dev.quorbelui.sim.settings"});
  StandinApp app;
  ASSERT_TRUE(app.ready());

  std::vector<ax::ListedWindow> windows = ax::WindowServer(bus.folder()).windows(app.pid());
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].window.title, "iPhone 15 Pro");
  EXPECT_EQ(windows[0].window.bounds.width, 393 * 0.5);
  witness::SurfaceRead surface = read(app.pid());
  EXPECT_EQ(surface.tree.frame.width, 393 * 0.5);
  EXPECT_EQ(surface.tree.frame.height, 852 * 0.5);
  ASSERT_NE(withText(surface.tree, "Settings"), nullptr);

  click(app.pid(), "Sign in");
  EXPECT_TRUE(eventually([&] { return state("/devices/0/signedIn") == "true"; }));
  EXPECT_TRUE(eventually([&] { return withText(read(app.pid()).tree, "Welcome") != nullptr; }));

  click(app.pid(), "Dark Mode");
  EXPECT_TRUE(eventually([&] { return state("/devices/0/appearance") == "\"dark\""; }));

  auto origin = read(app.pid()).anchorOrigin;
  input.drag(witness::NativeInput::Point::make(origin.x + 100, origin.y + 350),
             witness::NativeInput::Point::make(origin.x + 100, origin.y + 100), app.pid());
  EXPECT_TRUE(eventually([&] { return state("/devices/0/scrollFraction") != "0"; }));
  EXPECT_EQ(withText(read(app.pid()).tree, "Settings")->frame.y < 0, true) << "the title scrolled away";

  // Changes made through the tool show in the app: a booted device gets its window.
  simctl({"boot", "iPad Air 11-inch"});
  EXPECT_TRUE(eventually([&] { return ax::WindowServer(bus.folder()).windows(app.pid()).size() == 2; }));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
