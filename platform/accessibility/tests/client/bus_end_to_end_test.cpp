// The fixture application as a child process, read and driven over the bus
// as another application would.

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/accessibility/client/ax_observer.hpp"
#include "platform/accessibility/client/bus_element_source.hpp"
#include "platform/accessibility/client/input_poster.hpp"
#include "platform/accessibility/client/window_server.hpp"
#include "platform/accessibility/protocol/unix_socket.hpp"
#include "platform/accessibility/session/bus_folder.hpp"
#include "platform/accessibility/tests/bus_tree_walk.hpp"
#include "platform/accessibility/tests/fixture_process.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::platform::accessibility {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::findElement;
using testing::FixtureProcess;
using testing::walkBus;

class AxBusEndToEnd : public ::testing::Test {
 protected:
  quorbelui::testing::TemporaryFolder scratch{"ax-bus"};
  std::filesystem::path folder = scratch / "bus";
};

TEST_F(AxBusEndToEnd, ListsAndReadsTheFixture) {
  FixtureProcess fixture(folder, {"-AppleLocale", "de_DE", "-AppleInterfaceStyle", "Dark"});
  ASSERT_TRUE(fixture.ready()) << fixture.output();
  EXPECT_EQ(fixture.output(), "AX-READY " + std::to_string(fixture.pid()) + "\n");

  WindowServer server(folder);
  std::vector<ListedWindow> windows = server.windows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].pid, fixture.pid());
  EXPECT_EQ(windows[0].ownerName, "Fixture");
  EXPECT_EQ(windows[0].window.title, "Fixture");
  EXPECT_EQ(windows[0].window.bounds, ui::Rect(100, 60, 480, 640 + 28));
  EXPECT_EQ(windows[0].window.alpha, 1);
  EXPECT_EQ(windows[0].window.layer, 0);
  EXPECT_EQ(server.frontmostPid(), fixture.pid());

  {
    // A window's frame is asked of its owner only: another application on the
    // bus that would never answer is not even connected to.
    SocketHandle silent = listenAt(folder / "1.sock");
    EXPECT_EQ(server.frame(fixture.pid(), windows[0].window.number), windows[0].window.bounds);
    EXPECT_EQ(server.frame(fixture.pid(), windows[0].window.number + 1000), std::nullopt);
    pollfd waiting{silent.fd(), POLLIN, 0};
    EXPECT_EQ(::poll(&waiting, 1, 0), 0);
    std::filesystem::remove(folder / "1.sock");
  }

  BusElementSource source(folder);
  EXPECT_TRUE(source.isTrusted());
  std::vector<testing::WalkedElement> elements = walkBus(source, fixture.pid());
  ASSERT_GE(elements.size(), 4u);
  EXPECT_EQ(elements[0].role, "AXApplication");
  EXPECT_EQ(elements[0].title, "Fixture");
  EXPECT_EQ(elements[1].role, "AXWindow");
  EXPECT_EQ(elements[1].frame, windows[0].window.bounds);
  EXPECT_EQ(elements[2].role, "AXGroup");
  EXPECT_EQ(elements[2].subrole, "AXHostingView");
  EXPECT_EQ(elements[2].frame, ui::Rect(100, 60 + 28, 480, 640));
  EXPECT_NE(findElement(elements, "AXStaticText", "Fixture Form"), nullptr);
  EXPECT_NE(findElement(elements, "AXButton", "Save"), nullptr);
  EXPECT_NE(findElement(elements, "AXMenuBarItem", "File"), nullptr);
  EXPECT_EQ(findElement(elements, "AXStaticText", "Hidden text"), nullptr);
  EXPECT_NE(findElement(elements, "AXStaticText", "Locale: de_DE · dark"), nullptr);
  auto field =
      std::find_if(elements.begin(), elements.end(), [](const auto& e) { return e.identifier == "name-field"; });
  ASSERT_NE(field, elements.end());
  EXPECT_EQ(field->role, "AXTextField");
  // Closed menus have empty frames.
  const testing::WalkedElement* newItem = findElement(elements, "AXMenuItem", "New");
  ASSERT_NE(newItem, nullptr);
  EXPECT_EQ(newItem->frame, ui::Rect());

  AxResult<HelloInfo> hello = source.hello(fixture.pid());
  ASSERT_TRUE(hello.ok());
  EXPECT_EQ(hello.value->pid, fixture.pid());
  EXPECT_EQ(hello.value->applicationId, "org.quorbelui.ax-fixture");
  EXPECT_EQ(hello.value->policy, "regular");
  EXPECT_EQ(hello.value->protocol, 1);
  EXPECT_EQ(fixture.terminate(), 0);
  EXPECT_FALSE(std::filesystem::exists(socketPath(folder, fixture.pid())));
}

TEST_F(AxBusEndToEnd, PostsInputObservesAndCaptures) {
  FixtureProcess fixture(folder, {});
  ASSERT_TRUE(fixture.ready()) << fixture.output();
  long pid = fixture.pid();
  BusElementSource source(folder);
  InputPoster poster(folder);
  WindowServer server(folder);
  std::int64_t window = server.windows(pid).at(0).window.number;

  foundation::MainLoop loop;
  std::vector<BusEvent> events;
  AxObserver observer(folder, pid, loop, [&](const BusEvent& event) { events.push_back(event); });
  ASSERT_EQ(observer.start(), AxCode::success);

  std::vector<testing::WalkedElement> elements = walkBus(source, pid);
  const testing::WalkedElement* save = findElement(elements, "AXButton", "Save");
  ASSERT_NE(save, nullptr);
  ASSERT_EQ(poster.click(pid, save->center(), window), AxCode::success);

  auto field =
      *std::find_if(elements.begin(), elements.end(), [](const auto& e) { return e.identifier == "name-field"; });
  ASSERT_EQ(poster.click(pid, field.center(), window), AxCode::success);
  ASSERT_EQ(poster.type(pid, "Ada"), AxCode::success);
  auto seen = [&](const std::string& name, std::optional<AxElementRef> element) {
    return std::any_of(events.begin(), events.end(),
                       [&](const BusEvent& e) { return e.name == name && (!element || e.element == element); });
  };
  auto typedA = [&] {
    return std::any_of(events.begin(), events.end(), [](const BusEvent& e) { return e.characters == "a"; });
  };
  EXPECT_TRUE(loop.runUntil([&] { return seen("AXValueChanged", field.element.ref) && typedA(); },
                            loop.now() + std::chrono::seconds(10)));
  EXPECT_TRUE(seen("AXFocusedUIElementChanged", field.element.ref));
  EXPECT_TRUE(seen("leftMouseDown", std::nullopt));

  elements = walkBus(source, pid);
  EXPECT_NE(findElement(elements, "AXStaticText", "Saved "), nullptr);
  EXPECT_EQ(field.element, std::find_if(elements.begin(), elements.end(), [](const auto& e) {
                             return e.identifier == "name-field";
                           })->element);
  AxResult<AxValue> typed = source.attribute(field.element, "AXValue");
  ASSERT_TRUE(typed.ok());
  EXPECT_EQ(std::get<std::string>(*typed.value), "Ada");
  // Pressed where the latest read shows it.
  save = findElement(elements, "AXButton", "Save");
  ASSERT_NE(save, nullptr);
  ASSERT_EQ(poster.click(pid, save->center(), window), AxCode::success);
  EXPECT_NE(findElement(walkBus(source, pid), "AXStaticText", "Saved Ada"), nullptr);

  const testing::WalkedElement* found = findElement(elements, "AXButton", "Options");
  ASSERT_NE(found, nullptr);
  ui::Point options = found->center();
  ASSERT_EQ(poster.click(pid, options, window, true), AxCode::success);
  elements = walkBus(source, pid);
  auto menu =
      std::find_if(elements.begin(), elements.end(), [](const auto& e) { return e.role == "AXMenu" && e.depth == 1; });
  ASSERT_NE(menu, elements.end());
  EXPECT_EQ(menu->parent, kApplicationElement);
  EXPECT_NE(findElement(elements, "AXMenuItem", "Copy"), nullptr);
  EXPECT_EQ(menu->frame.origin(), options);

  AxResult<WindowCapture> capture = server.capture(pid, window);
  ASSERT_TRUE(capture.ok());
  EXPECT_EQ(capture.value->pixels.width, 480);
  EXPECT_EQ(capture.value->pixels.height, 640 + 28);
  EXPECT_EQ(capture.value->pixels.samples.size(), 480u * 668u * 4u);
  EXPECT_EQ(capture.value->scale, 1);
}

TEST_F(AxBusEndToEnd, CapturesAtTheBackingScale) {
  FixtureProcess fixture(folder, {"--toolbar"}, {"QUORBELUI_AX_BACKING_SCALE=2"});
  ASSERT_TRUE(fixture.ready()) << fixture.output();
  WindowServer server(folder);
  std::int64_t window = server.windows(fixture.pid()).at(0).window.number;
  AxResult<WindowCapture> capture = server.capture(fixture.pid(), window);
  ASSERT_TRUE(capture.ok());
  EXPECT_EQ(capture.value->pixels.width, 960);
  EXPECT_EQ(capture.value->pixels.height, 2 * (640 + 28));
  EXPECT_EQ(capture.value->scale, 2);
  BusElementSource source(folder);
  std::vector<testing::WalkedElement> elements = walkBus(source, fixture.pid());
  ASSERT_GE(elements.size(), 4u);
  EXPECT_EQ(elements[2].role, "AXToolbar");
  EXPECT_NE(findElement(elements, "AXButton", "Share"), nullptr);
}

TEST(BusPresence, TellsAProcessOffTheBusFromOneThatIsGone) {
  quorbelui::testing::TemporaryFolder scratch{"ax-presence"};
  std::filesystem::path folder = scratch / "bus";
  ASSERT_TRUE(prepareBusFolder(folder));
  BusElementSource source(folder);
  // This process runs but serves no socket.
  EXPECT_EQ(source.presence(::getpid()), ProcessPresence::notOnBus);
  // A child that has ended and been reaped.
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  EXPECT_EQ(source.presence(child), ProcessPresence::notRunning);
  EXPECT_EQ(source.presence(0), ProcessPresence::notRunning);
}

TEST_F(AxBusEndToEnd, BusyApplicationTimesOutThenAnswers) {
  FixtureProcess fixture(folder, {"--busy-ms", "3500"});
  ASSERT_TRUE(fixture.ready()) << fixture.output();
  BusElementSource source(folder);
  auto started = std::chrono::steady_clock::now();
  AxResult<HelloInfo> first = source.hello(fixture.pid());
  EXPECT_EQ(first.code, AxCode::cannotComplete);
  // Busy is not absent: the application runs and serves the bus.
  EXPECT_EQ(source.presence(fixture.pid()), ProcessPresence::onBus);
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2900));
  AxResult<HelloInfo> second = source.hello(fixture.pid());
  EXPECT_EQ(second.code, AxCode::success);
}

TEST_F(AxBusEndToEnd, TwoFixturesNumberWindowsUniquelyFrontToBack) {
  FixtureProcess first(folder, {"--windows", "2"});
  ASSERT_TRUE(first.ready()) << first.output();
  FixtureProcess second(folder, {"--windows", "2", "--no-key-window"});
  ASSERT_TRUE(second.ready()) << second.output();
  std::vector<ListedWindow> windows = WindowServer(folder).windows();
  ASSERT_EQ(windows.size(), 4u);
  std::set<std::int64_t> numbers;
  for (const ListedWindow& w : windows) numbers.insert(w.window.number);
  EXPECT_EQ(numbers.size(), 4u);
  for (std::size_t i = 1; i < windows.size(); ++i) EXPECT_GT(windows[i - 1].window.stamp, windows[i].window.stamp);
  EXPECT_EQ(windows[0].pid, second.pid());
  EXPECT_EQ(windows[0].window.title, "Fixture 2");
  EXPECT_EQ(windows[3].pid, first.pid());

  // Raising the first fixture's back window brings it to the front of the merged list.
  BusElementSource source(folder);
  std::vector<testing::WalkedElement> elements = walkBus(source, first.pid());
  const testing::WalkedElement* back = findElement(elements, "AXWindow", "Fixture");
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(source.perform(back->element, "AXRaise"), AxCode::success);
  windows = WindowServer(folder).windows();
  EXPECT_EQ(windows[0].pid, first.pid());
  EXPECT_EQ(windows[0].window.title, "Fixture");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::platform::accessibility
